#pragma once

#include "engine/core/Color32.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

/// Where a picture has texels that are not fully see-through, row by row. A sprite drawn from a page of an atlas is
/// mostly clear around its shape, and the software renderer fills every pixel of a quad whatever it shows: knowing
/// where nothing shows lets the painter leave those parts out.
class TexelCoverage {
public:
    /// The texels from the first to the one past the last, along a row.
    using Run = std::pair<int, int>;

    /// Knows nothing: everything may show.
    TexelCoverage() = default;
    /// Reads the alpha of `width` by `height` pixels, row by row from the bottom.
    TexelCoverage(const Color32* pixels, int width, int height);

    bool IsKnown() const { return m_Width > 0; }
    /// Tells one picture's coverage from any other's, for keeping what was worked out from it.
    std::uint64_t GetId() const { return m_Id; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    /// The runs of texels that show within the rows from `bottom` to `top` and the columns from `left` to `right`, all
    /// included and each run widened by `margin` on both sides, merged where they touch and cut to those columns.
    /// Rows and columns outside the picture stand for its nearest edge, as a clamped lookup reads them.
    std::vector<Run> GetShownRuns(int bottom, int top, int left, int right, int margin) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::uint64_t m_Id = 0;
    /// Where each row's runs begin in `m_Runs`, and one past the last row's.
    std::vector<std::uint32_t> m_RowStarts;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_Runs;
};

}
