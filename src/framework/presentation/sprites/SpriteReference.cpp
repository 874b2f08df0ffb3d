/*
 * Resolves atlas and sprite names from XML into references. `SpriteReference::Read` goes through
 * `ReadList`, which splits each item at its last slash, has `AtlasReference::Read` load the atlas
 * and matches the rest against the atlas's names.
 */
#include "framework/presentation/sprites/SpriteReference.h"

#include "engine/core/Strings.h"
#include "engine/reflection/FieldTable.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"

namespace Kelto::Sprites {

void AtlasReference::Read(const XmlNode& node, LoadContext&) {
    *this = nullptr;
    std::string path = Strings::Trim(node.Text);
    // Empty text is no error and leaves the reference null.
    if (path.empty()) return;
    if (path.starts_with('@')) path.erase(0, 1);
    // "Kitchen" becomes "Kitchen/KitchenData". Without a slash `rfind` gives `npos`, and adding 1
    // wraps to 0, so the whole path is taken as the last step.
    const std::string inFolder = fmt::format("{}/{}Data", path, path.substr(path.rfind('/') + 1));
    // The first key that loads wins; the path as written is tried last.
    for (const std::string& key : {"SpriteAtlas/" + inFolder, inFolder, path})
        if (!*this) *this = Resources::Load<KeltoSpriteAtlasData>(key);
    if (!*this) node.Fail(fmt::format("There is no atlas \"{}\"", path));
}

void SpriteReference::VisitReferences(Engine::ReferenceVisitor& visitor) const { visitor.Meet(Atlas.GetHandle()); }

std::vector<SpriteReference> SpriteReference::ReadList(const XmlNode& node, LoadContext& context) {
    std::vector<SpriteReference> sprites;
    AtlasReference atlas;
    // Taken by value, because the text is cut down to the atlas path below.
    for (XmlNode item : ReadListItems(node)) {
        const size_t slash = item.Text.rfind('/');
        const std::string name = item.Text.substr(slash + 1);
        if (slash != std::string::npos) {
            item.Text.resize(slash);
            atlas.Read(item, context);
        }
        if (!atlas) node.Fail(fmt::format("\"{}\" needs its atlas before it, as in \"Kitchen/Puff\"", name));

        const size_t countBefore = sprites.size();
        for (const std::string& sprite : atlas->GetSprites())
            if (name.ends_with('*') ? sprite.starts_with(name.substr(0, name.size() - 1)) : sprite == name)
                sprites.push_back({atlas, sprite});
        // Compared per item, so a pattern that matches nothing fails even when earlier items found
        // sprites.
        if (sprites.size() == countBefore)
            node.Fail(fmt::format("The atlas {} has no sprite \"{}\"", atlas->GetAtlasName(), name));
    }
    return sprites;
}

void SpriteReference::Read(const XmlNode& node, LoadContext& context) {
    const std::vector<SpriteReference> sprites = ReadList(node, context);
    // A star is accepted here as long as it matches a single sprite.
    if (sprites.size() > 1) node.Fail(fmt::format("{} must name one sprite", node.Name));
    *this = sprites.empty() ? SpriteReference() : sprites[0];
}

void SpriteReference::Check() const {
    if (!Atlas) throw Error(fmt::format("The sprite \"{}\" needs an atlas", Name));
    if (!Atlas->FindSpriteId(Name))
        throw Error(fmt::format("The atlas {} has no sprite \"{}\"", Atlas->GetAtlasName(), Name));
}

}
