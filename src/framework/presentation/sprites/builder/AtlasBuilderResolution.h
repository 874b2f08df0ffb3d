/*
 * Extends a resolution with the results of its build: a report for each page, the reuse figure and
 * the textures, both as a flat list and in groups. The inherited comparisons still look at the
 * scale only, so two resolutions with different results can be equal.
 */
#pragma once

#include "framework/presentation/sprites/builder/AssetResolution.h"

#include <vector>

namespace Kelto::Sprites::AtlasBuilder {

/// The report on one packed page.
class AtlasBuilderResolutionAtlas {
public:
    static void Describe(Engine::Fields<AtlasBuilderResolutionAtlas>& fields);

    AtlasBuilderResolutionAtlas() = default;
    // The wastage comes first and is a percentage, so a quarter of the page is passed as 25, not
    // 0.25.
    AtlasBuilderResolutionAtlas(float wastage, int width, int height)
        : _wastage(wastage), _width(width), _height(height) {}

    /// The unused share of the page, in percent.
    float GetWastage() const { return _wastage; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }

    std::string ToString() const;

private:
    float _wastage = 0;
    int _width = 0;
    int _height = 0;
};

/// A resolution together with what the atlas build produced for it.
class AtlasBuilderResolution : public AssetResolution {
public:
    static void Describe(Engine::Fields<AtlasBuilderResolution>& fields);

    bool IsFoldout = false;

    std::vector<AtlasBuilderResolutionAtlas>& GetAtlases() { return _atlases; }
    float GetReuse() const;
    // Accepts NaN, which GetReuse turns into 0.
    void SetReuse(float reuse) { _reuse = reuse; }
    std::vector<std::string>& GetTextures() { return _textures; }
    // Kept separately from the flat list; changing one does not update the other.
    std::vector<std::vector<std::string>>& GetTextureGroups() { return _textureGroups; }

private:
    std::vector<AtlasBuilderResolutionAtlas> _atlases;
    float _reuse = 0;
    std::vector<std::string> _textures;
    std::vector<std::vector<std::string>> _textureGroups;
};

}
