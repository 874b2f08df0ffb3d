/*
 * Looks up an atlas's sprites by name or id and turns their records into meshes for drawing. A
 * name gives an id, the id leads back to the name through `_sprites`, and that name picks the
 * record within one resolution. The resolution follows the screen scale, and
 * `_currentResolutionIndex` keeps the choice for lookups by id.
 */
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Sprites {

REGISTER_TYPE(KeltoSpriteAtlasData, Component);

void KeltoSpriteAtlasData::Describe(Fields<KeltoSpriteAtlasData>& fields) {
    fields.Optional("resolutions", &KeltoSpriteAtlasData::_resolutions);
    fields.Optional("sprites", &KeltoSpriteAtlasData::_sprites);
    fields.Optional("atlasName", &KeltoSpriteAtlasData::_atlasName);
    fields.Optional("createdVersion", &KeltoSpriteAtlasData::_createdVersion);
    fields.Optional("generatedVersion", &KeltoSpriteAtlasData::_generatedVersion);
    fields.Optional("spriteDataList", &KeltoSpriteAtlasData::_spriteDataList);
}

// Searches from the front, so the first of two equal names wins.
std::optional<int> KeltoSpriteAtlasData::FindSpriteId(std::string_view name) const {
    const auto found = std::ranges::find(_sprites, name);
    return found == _sprites.end() ? std::nullopt : std::optional(static_cast<int>(found - _sprites.begin()));
}

const SpriteData& KeltoSpriteAtlasData::GetSpriteDataByIndex(int index) const {
    return GetSpriteDataByIndex(static_cast<int>(_resolutions.size()) - 1, index);
}

const SpriteData& KeltoSpriteAtlasData::GetSpriteDataByIndex(int resolution, int index) const {
    static const SpriteData empty;
    // The empty check has to come first, because the overload above passes -1 when there are no
    // resolutions.
    return _resolutions.empty() ? empty : _resolutions.at(resolution).GetSpriteDataList()[_sprites.at(index)];
}

const SpriteData& KeltoSpriteAtlasData::GetCurrentResolutionSpriteDataByIndex(int index) {
    // Without resolutions the answer is -1 again, so nothing is kept and the next call asks anew.
    if (_currentResolutionIndex == InvalidResolutionIndex) _currentResolutionIndex = GetCurrentResolutionIndex();
    return GetSpriteDataByIndex(_currentResolutionIndex, index);
}

const std::vector<SpriteData>& KeltoSpriteAtlasData::GetCurrentResolutionSpriteDatas() const {
    static const std::vector<SpriteData> none;
    return _resolutions.empty() ? none : _resolutions[GetCurrentResolutionIndex()].GetSpriteDataList().GetValues();
}

int KeltoSpriteAtlasData::GetCurrentResolutionIndex() const {
    const float screenScale = KeltoSprite::GetScreenScale();
    // Walks from the last, smallest scale towards larger ones and stops at the first that exceeds
    // the screen's. Scales 4, 2 and 1 on a screen of 2.5 give index 1. If even the last is too
    // large it is still chosen, and an empty list gives -1.
    int chosen = static_cast<int>(_resolutions.size()) - 1;
    for (int index = chosen; index >= 0 && _resolutions[index].GetScale() <= screenScale; --index)
        chosen = index;
    return chosen;
}

ISpriteSheet::Picture KeltoSpriteAtlasData::GetPicture(std::string_view name) {
    // `value()` throws for an unknown name, so callers should ask `HasPicture` first.
    const SpriteData& record = GetCurrentResolutionSpriteDataByIndex(FindSpriteId(name).value());
    const auto shape = std::make_shared<Mesh>();
    shape->SetVertices(record.Vertices);
    shape->SetUvs(record.Uvs);
    shape->SetTriangles(record.Indices);
    const std::shared_ptr<Material> page = Resources::Load<Material>(record.Material);
    return {shape, page ? page->GetMainTexture() : nullptr};
}

}
