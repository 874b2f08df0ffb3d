/*
 * Lists the fields of the builder component and of the plain records it contains, and brings
 * settings in the older layout up to date. The basic options are described twice, once on the
 * component and once inside its settings object, so that both layouts can be read.
 * CheckSettingsFormat then copies the component's values into the settings object unless the
 * settings are already marked as initialized. From then on the settings object is the one that
 * counts.
 */
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilder.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

// The fields of the plain records are listed here, so that their own files, which the packer shares, need no engine.

namespace Kelto::Sprites {

namespace {

// A template because Fields of the settings and Fields of the component are unrelated types,
// though both classes inherit the same members. Keeping one list ensures that the two layouts use
// the same field names.
template <class T>
void DescribeBasicSettings(Fields<T>& fields) {
    fields.Optional("shaderType", &T::ShaderType);
    fields.Optional("customShader", &T::CustomShader);
    fields.Optional("fixBilinearFiltering", &T::FixBilinearFiltering);
    fields.Optional("bilinearFilteringPassCount", &T::BilinearFilteringPassCount);
    fields.Optional("scaleFactor", &T::ScaleFactor);
    fields.Optional("packAlgorithms", &T::PackAlgorithms);
    fields.Optional("usePvrtcExtraPadding", &T::UsePvrtcExtraPadding);
    fields.Optional("pvrtcExtraPadding", &T::PvrtcExtraPadding);
    fields.Optional("useDicing", &T::UseDicing);
    fields.Optional("normalizeVertices", &T::NormalizeVertices);
    fields.Optional("maxVerticesCount", &T::MaxVerticesCount);
    fields.Optional("detectIdentical", &T::DetectIdentical);
    fields.Optional("colorTolerance", &T::ColorTolerance);
    fields.Optional("alphaTolerance", &T::AlphaTolerance);
    fields.Optional("canCreateMultipleAtlases", &T::CanCreateMultipleAtlases);
    fields.Optional("atlasCompression", &T::AtlasCompression);
    fields.Optional("autoSyncFiles", &T::AutoSyncFiles);
    fields.Optional("useResolutionInName", &T::UseResolutionInName);
}

}

void KeltoSpriteAtlasBuildSettings::Describe(Fields<KeltoSpriteAtlasBuildSettings>& fields) {
    // The basic options come first, then those that exist only in the settings object.
    DescribeBasicSettings(fields);
    fields.Optional("discardPaddedTransparency", &KeltoSpriteAtlasBuildSettings::DiscardPaddedTransparency);
    fields.Optional("useDithering", &KeltoSpriteAtlasBuildSettings::UseDithering);
    fields.Optional("discardColor", &KeltoSpriteAtlasBuildSettings::DiscardColor);
    fields.Optional("discardColorTolerance", &KeltoSpriteAtlasBuildSettings::DiscardColorTolerance);
    fields.Optional("useDiscardColor", &KeltoSpriteAtlasBuildSettings::UseDiscardColor);
    fields.Optional("overlapVertices", &KeltoSpriteAtlasBuildSettings::OverlapVertices);
    fields.Optional("deleteSourceTextures", &KeltoSpriteAtlasBuildSettings::DeleteSourceTextures);
    fields.Optional("useSpriteGroups", &KeltoSpriteAtlasBuildSettings::UseSpriteGroups);
    // Has to be a field like the others: were it lost between sessions, CheckSettingsFormat would
    // overwrite newer settings with the component's old values.
    fields.Optional("isInitialized", &KeltoSpriteAtlasBuildSettings::IsInitialized);
}

void KeltoSpriteAtlasBuildSettings::Channels::Read(const XmlNode& node, LoadContext&) {
    // Clamping comes before the cast because converting a float outside the range of a byte is
    // undefined behaviour. Fractions are cut off: 300 becomes 255, -5 becomes 0 and 127.9 becomes
    // 127.
    std::ranges::transform(ReadNumbers(node, size(), size()), begin(),
                           [](float channel) { return static_cast<std::uint8_t>(Math::Clamp(channel, 0, 255)); });
}

}

