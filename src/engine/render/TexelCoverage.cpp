#include "engine/render/TexelCoverage.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine {

namespace {

std::atomic<std::uint64_t> s_LastId = 0;

/// The columns in both lists of runs, each sorted and apart.
std::vector<TexelCoverage::Run> Intersect(const std::vector<TexelCoverage::Run>& a,
                                          const std::vector<TexelCoverage::Run>& b) {
    std::vector<TexelCoverage::Run> both;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const int start = std::max(a[i].first, b[j].first);
        const int end = std::min(a[i].second, b[j].second);
        if (start < end) both.emplace_back(start, end);
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return both;
}

}

TexelCoverage::TexelCoverage(int width, int height) {
    if (width <= 0 || height <= 0 || width > 65535) return;
    m_Width = width;
    m_Height = height;
    m_Id = ++s_LastId;
    m_Shown.Starts.reserve(static_cast<size_t>(height) + 1);
    m_Opaque.Starts.reserve(static_cast<size_t>(height) + 1);
}

TexelCoverage::TexelCoverage(const Color32* pixels, int width, int height) : TexelCoverage(width, height) {
    if (!IsKnown()) return;
    // The alpha bytes of two texels read as one word, whatever order the machine keeps a word's bytes in.
    const std::uint64_t alphas = [] {
        const Color32 pair[2] = {{0, 0, 0, 255}, {0, 0, 0, 255}};
        std::uint64_t word = 0;
        std::memcpy(&word, pair, sizeof word);
        return word;
    }();
    const auto isClear = [&](const Color32* texels) {
        std::uint64_t words[4];
        std::memcpy(words, texels, sizeof words);
        return ((words[0] | words[1] | words[2] | words[3]) & alphas) == 0;
    };
    // One walk along each row: the clear texels around a sprite's shape, or on a page of glyphs, eight at a time,
    // and in each run of texels that show, the runs of opaque ones.
    for (int y = 0; y < height; ++y) {
        const Color32* const row = pixels + static_cast<size_t>(y) * width;
        m_Shown.Starts.push_back(static_cast<std::uint32_t>(m_Shown.Runs.size()));
        m_Opaque.Starts.push_back(static_cast<std::uint32_t>(m_Opaque.Runs.size()));
        for (int x = 0; x < width;) {
            if (x + 8 <= width && isClear(row + x)) {
                x += 8;
                continue;
            }
            if (row[x].a == 0) {
                ++x;
                continue;
            }
            const int start = x;
            int opaqueStart = -1;
            for (; x < width && row[x].a != 0; ++x)
                if (row[x].a == 255) {
                    if (opaqueStart < 0) opaqueStart = x;
                } else if (opaqueStart >= 0) {
                    m_Opaque.Runs.emplace_back(std::exchange(opaqueStart, -1), x);
                }
            if (opaqueStart >= 0) m_Opaque.Runs.emplace_back(opaqueStart, x);
            m_Shown.Runs.emplace_back(start, x);
        }
    }
    m_Shown.Starts.push_back(static_cast<std::uint32_t>(m_Shown.Runs.size()));
    m_Opaque.Starts.push_back(static_cast<std::uint32_t>(m_Opaque.Runs.size()));
}

TexelCoverage TexelCoverage::MakeOpaque(int width, int height) {
    TexelCoverage coverage(width, height);
    if (!coverage.IsKnown()) return coverage;
    for (Rows* rows : {&coverage.m_Shown, &coverage.m_Opaque}) {
        for (int y = 0; y <= height; ++y)
            rows->Starts.push_back(static_cast<std::uint32_t>(y));
        rows->Runs.assign(height, {0, width});
    }
    return coverage;
}

