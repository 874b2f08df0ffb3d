#pragma once

#include "engine/core/Color32.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

/// Where a picture has texels that are not fully see-through, and where it has fully opaque ones, row by row. A
/// sprite drawn from a page of an atlas is mostly clear around its shape, and the software renderer fills every pixel
/// of a quad whatever it shows: knowing where nothing shows lets the painter leave those parts out, and knowing where
/// all is opaque lets it draw them without blending, and leave out what lies behind them.
class TexelCoverage {
public:
    /// The texels from the first to the one past the last, along a row.
    using Run = std::pair<int, int>;
    /// Texels from `Left` and `Bottom`, included, to `Right` and `Top`, left out.
    struct Area {
        int Left = 0, Bottom = 0, Right = 0, Top = 0;
        bool operator==(const Area&) const = default;
    };

    /// Knows nothing: everything may show, and nothing is known to be opaque.
    TexelCoverage() = default;
    /// Reads the alpha of `width` by `height` pixels, row by row from the bottom.
    TexelCoverage(const Color32* pixels, int width, int height);
    /// A picture opaque throughout, without reading it.
    static TexelCoverage MakeOpaque(int width, int height);

    bool IsKnown() const { return m_Width > 0; }
    /// Tells one picture's coverage from any other's, for keeping what was worked out from it.
    std::uint64_t GetId() const { return m_Id; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    /// The runs of texels that show within the rows from `bottom` to `top` and the columns from `left` to `right`, all
    /// included and each run widened by `margin` on both sides, merged where they touch and cut to those columns.
    /// Rows and columns outside the picture stand for its nearest edge, as a clamped lookup reads them.
    std::vector<Run> GetShownRuns(int bottom, int top, int left, int right, int margin) const;
    /// The runs of columns from `left` to `right` at which a lookup that reaches `margin` texels each way, from any
    /// row from `bottom` to `top`, reads opaque texels alone; rows and columns outside stand for the nearest edge.
    std::vector<Run> GetOpaqueRuns(int bottom, int top, int left, int right, int margin) const;
    /// A rectangle of opaque texels within the columns from `left` to `right` and the rows from `bottom` to `top`, all
    /// included; nothing when none is opaque. Over a few texels each way the largest; over more, found in time for a
    /// frame, one nearly as large, and nothing when no opaque part is 15 texels each way.
    std::optional<Area> FindOpaqueArea(int bottom, int top, int left, int right) const;

private:
    /// The runs of one kind of texel, row by row.
    struct Rows {
        /// Where each row's runs begin in `Runs`, and one past the last row's.
        std::vector<std::uint32_t> Starts;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> Runs;
    };

    TexelCoverage(int width, int height);
    /// Whether row `y` is opaque from `left` to `right`, left out.
    bool IsRowOpaque(int y, int left, int right) const;
    /// The largest rectangle of opaque texels, as `FindOpaqueArea`, looked for texel by texel within the picture.
    std::optional<Area> FindOpaqueTexels(int y0, int y1, int x0, int x1) const;

    int m_Width = 0;
    int m_Height = 0;
    std::uint64_t m_Id = 0;
    Rows m_Shown;
    Rows m_Opaque;
};

}
