#pragma once

#include "engine/render/Mesh.h"

namespace Engine {

class TextLayout;
class Texture;

/// A laid-out text as a mesh of four vertices a glyph, with its colours. Draw it with `Glyphs` as the main texture.
struct TextGeometry {
    /// Rounds a screen density up to one of a few steps, so that a text that grows or shrinks seldom needs new glyphs.
    /// Build the geometry again when the result differs from `PixelsPerUnit`.
    static float RoundDensity(float pixelsPerUnit);

    /// `density` is the number of screen pixels that one unit of the layout will cover.
    TextGeometry(const TextLayout& layout, float density);

    Mesh Quads;
    std::shared_ptr<Texture> Glyphs;
    float PixelsPerUnit;

private:
    bool TryBuild(const TextLayout& layout, int largestGlyph);
};

}
