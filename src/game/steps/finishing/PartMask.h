#pragma once

#include "engine/core/Color32.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Kelto::Baking {

using Engine::Color32;

/// Where the photo of a treat shows some of its parts, from a photo of those parts alone taken the same way: rows of
/// texels from the bottom left, 1 where the parts show.
class PartMask {
public:
    /// How far a channel of a part's own picture may be from the photo's where the photo shows that part; only where
    /// the part is opaque, as its soft edge takes the colour of what lies behind it.
    static constexpr int SAME = 6;
    static constexpr uint8_t OPAQUE = 230;
    /// How far round a texel the parts must show for it to count: where another part's colour comes close to their
    /// own by chance, it does so in specks and lines.
    static constexpr int ROUND = 2;
    /// What of a soft edge counts as drawn.
    static constexpr uint8_t DRAWN = 26;

    /// Only where the photo shows the parts themselves, not where another part of the treat is drawn over them; kept
    /// where all round it shows them or, for `isWhole`, grown round what shows by their soft edge, so that the whole
    /// of each part counts. Empty when the two pictures differ in size.
    static std::vector<uint8_t> Find(std::span<const Color32> alone, std::span<const Color32> photo, int width,
                                     int height, bool isWhole);

private:
    /// Keeps a texel where all (or any) of those within ROUND of it along its row, or down its column, are kept;
    /// growing, only as far as the parts are drawn.
    static void Round(std::vector<uint8_t>& kept, std::span<const Color32> alone, int width, int height, bool isAll,
                      bool isDown);
};

}
