/*
 * Describes one source picture and the sprite that is to come from it. The path and the name are
 * linked in one direction only: setting the path replaces the name, while setting the name leaves
 * the path alone.
 */
#pragma once

#include "framework/presentation/sprites/KeltoSpriteAnchor.h"

#include <string>

namespace Engine {
template <class T>
class Fields;
}

namespace Kelto::Sprites::AtlasBuilder {

/// One source picture of an atlas, and the name and pivot of the sprite made from it.
class KeltoSpriteAtlasBuilderTextureInfo {
public:
    static void Describe(Engine::Fields<KeltoSpriteAtlasBuilderTextureInfo>& fields);

    KeltoSpriteAtlasBuilderTextureInfo() = default;
    // Goes through SetTexturePath, so the name is filled in as well.
    explicit KeltoSpriteAtlasBuilderTextureInfo(const std::string& texturePath) { SetTexturePath(texturePath); }

    const std::string& GetTexturePath() const { return _texturePath; }
    /// Also names the sprite after the file.
    void SetTexturePath(const std::string& path);
    const std::string& GetName() const { return _name; }
    // For a name that differs from the file's, call this after SetTexturePath, which would
    // overwrite it.
    void SetName(const std::string& name) { _name = name; }
    KeltoSpriteAnchor GetAnchor() const { return _anchor; }
    void SetAnchor(KeltoSpriteAnchor anchor) { _anchor = anchor; }
    float GetCustomAnchorX() const { return _customAnchorX; }
    // Does not touch the anchor choice, which has to be set separately.
    void SetCustomAnchorX(float x) { _customAnchorX = x; }
    float GetCustomAnchorY() const { return _customAnchorY; }
    void SetCustomAnchorY(float y) { _customAnchorY = y; }
    bool GetOverlapVertices() const { return _overlapVertices; }
    // Concerns this picture only; the container's SetOverlapForAll sets it for a whole list.
    void SetOverlapVertices(bool overlap) { _overlapVertices = overlap; }
    bool IsEmpty() const { return _isEmpty; }
    void SetEmpty(bool empty) { _isEmpty = empty; }

private:
    std::string _texturePath;
    std::string _name;
    KeltoSpriteAnchor _anchor = KeltoSpriteAnchor::MiddleCenter;
    float _customAnchorX = 0;
    float _customAnchorY = 0;
    bool _overlapVertices = false;
    bool _isEmpty = false;
};

}
