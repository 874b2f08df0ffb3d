#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace Engine {

/// One font file. Faces are opened on first use and kept for the life of the program.
class FontFace {
public:
    /// Lengths are in ems.
    struct ShapedGlyph {
        unsigned Id = 0;
        /// The first character that it stands for.
        int Character = 0;
        float Advance = 0;
        Vector2 Offset{0};
    };

    struct Bitmap {
        /// From the pen to the bottom left corner, in pixels.
        Vector2Int Corner{0};
        Vector2Int Size{0};
        /// Bottom row first.
        std::vector<std::uint8_t> Coverage;
    };

    /// Throws when the file is no font.
    static const FontFace& Open(const std::string& file);

    explicit FontFace(const std::string& file);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool Has(char32_t character) const;
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    Bitmap Rasterize(unsigned glyph, int pixelsPerEm, bool thicken) const;

private:
    FT_FaceRec_* m_Outlines = nullptr;
    hb_font_t* m_Shaper = nullptr;
};

}
