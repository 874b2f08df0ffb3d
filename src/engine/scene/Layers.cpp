/*
 * Translates between layer names and numbers, and builds masks from lists of names. Both work from
 * one table, which is read from the resource at first use and then kept.
 */
#include "engine/scene/Layers.h"

#include "engine/reflection/LoadContext.h"
#include "engine/resources/Documents.h"

#include <fmt/format.h>

#include <array>

namespace Engine {

namespace {

const std::array<std::string, Layers::COUNT>& LayerNames() {
    static const auto names = [] {
        // Layers without a name stay empty strings. A number of 32 or more makes at() throw, which
        // leaves the static unset, so the next call reads again.
        std::array<std::string, Layers::COUNT> read{"Default"};
        if (const XmlNode* document = Documents::FindResource("Engine/Layers"))
            for (const XmlNode& layer : document->Children)
                read.at(std::stoul(layer.GetAttribute("number").value())) = layer.GetAttribute("name").value();
        return read;
    }();
    return names;
}

}

int Layers::Find(std::string_view name) {
    const auto found = std::ranges::find(LayerNames(), name);
    // The empty name is refused because it would otherwise match the first unnamed layer.
    return name.empty() || found == LayerNames().end() ? NONE : static_cast<int>(found - LayerNames().begin());
}

std::string Layers::GetName(int layer) { return layer >= 0 && layer < COUNT ? LayerNames()[layer] : ""; }

int Layers::Read(const XmlNode& node) {
    const int layer = Find(node.Text);
    if (layer == NONE) node.Fail(fmt::format("There is no layer \"{}\"", node.Text));
    return layer;
}

void LayerMask::Read(const XmlNode& node, LoadContext&) {
    *this = Nothing();
    // Items apply in order to an empty set: "Everything, -GUI" leaves GUI out, while "-GUI,
    // Everything" ends with all 32 bits set.
    for (XmlNode& item : ReadListItems(node)) {
        const bool isLeftOut = item.Text.starts_with('-');
        if (isLeftOut) item.Text.erase(0, 1);
        const LayerMask named = item.Text == "Everything" ? Everything() : Of(Layers::Read(item));
        *this = isLeftOut ? *this & ~named : *this | named;
    }
}

}
