#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

namespace Engine {

/// A colour as four bytes, the way textures store it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Channels are kept within 0..1, and halves go to the even byte.
    static Color32 FromColor(Color color) {
        const auto toByte = [](float channel) {
            return static_cast<std::uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * 255));
        };
        return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    }

    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

}
