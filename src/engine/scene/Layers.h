#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class LoadContext;
struct XmlNode;

/// The 32 layers that cameras and touches sort objects by. The resource "Engine/Layers" names them.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int NONE = -1;

    /// `NONE` for an unknown name.
    static int Find(std::string_view name);
    static std::string GetName(int layer);
    /// As `Find`, but an unknown name is a `LoadError`.
    static int Read(const XmlNode& node);
};

/// A set of layers. In a file: "Default, GUI", "Everything", or "Everything, -GUI".
struct LayerMask {
    std::uint32_t Bits = ~0u;

    static LayerMask Everything() { return {~0u}; }
    static LayerMask Nothing() { return {0}; }
    static LayerMask Of(int layer) { return {layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0}; }
    static LayerMask Of(std::string_view name) { return Of(Layers::Find(name)); }

    bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }
    LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
    LayerMask operator&(LayerMask other) const { return {Bits & other.Bits}; }
    LayerMask operator~() const { return {~Bits}; }
    bool operator==(const LayerMask&) const = default;

    void Read(const XmlNode& node, LoadContext& context);
};

}
