#include "engine/render/TexelCoverage.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {

std::atomic<std::uint64_t> s_LastId = 0;

}

TexelCoverage::TexelCoverage(const Color32* pixels, int width, int height) {
    if (width <= 0 || height <= 0 || width > 65535) return;
    m_Width = width;
    m_Height = height;
    m_Id = ++s_LastId;
    m_RowStarts.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        m_RowStarts.push_back(static_cast<std::uint32_t>(m_Runs.size()));
        const Color32* const row = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width;) {
            if (row[x].a == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x].a != 0)
                ++x;
            m_Runs.emplace_back(start, x);
        }
    }
    m_RowStarts.push_back(static_cast<std::uint32_t>(m_Runs.size()));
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
        for (std::uint32_t i = m_RowStarts[y]; i < m_RowStarts[y + 1]; ++i) {
            const Run run = widen(m_Runs[i].first, m_Runs[i].second);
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

}
