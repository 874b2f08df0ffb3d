#pragma once

#include "engine/reflection/Described.h"
#include "framework/foundation/Kelto.h"
#include "framework/presentation/sprites/KeltoSpriteAnchor.h"

namespace Engine {
class Material;
}

namespace Kelto::Sprites {

/// What the records of both atlas formats hold: a mesh in its object's units, with the pivot baked in.
struct SpriteGeometry {
    std::string Name;
    std::vector<Vector3> Vertices;
    std::vector<Vector2> Uvs;
    std::vector<int> Indices{0, 3, 1, 2, 3, 0};
    std::string SourceTextureGuid;
};

/// One sprite at one resolution.
struct SpriteData : SpriteGeometry {
    static void Describe(Fields<SpriteData>& fields);

    /// The resource key of the page's material; its last step names the material in a bundle.
    std::string Material;
    std::string MaterialAssetReferenceGuid;
    AtlasBuilder::KeltoSpriteAnchor Anchor = AtlasBuilder::KeltoSpriteAnchor::TopLeft;
};

/// A sprite of the older format, which had one resolution. Nothing draws from it.
struct LegacySpriteData : SpriteGeometry {
    static void Describe(Fields<LegacySpriteData>& fields);

    std::shared_ptr<Engine::Material> Material;
};

}
