#include "game/steps/finishing/PartMask.h"

#include <cstdlib>

namespace Kelto::Baking {

std::vector<uint8_t> PartMask::Find(std::span<const Color32> alone, std::span<const Color32> photo, int width,
                                    int height, bool isWhole) {
    const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    if (alone.size() != count || photo.size() != count) return {};
    const auto near = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= SAME; };
    std::vector<uint8_t> kept(count);
    for (size_t index = 0; index < count; ++index) {
        const Color32 part = alone[index], drawn = photo[index];
        kept[index] = part.a > OPAQUE && near(part.r, drawn.r) && near(part.g, drawn.g) && near(part.b, drawn.b) &&
                      near(part.a, drawn.a);
    }
    Round(kept, alone, width, height, !isWhole, false);
    Round(kept, alone, width, height, !isWhole, true);
    return kept;
}

void PartMask::Round(std::vector<uint8_t>& kept, std::span<const Color32> alone, int width, int height, bool isAll,
                     bool isDown) {
    // A running count of the kept texels over the window round each, which reaches past an edge to nothing kept.
    constexpr int WINDOW = 2 * ROUND + 1;
    std::vector<uint8_t> result(kept.size());
    const auto decide = [&](size_t index, int shown) {
        const bool found = isAll ? shown == WINDOW : shown > 0;
        result[index] = isAll ? found : found && alone[index].a > DRAWN;
    };
    const size_t stride = static_cast<size_t>(width);
    if (!isDown) {
        for (int row = 0; row < height; ++row) {
            const uint8_t* line = kept.data() + static_cast<size_t>(row) * stride;
            int shown = 0;
            for (int at = 0; at <= ROUND && at < width; ++at)
                shown += line[at];
            for (int at = 0; at < width; ++at) {
                decide(static_cast<size_t>(row) * stride + at, shown);
                if (at + ROUND + 1 < width) shown += line[at + ROUND + 1];
                if (at - ROUND >= 0) shown -= line[at - ROUND];
            }
        }
    } else {
        // Row by row, with a count for each column, so that the texels are read in the order they lie.
        std::vector<int> shown(stride);
        for (int row = 0; row <= ROUND && row < height; ++row)
            for (size_t column = 0; column < stride; ++column)
                shown[column] += kept[static_cast<size_t>(row) * stride + column];
        for (int row = 0; row < height; ++row) {
            for (size_t column = 0; column < stride; ++column)
                decide(static_cast<size_t>(row) * stride + column, shown[column]);
            if (row + ROUND + 1 < height)
                for (size_t column = 0; column < stride; ++column)
                    shown[column] += kept[static_cast<size_t>(row + ROUND + 1) * stride + column];
            if (row - ROUND >= 0)
                for (size_t column = 0; column < stride; ++column)
                    shown[column] -= kept[static_cast<size_t>(row - ROUND) * stride + column];
        }
    }
    kept = std::move(result);
}

}