namespace Kelto::Sprites::AtlasBuilder {

REGISTER_TYPE(KeltoSpriteAtlasBuilder, Component);

void AtlasBuilderResolutionAtlas::Describe(Fields<AtlasBuilderResolutionAtlas>& fields) {
    fields.Optional("wastage", &AtlasBuilderResolutionAtlas::_wastage);
    fields.Optional("width", &AtlasBuilderResolutionAtlas::_width);
    fields.Optional("height", &AtlasBuilderResolutionAtlas::_height);
}

void AtlasBuilderResolution::Describe(Fields<AtlasBuilderResolution>& fields) {
    // The first four members are inherited and protected, so they must be named through
    // AtlasBuilderResolution; naming them through AssetResolution would not compile here.
    fields.Optional("scale", &AtlasBuilderResolution::_scale);
    fields.Optional("maxAtlasSize", &AtlasBuilderResolution::_maxAtlasSize);
    fields.Optional("dicingSize", &AtlasBuilderResolution::_dicingSize);
    fields.Optional("isEnabled", &AtlasBuilderResolution::_isEnabled);
    fields.Optional("atlases", &AtlasBuilderResolution::_atlases);
    fields.Optional("reuse", &AtlasBuilderResolution::_reuse);
    fields.Optional("textures", &AtlasBuilderResolution::_textures);
    fields.Optional("textureGroups", &AtlasBuilderResolution::_textureGroups);
    fields.Optional("isFoldout", &AtlasBuilderResolution::IsFoldout);
}

void KeltoSpriteAtlasBuilderTextureInfo::Describe(Fields<KeltoSpriteAtlasBuilderTextureInfo>& fields) {
    // The path is bound directly to its member, without SetTexturePath, so reading it does not
    // derive a new name over the one given in the file.
    fields.Optional("texturePath", &KeltoSpriteAtlasBuilderTextureInfo::_texturePath);
    fields.Optional("name", &KeltoSpriteAtlasBuilderTextureInfo::_name);
    fields.Optional("anchor", &KeltoSpriteAtlasBuilderTextureInfo::_anchor);
    fields.Optional("customAnchorX", &KeltoSpriteAtlasBuilderTextureInfo::_customAnchorX);
    fields.Optional("customAnchorY", &KeltoSpriteAtlasBuilderTextureInfo::_customAnchorY);
    fields.Optional("overlapVertices", &KeltoSpriteAtlasBuilderTextureInfo::_overlapVertices);
    fields.Optional("isEmpty", &KeltoSpriteAtlasBuilderTextureInfo::_isEmpty);
}

void KeltoSpriteAtlasBuilderTextureListContainer::Describe(
    Fields<KeltoSpriteAtlasBuilderTextureListContainer>& fields) {
    fields.Optional("textureInfos", &KeltoSpriteAtlasBuilderTextureListContainer::TextureInfos);
}

void KeltoSpriteAtlasBuilder::Describe(Fields<KeltoSpriteAtlasBuilder>& fields) {
    // These are the component's own copies, the source from which CheckSettingsFormat fills the
    // settings object.
    DescribeBasicSettings(fields);
    fields.Optional("textureInfoContainer", &KeltoSpriteAtlasBuilder::_textureInfoContainer);
    fields.Optional("textureGroupInfoContainers", &KeltoSpriteAtlasBuilder::_textureGroupInfoContainers);
    fields.Optional("resolutions", &KeltoSpriteAtlasBuilder::_resolutions);
    fields.Optional("settings", &KeltoSpriteAtlasBuilder::_settings);
    fields.Optional("finalAtlasWidth", &KeltoSpriteAtlasBuilder::_finalAtlasWidth);
    fields.Optional("finalAtlasHeight", &KeltoSpriteAtlasBuilder::_finalAtlasHeight);
    fields.Optional("finalAtlasWastage", &KeltoSpriteAtlasBuilder::_finalAtlasWastage);
    fields.Optional("atlasData", &KeltoSpriteAtlasBuilder::_atlasData);
    fields.Optional("atlasMaterials", &KeltoSpriteAtlasBuilder::AtlasMaterials);
    fields.Optional("atlasTextures", &KeltoSpriteAtlasBuilder::AtlasTextures);
}

// Can be repeated, since existing resolutions are kept. It marks the settings as initialized
// without copying the component's basic options, so for a builder in the older layout
// CheckSettingsFormat has to run first.
void KeltoSpriteAtlasBuilder::Initialize() {
    // The added resolution has the defaults: scale 1, a maximum atlas size of 1024, a dicing size
    // of 64, enabled.
    if (_resolutions.empty()) _resolutions.emplace_back();
    _settings.IsInitialized = true;
}

void KeltoSpriteAtlasBuilder::CheckSettingsFormat() {
    // Without this test, each later call would undo changes made in the settings object.
    if (_settings.IsInitialized) return;
    // The cast limits the assignment to the basic part, so options such as UseDithering keep their
    // values. If the component has a ScaleFactor of 2 and the settings have 1, the settings end up
    // with 2; a later change there to 3 survives the next call.
    static_cast<KeltoSpriteAtlasBasicSettings&>(_settings) = *this;
    _settings.IsInitialized = true;
}

}
