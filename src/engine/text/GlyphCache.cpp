/*
 * Packs glyph pictures into the texture of the current page and remembers where each lies. Find
 * answers from the map, or else rasterises, reserves room and uploads. Once it returns nothing,
 * the caller starts a new page and asks again for all its glyphs, since entries hold only for the
 * texture they were made on.
 */
#include "engine/text/GlyphCache.h"

#include "engine/core/StartHooks.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontFace.h"

namespace Engine {

namespace {

/// Most sessions never fill the small first page.
constexpr int FIRST_PAGE_SIDE = 1024;
constexpr int LATER_PAGE_SIDE = 2048;
constexpr int SOLID_SIDE = 4;

std::optional<GlyphCache> s_CurrentGlyphs;

void DropGlyphs() { s_CurrentGlyphs.reset(); }

}

REGISTER_HOOK(ENGINE_STOP, DropGlyphs);

GlyphCache& GlyphCache::Current() {
    return s_CurrentGlyphs ? *s_CurrentGlyphs : s_CurrentGlyphs.emplace(FIRST_PAGE_SIDE);
}

// Destroys the current cache in place, so a reference from Current must be fetched again; textures
// live on with those who share them.
void GlyphCache::StartNewPage() { s_CurrentGlyphs.emplace(LATER_PAGE_SIDE); }

GlyphCache::GlyphCache(int side) : m_Texture(std::make_shared<Texture2D>(side, side)) {
    // The first reservation lands at (0, 0), where GetSolidUv looks; the extra pixel keeps later
    // glyphs from touching the white square.
    Reserve(Vector2Int(SOLID_SIDE + 1));
    m_Texture->SetPixels32(0, 0, SOLID_SIDE, SOLID_SIDE,
                           std::vector(SOLID_SIDE * SOLID_SIDE, Color32{255, 255, 255, 255}));
}

Rect GlyphCache::GetSolidUv() const {
    const float middle = SOLID_SIDE / 2.0f / m_Texture->GetWidth();
    return {middle, middle, 0, 0};
}

std::optional<GlyphCache::Entry> GlyphCache::Find(const Key& key) {
    if (const auto known = m_Entries.find(key); known != m_Entries.end()) return known->second;
    const FontFace::Bitmap bitmap = key.Face->Rasterize(key.Glyph, key.PixelsPerEm, key.IsThickened);
    // A blank glyph, such as a space, is stored as an empty entry, so it is not rasterised again.
    if (bitmap.Coverage.empty()) return m_Entries[key];

    // The quad takes in a blank pixel all round, which lets filtering smooth the glyph's outer edges.
    const Vector2Int size = bitmap.Size + 2;
    const std::optional<Vector2Int> place = Reserve(size);
    if (!place) return std::nullopt;
    std::vector<Color32> pixels;
    pixels.reserve(bitmap.Coverage.size());
    for (const std::uint8_t alpha : bitmap.Coverage)
        pixels.push_back({255, 255, 255, alpha});
    m_Texture->SetPixels32(place->x + 1, place->y + 1, bitmap.Size.x, bitmap.Size.y, pixels);

    const auto scaled = [&](Vector2Int corner, int divisor) {
        return Rect::FromMinMax(Vector2(corner) / float(divisor), Vector2(corner + size) / float(divisor));
    };
    return m_Entries[key] = {scaled(bitmap.Corner - 1, key.PixelsPerEm), scaled(*place, m_Texture->GetWidth())};
}

std::optional<Vector2Int> GlyphCache::Reserve(Vector2Int size) {
    const int side = m_Texture->GetWidth();
    // A glyph 30 wide at x 1000 of 1024 starts a new shelf, above the tallest glyph of the old
    // one.
    if (m_Next.x + size.x > side) m_Next = {0, m_Next.y + std::exchange(m_ShelfHeight, 0)};
    if (size.x > side || m_Next.y + size.y > side) return std::nullopt;
    m_ShelfHeight = std::max(m_ShelfHeight, size.y);
    return Vector2Int(std::exchange(m_Next.x, m_Next.x + size.x), m_Next.y);
}

}
