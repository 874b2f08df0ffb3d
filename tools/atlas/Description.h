#pragma once

#include "framework/presentation/sprites/builder/AtlasBuilderResolution.h"
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuildSettings.h"
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilderTextureListContainer.h"

#include <filesystem>

namespace Atlas {

using namespace Kelto::Sprites;
using namespace Kelto::Sprites::AtlasBuilder;
using Source = KeltoSpriteAtlasBuilderTextureInfo;

/// What to make of one folder of drawings: the defaults, changed by the folder's "atlas.xml" if it has one.
struct Description {
    static constexpr const char* FileName = "atlas.xml";

    /// `key` is the folder's path below the art root.
    Description(const std::filesystem::path& folder, const std::filesystem::path& key);

    std::filesystem::path File;
    std::filesystem::path FolderKey;
    /// Every drawing becomes a texture of its own, not a sprite.
    bool MakesTextures = false;
    /// The resource keys that the atlas loads under.
    std::vector<std::string> Keys;
    KeltoSpriteAtlasBuildSettings Settings;
    /// Largest first.
    std::vector<AtlasBuilderResolution> Resolutions;
    /// In sprite order.
    KeltoSpriteAtlasBuilderTextureListContainer Sources;
};

const char* ToString(KeltoSpriteAnchor anchor);

}
