/*
 * Looks up one density's sprites by name and its material references by GUID, and reports a miss
 * as null or an empty optional rather than as an error.
 */
#include "framework/presentation/sprites/AtlasDataResolution.h"

#include "engine/reflection/Fields.h"

namespace Kelto::Sprites {

void AtlasDataResolution::Describe(Fields<AtlasDataResolution>& fields) {
    fields.Optional("scale", &AtlasDataResolution::_scale);
    fields.Optional("spriteDataList", &AtlasDataResolution::_spriteDataList);
    fields.Optional("materialAssetReferences", &AtlasDataResolution::_materialAssetReferences);
}

const SpriteData* AtlasDataResolution::FindSpriteData(const std::string& name) const {
    return _spriteDataList.ContainsKey(name) ? &_spriteDataList[name] : nullptr;
}

std::optional<std::string> AtlasDataResolution::GetMaterialAssetReference(const std::string& guid) const {
    // The list holds plain strings, so a hit returns the text that was asked for.
    return std::ranges::count(_materialAssetReferences, guid) > 0 ? std::optional(guid) : std::nullopt;
}

}
