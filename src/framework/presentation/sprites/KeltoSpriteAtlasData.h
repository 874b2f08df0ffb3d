#pragma once

#include "engine/particles/ISpriteSheet.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/AtlasDataResolution.h"

namespace Kelto::Sprites {

/// The names and mesh records of an atlas, as the packer writes them. `Resources::Load<KeltoSpriteAtlasData>(key)`
/// gives the one that all its sprites share.
class KeltoSpriteAtlasData : public Component, public ISpriteSheet {
public:
    static constexpr int InvalidResolutionIndex = -1;

    static void Describe(Fields<KeltoSpriteAtlasData>& fields);

    const std::string& GetAtlasName() const { return _atlasName; }
    void SetAtlasName(std::string name) { _atlasName = std::move(name); }
    const std::optional<AssetBundle>& GetSourceBundle() const { return _sourceBundle; }
    void SetSourceBundle(std::optional<AssetBundle> bundle) { _sourceBundle = std::move(bundle); }
    const std::string& GetCreatedVersion() const { return _createdVersion; }
    const std::string& GetGeneratedVersion() const { return _generatedVersion; }
    /// Largest first; the last is the default.
    const std::vector<AtlasDataResolution>& GetResolutions() const { return _resolutions; }
    const std::vector<LegacySpriteData>& GetLegacySpriteDataList() const { return _spriteDataList; }

    /// A sprite's id is its place in this list.
    const std::vector<std::string>& GetSprites() const { return _sprites; }
    int GetSpriteCount() const { return static_cast<int>(_sprites.size()); }
    std::optional<int> FindSpriteId(std::string_view name) const;

    /// These throw for an index out of range, but give an empty record when the atlas has no resolutions.
    const SpriteData& GetSpriteDataByIndex(int index) const;
    const SpriteData& GetSpriteDataByIndex(int resolution, int index) const;
    /// Keeps to the resolution that was current at its first call.
    virtual const SpriteData& GetCurrentResolutionSpriteDataByIndex(int index);

    virtual const std::vector<SpriteData>& GetCurrentResolutionSpriteDatas() const;
    const std::vector<SpriteData>& GetSpriteDataList() const { return GetCurrentResolutionSpriteDatas(); }
    virtual int GetCurrentResolutionIndex() const;

    bool HasPicture(std::string_view name) const override { return FindSpriteId(name).has_value(); }
    Picture GetPicture(std::string_view name) override;

private:
    std::vector<AtlasDataResolution> _resolutions;
    std::vector<std::string> _sprites;
    std::string _atlasName;
    int _currentResolutionIndex = InvalidResolutionIndex;
    std::optional<AssetBundle> _sourceBundle;
    std::string _createdVersion;
    std::string _generatedVersion;
    std::vector<LegacySpriteData> _spriteDataList;
};

}
