#pragma once

#include <cstdint>
#include <vector>

namespace Kelto::Baking {

/// What bites leave of the edible decorations on a treat that can no longer stay: a decoration goes whole once most
/// of it is eaten, or once more than a third of what held it up under its foot is, as a strawberry on a cake bitten
/// just under it, or a sugar figure on a thin ledge of the cake's top. It works on the grid of texels of the bite
/// canvas over the photo of the treat, from the bottom left, row by row.
class DecorationLeftovers {
public:
    struct Shape {
        int Width = 0, Height = 0;
        /// Where the photo shows the treat, its decorations included.
        std::vector<uint8_t> Drawn;
        /// Where it shows a decoration; decorations that touch go as one, on one piece of the treat, unless they are
        /// told apart.
        std::vector<uint8_t> Decorations;
        /// Where the treat lies behind a decoration, so that it shows once the decoration is gone.
        std::vector<uint8_t> Behind;
        /// Where the treat stands in what holds it, as the paper cups of cupcakes: a decoration rests on what lies over
        /// them, not on the cup or on the cupcake drawn in front of it under the cup. Empty when none.
        std::vector<uint8_t> Floor;
        /// Which piece of the treat each decoration was laid on, numbered from 1, as each cupcake of a tin: decorations
        /// that touch but lie on two pieces go apart, as a heap of fruit on a cupcake at the back reaching down over
        /// the fruit on the one in front. 0 where it is not known; empty when no piece is known.
        std::vector<uint8_t> PieceOf;
        /// Which decoration each texel shows, numbered from 1, where each was photographed alone, as the fruit laid
        /// on the doughnuts of a tray: decorations that touch go apart, each with the bite into it. 0 where it is not
        /// known; empty when the decorations are not told apart.
        std::vector<uint8_t> Which;
        float TexelHeight = 1;
        /// How wide each texel is, in world units; as high as it is wide when not given.
        float TexelWidth = 0;
        /// Whether the treat lies flat and is seen from above, as a tart: a decoration lies on the treat behind it,
        /// not on what is drawn under its foot, and goes only once most of it is eaten.
        bool IsFlat = false;
        /// Whether the decorations are pressed onto the face of the treat, as onto a fruit pop: a decoration rests on
        /// the face behind it, and goes whole once a bite, or what goes with it, cuts into it.
        bool IsOnFace = false;
    };

    /// How wide, in world units, what the photo shows of a decoration must be somewhere to stay once the one drawn
    /// over it goes: the crescent of a strawberry showing beside the blueberries laid over most of it is narrower,
    /// and the rest of it, hidden behind them, was never photographed.
    static constexpr float SLIVER = 16;

    /// How high, in world units, the gap that a bite left right under what is left of a decoration must be, and how
    /// wide along it, for the decoration to jut over the bite: lower than that is the bite's soft rim, narrower a wisp
    /// of the decoration's own soft edge.
    static constexpr float JUT_GAP = 8;
    static constexpr float JUT_WIDTH = 4;

    explicit DecorationLeftovers(Shape shape);

    const Shape& GetShape() const { return m_Shape; }

    /// The texels of decorations that must go, given those already gone; a decoration's foot stands on what lies as
    /// high as a bite under it. A decoration that a finger bit into, where `bitten` marks a texel of it, goes whole
    /// with the bite: a child that taps the cherry eats the cherry.
    std::vector<uint8_t> FindWhatGoes(const std::vector<uint8_t>& gone, float biteHeight,
                                      const std::vector<uint8_t>& bitten = {}) const;

    /// Every texel of each decoration that `texels` marks some of.
    std::vector<uint8_t> FindWholeOf(const std::vector<uint8_t>& texels) const;

private:
    /// Whether what is left of a decoration hangs over what a bite took right under it, along more than a wisp.
    bool JutsOverABite(size_t number, const std::vector<uint8_t>& isGone) const;
    /// Whether nowhere a round a sliver across lies wholly on what is left of a decoration.
    bool IsSliver(size_t number, const std::vector<uint8_t>& isGone) const;
    /// Whether what is gone of a decoration reaches into it farther than a wisp of its soft edge: a bite cut into it,
    /// where it only grazed its outline.
    bool IsCutInto(size_t number, const std::vector<uint8_t>& isGone) const;

    struct Decoration {
        std::vector<size_t> Texels;
        /// The lowest texel of the decoration in each column that it spans, as (column, row).
        std::vector<std::pair<int, int>> Foot;
    };

    Shape m_Shape;
    std::vector<Decoration> m_Decorations;
    /// Which decoration each texel shows, or -1.
    std::vector<int> m_DecorationOf;
};

}
