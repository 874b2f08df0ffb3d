/*
 * Stores what an atlas is built from, how it is built and what the last results were. The basic
 * options exist here twice, as inherited members and inside the settings object. Once the settings
 * are marked as initialized, changes to the inherited members no longer reach them, so code should
 * work with GetSettings. Copying and OnBeforeSerialize both trigger the check that moves older
 * options across.
 */
#pragma once

#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/presentation/sprites/builder/AtlasBuilderResolution.h"
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuildSettings.h"
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilderTextureListContainer.h"

namespace Engine {
// A declaration suffices for a vector of shared pointers; the source file includes the full type.
class Texture2D;
}

namespace Kelto::Sprites::AtlasBuilder {

/// The configuration of an atlas build, kept beside the atlas. Nothing draws from it.
class KeltoSpriteAtlasBuilder : public Component, public KeltoSpriteAtlasBasicSettings {
public:
    using TextureList = KeltoSpriteAtlasBuilderTextureListContainer;

    static void Describe(Fields<KeltoSpriteAtlasBuilder>& fields);

    std::vector<std::shared_ptr<Material>> AtlasMaterials;
    std::vector<std::shared_ptr<Texture2D>> AtlasTextures;

    TextureList& GetTextureInfoContainer() { return _textureInfoContainer; }
    std::vector<TextureList>& GetTextureGroupInfoContainers() { return _textureGroupInfoContainers; }
    std::vector<AtlasBuilderResolution>& GetResolutions() { return _resolutions; }
    // Call CheckSettingsFormat before reading these from a builder that may still have the older
    // layout.
    KeltoSpriteAtlasBuildSettings& GetSettings() { return _settings; }
    int GetFinalAtlasWidth() const { return _finalAtlasWidth; }
    void SetFinalAtlasWidth(int width) { _finalAtlasWidth = width; }
    int GetFinalAtlasHeight() const { return _finalAtlasHeight; }
    void SetFinalAtlasHeight(int height) { _finalAtlasHeight = height; }
    float GetFinalAtlasWastage() const { return _finalAtlasWastage; }
    void SetFinalAtlasWastage(float wastage) { _finalAtlasWastage = wastage; }
    Ref<KeltoSpriteAtlasData> GetAtlasData() const { return _atlasData; }
    void SetAtlasData(Ref<KeltoSpriteAtlasData> atlas) { _atlasData = atlas; }
    // Counts the textures, not the materials or the resolutions.
    int GetNumberOfAtlases() const { return static_cast<int>(AtlasTextures.size()); }

    /// Makes sure that there is a resolution.
    void Initialize();
    /// Moves the settings that an older builder kept on itself into the settings object, once.
    void CheckSettingsFormat();
    // An override should still call CheckSettingsFormat, or older options stay on the component.
    virtual void OnBeforeSerialize() { CheckSettingsFormat(); }

    // Goes through the virtual method, so an override also runs for copies.
    void WhenCopied(const Described&) override { OnBeforeSerialize(); }

private:
    TextureList _textureInfoContainer;
    // Starts with one empty group, not with an empty list of groups.
    std::vector<TextureList> _textureGroupInfoContainers{TextureList()};
    // Empty until Initialize or loading adds an entry.
    std::vector<AtlasBuilderResolution> _resolutions;
    KeltoSpriteAtlasBuildSettings _settings;
    int _finalAtlasWidth = 0;
    int _finalAtlasHeight = 0;
    float _finalAtlasWastage = 0;
    Ref<KeltoSpriteAtlasData> _atlasData;
};

}
