/*
 * Builds the mesh for a laid-out text, fetching each glyph's picture from the shared cache at the
 * pixel size it will cover on screen. The first try uses the current page. When that runs out of
 * room, the whole text is built again on a fresh page, as the mesh is drawn with a single texture.
 */
#include "engine/text/TextGeometry.h"

#include "engine/render/Texture2D.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"

namespace Engine {

namespace {

constexpr int SMALLEST_GLYPH = 6;
constexpr int LARGEST_GLYPH = 384;
constexpr float DENSITY_STEPS_PER_DOUBLING = 4;

// In ems.
constexpr float ITALIC_SLANT = 0.2f;
constexpr float UNDERLINE_DEPTH = 0.16f;
constexpr float UNDERLINE_THICKNESS = 0.06f;

void AddGlyphQuad(Mesh& mesh, const TextLayout::Glyph& glyph, const GlyphCache::Entry& entry) {
    const RichText::Style& style = glyph.Source.Look;
    const int first = mesh.GetVertexCount();
    for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 point = entry.Area.GetMin() + entry.Area.GetSize() * corner;
        // The slant pivots on the baseline: a point 0.5 em up moves 0.1 em right, and one below
        // the baseline moves left.
        if (style.IsItalic) point.x += point.y * ITALIC_SLANT;
        mesh.AddVertex(Vector3(glyph.Position + point * glyph.Size, 0), entry.Uv.GetMin() + entry.Uv.GetSize() * corner,
                       style.Tint);
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first, first + 2, first + 3);
}

}

float TextGeometry::RoundDensity(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return 0;
    // Density 1.5 becomes step 3, about 1.68. The 0.01 keeps a density that is already a step from
    // being pushed up to the next by float error, so a result rounds to itself.
    const float step = std::ceil(std::log2(pixelsPerUnit) * DENSITY_STEPS_PER_DOUBLING - 0.01f);
    return std::exp2(step / DENSITY_STEPS_PER_DOUBLING);
}

TextGeometry::TextGeometry(const TextLayout& layout, float density) : PixelsPerUnit(RoundDensity(density)) {
    if (TryBuild(layout, LARGEST_GLYPH)) return;
    // A text that overflows even a page of its own makes do with coarser glyphs.
    for (int largest = LARGEST_GLYPH; largest >= SMALLEST_GLYPH; largest /= 2) {
        GlyphCache::StartNewPage();
        if (TryBuild(layout, largest)) return;
    }
}

bool TextGeometry::TryBuild(const TextLayout& layout, int largestGlyph) {
    GlyphCache& cache = GlyphCache::Current();
    Glyphs = cache.GetTexture();
    // A failed try leaves quads that point into the old page, so each try starts empty.
    Quads.Clear();
    for (const TextLayout::Glyph& glyph : layout.GetGlyphs()) {
        const int pixels = Math::ClampInt(Math::RoundToInt(glyph.Size * PixelsPerUnit), SMALLEST_GLYPH, largestGlyph);
        const std::optional<GlyphCache::Entry> entry = cache.Find({glyph.Face, glyph.Id, pixels, glyph.IsThickened});
        if (!entry) return false;
        if (entry->Area.width > 0) AddGlyphQuad(Quads, glyph, *entry);
        // Blank glyphs get no quad of their own, but the underline still runs beneath them.
        if (glyph.Source.Look.IsUnderlined)
            Quads.AddQuad({glyph.Position.x, glyph.Position.y - UNDERLINE_DEPTH * glyph.Size, glyph.Advance,
                           UNDERLINE_THICKNESS * glyph.Size},
                          cache.GetSolidUv(), glyph.Source.Look.Tint);
    }
    return true;
}

}
