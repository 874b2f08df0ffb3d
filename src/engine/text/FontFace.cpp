/*
 * Opens font files, each once, for two libraries: HarfBuzz turns text into glyph numbers and
 * advances, and FreeType turns a glyph number into pixels. Shape gives lengths in ems and
 * Rasterize takes a size in pixels, so one shaping serves every size. Both libraries number glyphs
 * alike because they read the same face of the same file.
 */
#include "engine/text/FontFace.h"

#include "engine/core/Errors.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <map>
#include <memory>

namespace Engine {

namespace {

struct OpenFaces {
    OpenFaces() { FT_Init_FreeType(&Library); }
    ~OpenFaces() {
        // The faces must close before the library, which would otherwise free their FreeType
        // handles first.
        Faces.clear();
        FT_Done_FreeType(Library);
    }

    static OpenFaces& Get() {
        static OpenFaces instance;
        return instance;
    }

    FT_Library Library = nullptr;
    std::map<std::string, FontFace> Faces;
};

}

const FontFace& FontFace::Open(const std::string& file) {
    // The map never moves its elements, so the reference stays good as more files open.
    return OpenFaces::Get().Faces.try_emplace(file, file).first->second;
}

FontFace::FontFace(const std::string& file) {
    if (FT_New_Face(OpenFaces::Get().Library, file.c_str(), 0, &m_Outlines) != 0)
        throw Error("Cannot open the font \"" + file + "\".");
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    m_Shaper = hb_font_create(face);
    // The font keeps the face alive, and the face the blob; only the local references end here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

FontFace::~FontFace() {
    hb_font_destroy(m_Shaper);
    FT_Done_Face(m_Outlines);
}

bool FontFace::Has(char32_t character) const { return FT_Get_Char_Index(m_Outlines, character) != 0; }

std::vector<FontFace::ShapedGlyph> FontFace::Shape(std::u32string_view text) const {
    // Letters stay apart: that is easier for beginning readers, and a text is as wide as its characters together.
    static constexpr hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};

    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const std::vector<std::uint32_t> codes(text.begin(), text.end());
    hb_buffer_add_utf32(buffer.get(), codes.data(), static_cast<int>(codes.size()), 0, -1);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(m_Shaper, buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // Positions come in font units, as no other scale was set: an advance of 1024 at 2048 units
    // per em becomes 0.5.
    const float unit = 1.0f / m_Outlines->units_per_EM;
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), positions[i].x_advance * unit,
                          Vector2(positions[i].x_offset, positions[i].y_offset) * unit});
    return glyphs;
}

FontFace::Bitmap FontFace::Rasterize(unsigned glyph, int pixelsPerEm, bool thicken) const {
    FT_Set_Pixel_Sizes(m_Outlines, 0, pixelsPerEm);
    if (FT_Load_Glyph(m_Outlines, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = m_Outlines->glyph;
    // The strength is in 64ths of a pixel and comes to 1/32 em: at 64 pixels per em it is 128, or
    // two pixels.
    if (thicken) FT_Outline_Embolden(&slot->outline, pixelsPerEm * 64 / 32);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    const Vector2Int size(slot->bitmap.width, slot->bitmap.rows);
    Bitmap bitmap{{slot->bitmap_left, slot->bitmap_top - size.y}, size};
    // The bitmap's rows run from the top down, so copying starts at the last one. Pitch may exceed
    // the width, so padding is left out.
    for (int row = size.y - 1; row >= 0; --row) {
        const std::uint8_t* start = slot->bitmap.buffer + row * slot->bitmap.pitch;
        bitmap.Coverage.insert(bitmap.Coverage.end(), start, start + size.x);
    }
    return bitmap;
}

}
