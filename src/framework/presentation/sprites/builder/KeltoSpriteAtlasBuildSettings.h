/*
 * Defines the options of an atlas build as plain values. The basic part is a struct of its own
 * because both the builder component and the full settings derive from it, which lets one
 * assignment carry all of those options from the first to the second. Every member is held by
 * value, so copying the settings gives an independent set.
 */
#pragma once

#include "engine/core/Enums.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
// Declarations are enough here, since the engine types appear only as reference parameters.
template <class T>
class Fields;
class LoadContext;
struct XmlNode;
}

namespace Kelto::Sprites {

// The values are separate bits, not consecutive numbers, so they cannot serve as indices into a
// table of four.
enum class KeltoSpritePackingAlgorithm {
    BestAreaFit = 1,
    BestLongSideFit = 2,
    BestShortSideFit = 4,
    BottomLeftRule = 8
};
enum class KeltoSpriteShaderType { PreMultipliedAlpha, BlendAlpha, Custom };
enum class KeltoSpriteTextureCompression { Uncompressed, Reduced16Bit, Compressed };

ENUM_NAMES(KeltoSpritePackingAlgorithm, BestAreaFit, BestLongSideFit, BestShortSideFit, BottomLeftRule)
ENUM_NAMES(KeltoSpriteShaderType, PreMultipliedAlpha, BlendAlpha, Custom)
ENUM_NAMES(KeltoSpriteTextureCompression, Uncompressed, Reduced16Bit, Compressed)

/// The settings that older builders kept on the component itself.
struct KeltoSpriteAtlasBasicSettings {
    // A field added to this struct appears in both deriving types and needs a line in
    // DescribeBasicSettings to be described for them.
    static constexpr int DefaultMaxVerticesCount = 2;

    KeltoSpriteShaderType ShaderType = KeltoSpriteShaderType::BlendAlpha;
    /// The name of the shader used when `ShaderType` is `Custom`.
    std::string CustomShader;
    bool FixBilinearFiltering = true;
    int BilinearFilteringPassCount = 1;
    float ScaleFactor = 1;
    KeltoSpritePackingAlgorithm PackAlgorithms = KeltoSpritePackingAlgorithm::BottomLeftRule;
    bool UsePvrtcExtraPadding = false;
    int PvrtcExtraPadding = 9;
    bool UseDicing = false;
    bool NormalizeVertices = false;
    int MaxVerticesCount = DefaultMaxVerticesCount;
    bool DetectIdentical = false;
    float ColorTolerance = 0.02f;
    float AlphaTolerance = 0.05f;
    bool CanCreateMultipleAtlases = true;
    KeltoSpriteTextureCompression AtlasCompression = KeltoSpriteTextureCompression::Uncompressed;
    bool AutoSyncFiles = true;
    bool UseResolutionInName = true;
};

/// How an atlas is built. Like the rest of the builder's plain data it needs no engine, so the packer shares it.
struct KeltoSpriteAtlasBuildSettings : KeltoSpriteAtlasBasicSettings {
    /// Red, green, blue and alpha.
    struct Channels : std::array<std::uint8_t, 4> {
        void Read(const Engine::XmlNode& node, Engine::LoadContext& context);
    };

    static void Describe(Engine::Fields<KeltoSpriteAtlasBuildSettings>& fields);

    bool DiscardPaddedTransparency = true;
    bool UseDithering = false;
    // Opaque magenta, in the order red, green, blue, alpha. The outer braces are for Channels and
    // the inner ones for the array it derives from.
    Channels DiscardColor{{255, 0, 255, 255}};
    // The empty braces set all four channels to zero.
    Channels DiscardColorTolerance{};
    bool UseDiscardColor = false;
    bool OverlapVertices = true;
    bool DeleteSourceTextures = false;
    bool UseSpriteGroups = false;
    // False until the basic options have been taken over from the component, or the builder has
    // been initialized; see CheckSettingsFormat.
    bool IsInitialized = false;

    // Copies IsInitialized too, so the target takes on the source's state in that respect.
    void CopyFrom(const KeltoSpriteAtlasBuildSettings& other) { *this = other; }
    KeltoSpriteAtlasBuildSettings Copy() const { return *this; }
};

}
