#pragma once

#include "engine/text/RichText.h"

namespace Engine {

class FontFace;

/// A text shaped, broken into lines and placed, with y pointing up. It needs no graphics device; `TextGeometry`
/// makes something to draw from it. Character indices count the source's characters (not bytes), tags included.
class TextLayout {
public:
    /// Lines are as high in every font, so that swapping the font moves nothing. Both are in ems.
    static constexpr float LINE_HEIGHT = 1.25f;
    static constexpr float ASCENT = 1;

    struct Glyph {
        const FontFace* Face = nullptr;
        unsigned Id = 0;
        /// The face has no bold form of its own.
        bool IsThickened = false;
        RichText::Character Source;
        /// On the baseline.
        Vector2 Position{0};
        float Advance = 0;
        float Size = 0;
        int LineIndex = 0;

        /// Its share of the line: as wide as its advance and as high as a line of its size.
        Rect GetCell() const;
    };

    struct Line {
        int FirstCharacter = 0;
        Rect Area;
        float Baseline = 0;
    };

    TextLayout() = default;
    TextLayout(std::string_view text, const TextSettings& settings);

    /// In reading order, spaces included.
    const std::vector<Glyph>& GetGlyphs() const { return m_Glyphs; }
    const std::vector<Line>& GetLines() const { return m_Lines; }
    /// Around the lines, by advances and line heights, not by ink. An empty text has no size.
    const Rect& GetBounds() const { return m_Bounds; }
    /// The size used, which best fit may have chosen.
    float GetSize() const { return m_Size; }

    /// The ids of the <link> tags, in order.
    const std::vector<std::string>& GetLinks() const { return m_Links; }
    /// An index into `GetLinks`, or -1.
    int FindLinkAt(Vector2 point) const;

private:
    /// A line as a range of glyphs.
    struct Span {
        size_t First = 0;
        size_t End = 0;
        float Width = 0;
        /// Of its largest glyph.
        float Size = 0;
        bool SplitsWord = false;
    };

    void Shape(const RichText& text, const Font& font);
    std::vector<Span> BreakLines(const TextSettings& settings, float size) const;
    float FindBestSize(const TextSettings& settings) const;
    static Vector2 Measure(const std::vector<Span>& spans, float lineSpacing);
    void Place(const std::vector<Span>& spans, const TextSettings& settings, int sourceLength);

    /// Until they are placed, their positions and advances are for a text of size 1.
    std::vector<Glyph> m_Glyphs;
    std::vector<Line> m_Lines;
    std::vector<std::string> m_Links;
    Rect m_Bounds;
    float m_Size = 0;
};

}
