/*
 * Builds a mask by comparing two pictures texel by texel, then cleaning up the result. Find marks
 * the texels where both agree, and Round runs over them twice, along the rows and then down the
 * columns. The same flag, the opposite of isWhole, makes both passes either shrink the mask or
 * grow it.
 */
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
        // With SAME at 6, a red of 100 matches 106 but not 107.
        kept[index] = part.a > OPAQUE && near(part.r, drawn.r) && near(part.g, drawn.g) && near(part.b, drawn.b) &&
                      near(part.a, drawn.a);
    }
    // Each pass looks along one line only; together, when shrinking, they demand a full block of 5
    // by 5 texels.
    Round(kept, alone, width, height, !isWhole, false);
    Round(kept, alone, width, height, !isWhole, true);
    return kept;
}

void PartMask::Round(std::vector<uint8_t>& kept, std::span<const Color32> alone, int width, int height, bool isAll,
                     bool isDown) {
    // A running count of the kept texels over the window round each, which reaches past an edge to nothing kept.
    constexpr int WINDOW = 2 * ROUND + 1;
    const size_t stride = static_cast<size_t>(width);
    // Written apart from kept, since the running counts still read old values behind the current
    // texel.
    std::vector<uint8_t> result(kept.size());
    // The count of each texel of a row, along it or down its column, becomes whether it is kept.
    const auto decide = [&](const int* shown, size_t start) {
        uint8_t* out = result.data() + start;
        if (isAll) {
            // Beyond an edge nothing is counted, so shrinking also clears the outer two texels. In
            // a row 1 1 1 1 1 1 0 the counts are 3 4 5 5 4 3 2, and only the two fives stay.
            for (size_t column = 0; column < stride; ++column)
                out[column] = shown[column] == WINDOW;
        } else {
            const Color32* picture = alone.data() + start;
            for (size_t column = 0; column < stride; ++column)
                out[column] = shown[column] > 0 && picture[column].a > DRAWN;
        }
    };
    if (!isDown) {
        std::vector<int> shown(stride);
        for (int row = 0; row < height; ++row) {
            const uint8_t* line = kept.data() + static_cast<size_t>(row) * stride;
            int count = 0;
            for (int at = 0; at <= ROUND && at < width; ++at)
                count += line[at];
            for (int at = 0; at < width; ++at) {
                shown[static_cast<size_t>(at)] = count;
                // Moves the window on by one: from texel 4 to 5, texel 7 enters and texel 2
                // leaves.
                if (at + ROUND + 1 < width) count += line[at + ROUND + 1];
                if (at - ROUND >= 0) count -= line[at - ROUND];
            }
            decide(shown.data(), static_cast<size_t>(row) * stride);
        }
    } else {
        // Row by row, with a count for each column, so that the texels are read in the order they lie.
        std::vector<int> shown(stride);
        const auto add = [&](int row, int sign) {
            const uint8_t* line = kept.data() + static_cast<size_t>(row) * stride;
            for (size_t column = 0; column < stride; ++column)
                shown[column] += sign * line[column];
        };
        for (int row = 0; row <= ROUND && row < height; ++row)
            add(row, 1);
        for (int row = 0; row < height; ++row) {
            // Decided before the window moves, while the counts still cover the rows round this
            // one.
            decide(shown.data(), static_cast<size_t>(row) * stride);
            if (row + ROUND + 1 < height) add(row + ROUND + 1, 1);
            if (row - ROUND >= 0) add(row - ROUND, -1);
        }
    }
    kept = std::move(result);
}

}
