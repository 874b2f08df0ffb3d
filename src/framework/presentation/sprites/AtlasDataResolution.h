#pragma once

#include "framework/presentation/sprites/KeltoSpriteDictionary.h"
#include "framework/presentation/sprites/SpriteData.h"

namespace Kelto::Sprites {

using DictionaryStringSpriteData = KeltoSpriteDictionary<std::string, SpriteData>;

/// The sprites of an atlas at one screen density.
class AtlasDataResolution {
public:
    static void Describe(Fields<AtlasDataResolution>& fields);

    AtlasDataResolution() = default;
    explicit AtlasDataResolution(float scale) : _scale(scale) {}

    float GetScale() const { return _scale; }
    DictionaryStringSpriteData& GetSpriteDataList() { return _spriteDataList; }
    const DictionaryStringSpriteData& GetSpriteDataList() const { return _spriteDataList; }
    /// Null when it has no such sprite.
    const SpriteData* FindSpriteData(const std::string& name) const;

    /// An addressable material is referred to by its address, which also serves as its GUID.
    const std::vector<std::string>& GetMaterialAssetReferences() const { return _materialAssetReferences; }
    std::optional<std::string> GetMaterialAssetReference(const std::string& guid) const;

    void ClearData() { _spriteDataList.Clear(); }
    /// "@2x".
    std::string ToString() const { return fmt::format("@{}x", _scale); }

private:
    float _scale = 1;
    DictionaryStringSpriteData _spriteDataList;
    std::vector<std::string> _materialAssetReferences;
};

}