std::vector<TexelCoverage::Run> TexelCoverage::GetShownRuns(int bottom, int top, int left, int right,
                                                            int margin) const {
    if (!IsKnown()) return {{left, right + 1}};
    std::vector<Run> runs;
    const int first = std::clamp(bottom - margin, 0, m_Height - 1);
    const int last = std::clamp(top + margin, 0, m_Height - 1);
    // A column outside reads the edge's texel: a run that reaches the edge reaches every column past it.
    const auto widen = [&](int start, int end) {
        return Run{start == 0 ? std::min(left, 0) - margin : start - margin,
                   end == m_Width ? std::max(right + 1, m_Width) + margin : end + margin};
    };
    for (int y = first; y <= last; ++y)
        for (std::uint32_t i = m_Shown.Starts[y]; i < m_Shown.Starts[y + 1]; ++i) {
            const Run run = widen(m_Shown.Runs[i].first, m_Shown.Runs[i].second);
            if (run.second > left && run.first <= right)
                runs.emplace_back(std::max(run.first, left), std::min(run.second, right + 1));
        }
    // Rows past the top or the bottom read the edge row, which the clamped range above includes.
    std::ranges::sort(runs);
    std::vector<Run> merged;
    for (const Run& run : runs) {
        if (!merged.empty() && run.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    return merged;
}

std::vector<TexelCoverage::Run> TexelCoverage::GetOpaqueRuns(int bottom, int top, int left, int right,
                                                             int margin) const {
    if (!IsKnown() || left > right) return {};
    const int first = std::clamp(bottom - margin, 0, m_Height - 1);
    const int last = std::clamp(top + margin, 0, m_Height - 1);
    const auto rowRuns = [&](int y) {
        std::vector<Run> runs;
        for (std::uint32_t i = m_Opaque.Starts[y]; i < m_Opaque.Starts[y + 1]; ++i)
            runs.emplace_back(m_Opaque.Runs[i].first, m_Opaque.Runs[i].second);
        return runs;
    };
    std::vector<Run> runs = rowRuns(first);
    for (int y = first + 1; y <= last && !runs.empty(); ++y)
        runs = Intersect(runs, rowRuns(y));
    // A lookup reaches past a run's end into what is not opaque, save at the picture's edge, past which it reads the
    // edge's texel again.
    std::vector<Run> opaque;
    for (const auto& [start, end] : runs) {
        const int from = std::max(start == 0 ? left : start + margin, left);
        const int to = std::min(end == m_Width ? right : end - 1 - margin, right);
        if (from <= to) opaque.emplace_back(from, to + 1);
    }
    return opaque;
}

namespace {

/// Column heights, under which the largest rectangle is found with a stack of rising heights.
struct Histogram {
    std::vector<int> Heights;
    std::vector<int> Rising;

    /// Calls `found(start, end, height)`, with the columns from `start` to `end` (left out), for each rectangle that
    /// is as tall as the heights of its columns allow and as wide as its height allows.
    template <typename Found>
    void FindRectangles(Found found) {
        Rising.clear();
        const int count = static_cast<int>(Heights.size());
        for (int i = 0; i <= count; ++i) {
            const int height = i < count ? Heights[i] : 0;
            while (!Rising.empty() && Heights[Rising.back()] >= height) {
                const int tallest = Heights[Rising.back()];
                Rising.pop_back();
                found(Rising.empty() ? 0 : Rising.back() + 1, i, tallest);
            }
            Rising.push_back(i);
        }
    }
};

}

bool TexelCoverage::IsRowOpaque(int y, int left, int right) const {
    for (std::uint32_t i = m_Opaque.Starts[y]; i < m_Opaque.Starts[y + 1]; ++i)
        if (m_Opaque.Runs[i].first <= left && m_Opaque.Runs[i].second >= right) return true;
    return false;
}

std::optional<TexelCoverage::Area> TexelCoverage::FindOpaqueArea(int bottom, int top, int left, int right) const {
    if (!IsKnown()) return {};
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, m_Width - 1);
    const int y0 = std::max(bottom, 0);
    const int y1 = std::min(top, m_Height - 1);
    if (x0 > x1 || y0 > y1) return {};
    const int columns = x1 - x0 + 1;
    const int rows = y1 - y0 + 1;
    // Texel by texel, a whole screen's background takes longer than a frame has: a large area is looked for in
    // blocks of texels first, which leaves out what lies beside the blocks, and is then grown texel by texel while
    // its sides stay opaque.
    constexpr int BLOCK = 8;
    constexpr int LEAST_BLOCKS = 4;
    if (columns < BLOCK * LEAST_BLOCKS || rows < BLOCK * LEAST_BLOCKS) return FindOpaqueTexels(y0, y1, x0, x1);
    const int blockColumns = columns / BLOCK;
    const int blockRows = rows / BLOCK;
    Histogram histogram;
    histogram.Heights.assign(blockColumns, 0);
    std::vector<int> opaqueRows(blockColumns);
    std::optional<Area> best;
    long long bestSize = 0;
    for (int blockRow = 0; blockRow < blockRows; ++blockRow) {
        // A block is opaque where every one of its rows has it within one run.
        std::ranges::fill(opaqueRows, 0);
        for (int y = y0 + blockRow * BLOCK; y < y0 + (blockRow + 1) * BLOCK; ++y)
            for (std::uint32_t i = m_Opaque.Starts[y]; i < m_Opaque.Starts[y + 1]; ++i) {
                const int first = std::max((m_Opaque.Runs[i].first - x0 + BLOCK - 1) / BLOCK, 0);
                const int last = std::min((m_Opaque.Runs[i].second - x0) / BLOCK, blockColumns);
                for (int column = first; column < last; ++column)
                    ++opaqueRows[column];
            }
        for (int column = 0; column < blockColumns; ++column)
            histogram.Heights[column] = opaqueRows[column] == BLOCK ? histogram.Heights[column] + 1 : 0;
        histogram.FindRectangles([&](int start, int end, int height) {
            const long long size = static_cast<long long>(height) * (end - start);
            if (size <= bestSize) return;
            bestSize = size;
            best = Area{x0 + start * BLOCK, y0 + (blockRow + 1 - height) * BLOCK, x0 + end * BLOCK,
                        y0 + (blockRow + 1) * BLOCK};
        });
    }
    // Any opaque rectangle 15 texels each way holds a whole block; a thinner one hides too little to look for.
    if (!best) return {};
    // Each side moves out while the texels past it are all opaque; a block's worth at most, or it would have grown.
    Area& area = *best;
    const auto isColumnOpaque = [&](int x) {
        for (int y = area.Bottom; y < area.Top; ++y)
            if (!IsRowOpaque(y, x, x + 1)) return false;
        return true;
    };
    for (bool grows = true; grows;) {
        grows = false;
        const auto grow = [&](bool can, int& side, int by) {
            if (!can) return;
            side += by;
            grows = true;
        };
        grow(area.Left > x0 && isColumnOpaque(area.Left - 1), area.Left, -1);
        grow(area.Right <= x1 && isColumnOpaque(area.Right), area.Right, 1);
        grow(area.Bottom > y0 && IsRowOpaque(area.Bottom - 1, area.Left, area.Right), area.Bottom, -1);
        grow(area.Top <= y1 && IsRowOpaque(area.Top, area.Left, area.Right), area.Top, 1);
    }
    return best;
}

std::optional<TexelCoverage::Area> TexelCoverage::FindOpaqueTexels(int y0, int y1, int x0, int x1) const {
    // Row by row, how many opaque texels stand in each column up to that row; the largest rectangle under those
    // heights is the largest that ends at that row.
    const int count = x1 - x0 + 1;
    Histogram histogram;
    histogram.Heights.assign(count, 0);
    std::vector<char> isOpaque(count);
    std::optional<Area> best;
    long long bestSize = 0;
    for (int y = y0; y <= y1; ++y) {
        std::ranges::fill(isOpaque, 0);
        for (std::uint32_t i = m_Opaque.Starts[y]; i < m_Opaque.Starts[y + 1]; ++i)
            for (int x = std::max<int>(m_Opaque.Runs[i].first, x0); x < std::min<int>(m_Opaque.Runs[i].second, x1 + 1);
                 ++x)
                isOpaque[x - x0] = 1;
        for (int i = 0; i < count; ++i)
            histogram.Heights[i] = isOpaque[i] ? histogram.Heights[i] + 1 : 0;
        histogram.FindRectangles([&](int start, int end, int height) {
            const long long size = static_cast<long long>(height) * (end - start);
            if (size <= bestSize) return;
            bestSize = size;
            best = Area{x0 + start, y + 1 - height, x0 + end, y + 1};
        });
    }
    return best;
}

}
