/*
 * Lists the stored fields of the current and the legacy sprite record, with their common part
 * described once.
 */
#include "framework/presentation/sprites/SpriteData.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"

namespace Kelto::Sprites {

namespace {

// A template rather than a description of the base struct, because `Material` is declared
// separately in both records: a resource key in one, a pointer in the other. `&Record::Material`
// picks the right one.
template <class Record>
void DescribeSpriteRecord(Fields<Record>& fields) {
    fields.Required("name", &Record::Name);
    fields.Optional("vertices", &Record::Vertices);
    fields.Optional("uvs", &Record::Uvs);
    fields.Optional("indices", &Record::Indices);
    fields.Optional("sourceTextureGuid", &Record::SourceTextureGuid);
    fields.Optional("material", &Record::Material);
}

}

void SpriteData::Describe(Fields<SpriteData>& fields) {
    DescribeSpriteRecord(fields);
    fields.Optional("materialAssetReferenceGuid", &SpriteData::MaterialAssetReferenceGuid);
    fields.Optional("anchor", &SpriteData::Anchor);
}

void LegacySpriteData::Describe(Fields<LegacySpriteData>& fields) { DescribeSpriteRecord(fields); }

}
