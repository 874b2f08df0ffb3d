#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class LoadContext;
class ReferenceVisitor;
struct XmlNode;
}

namespace Kelto::Sprites {

class KeltoSpriteAtlasData;

/// A field that names an atlas: by its resource key, or by its folder of drawings ("Kitchen" or
/// "SpriteAtlas/Kitchen" for "SpriteAtlas/Kitchen/KitchenData").
struct AtlasReference : Ref<KeltoSpriteAtlasData> {
    using Ref::Ref;
    AtlasReference(const Ref<KeltoSpriteAtlasData>& atlas) : Ref(atlas) {}

    void Read(const XmlNode& node, LoadContext& context);
};

/// A field that names a sprite as its atlas, a slash and its name: "Kitchen/Puff". An unknown one is a load error.
struct SpriteReference {
    AtlasReference Atlas;
    std::string Name;

    /// Reads "Kitchen/Puff1, Puff2, Hints/Hand*". A name alone is in the atlas before it, and a closing star stands
    /// for every sprite whose name starts so, in the atlas's order.
    static std::vector<SpriteReference> ReadList(const XmlNode& node, LoadContext& context);

    void Read(const XmlNode& node, LoadContext& context);
    void VisitReferences(Engine::ReferenceVisitor& visitor) const;
    /// Throws unless the atlas has a sprite of this name.
    void Check() const;
};

}
