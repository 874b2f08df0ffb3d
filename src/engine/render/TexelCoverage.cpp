#include "engine/render/TexelCoverage.h"

#include <algorithm>
#include <atomic>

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
    // Adds a row's runs of the texels for which `keeps` holds.
    const auto addRuns = [width](Rows& rows, const Color32* row, auto keeps) {
        rows.Starts.push_back(static_cast<std::uint32_t>(rows.Runs.size()));
        for (int x = 0; x < width;) {
            if (!keeps(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && keeps(row[x]))
                ++x;
            rows.Runs.emplace_back(start, x);
        }
    };
    for (int y = 0; y < height; ++y) {
        const Color32* const row = pixels + static_cast<size_t>(y) * width;
        addRuns(m_Shown, row, [](Color32 texel) { return texel.a != 0; });
        addRuns(m_Opaque, row, [](Color32 texel) { return texel.a == 255; });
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

std::optional<TexelCoverage::Area> TexelCoverage::FindOpaqueArea(int bottom, int top, int left, int right) const {
    if (!IsKnown()) return {};
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, m_Width - 1);
    const int y0 = std::max(bottom, 0);
    const int y1 = std::min(top, m_Height - 1);
    if (x0 > x1 || y0 > y1) return {};
    // Row by row, how many opaque texels stand in each column up to that row; the largest rectangle under those
    // heights, found with a stack of rising heights, is the largest that ends at that row.
    const int count = x1 - x0 + 1;
    std::vector<int> heights(count, 0);
    std::vector<char> isOpaque(count);
    std::vector<int> rising;
    std::optional<Area> best;
    long long bestSize = 0;
    for (int y = y0; y <= y1; ++y) {
        std::ranges::fill(isOpaque, 0);
        for (std::uint32_t i = m_Opaque.Starts[y]; i < m_Opaque.Starts[y + 1]; ++i)
            for (int x = std::max<int>(m_Opaque.Runs[i].first, x0); x < std::min<int>(m_Opaque.Runs[i].second, x1 + 1);
                 ++x)
                isOpaque[x - x0] = 1;
        for (int i = 0; i < count; ++i)
            heights[i] = isOpaque[i] ? heights[i] + 1 : 0;
        rising.clear();
        for (int i = 0; i <= count; ++i) {
            const int height = i < count ? heights[i] : 0;
            while (!rising.empty() && heights[rising.back()] >= height) {
                const int tallest = heights[rising.back()];
                rising.pop_back();
                const int start = rising.empty() ? 0 : rising.back() + 1;
                const long long size = static_cast<long long>(tallest) * (i - start);
                if (size > bestSize) {
                    bestSize = size;
                    best = Area{x0 + start, y + 1 - tallest, x0 + i, y + 1};
                }
            }
            rising.push_back(i);
        }
    }
    return best;
}

}
