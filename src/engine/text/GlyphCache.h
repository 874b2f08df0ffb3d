#pragma once

#include "engine/core/Geometry.h"

#include <map>
#include <memory>
#include <optional>

namespace Engine {

class FontFace;
class Texture2D;

/// One texture of rasterised glyphs, white with alpha, shared by all fonts. A full page is replaced, never
/// overwritten, so whatever was built on it stays good for as long as it holds the texture.
class GlyphCache {
public:
    struct Key {
        const FontFace* Face = nullptr;
        unsigned Glyph = 0;
        int PixelsPerEm = 0;
        bool IsThickened = false;

        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        /// In ems from the pen; without size for a blank glyph.
        Rect Area;
        Rect Uv;
    };

    static GlyphCache& Current();
    static void StartNewPage();

    explicit GlyphCache(int side);

    const std::shared_ptr<Texture2D>& GetTexture() const { return m_Texture; }
    /// A place that is plain white, for underlines.
    Rect GetSolidUv() const;
    /// Rasterises on first request. Nothing when the page has no room left.
    std::optional<Entry> Find(const Key& key);

private:
    std::optional<Vector2Int> Reserve(Vector2Int size);

    std::shared_ptr<Texture2D> m_Texture;
    std::map<Key, Entry> m_Entries;
    /// Glyphs stand side by side on shelves; this is the free corner of the top shelf.
    Vector2Int m_Next{0};
    int m_ShelfHeight = 0;
};

}
