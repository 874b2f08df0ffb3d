#include "game/steps/finishing/DecorationLeftovers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Kelto::Baking {

namespace {

/// A treat's picture drawn in letters, top row first, each a texel 8 units square: '#' is the treat left, 'o' the treat
/// eaten, 'D' a decoration left that stays, 'd' one left that must go, 'x' a decoration eaten, 'H' the paper cup that
/// the treat stands in, '.' blank photo.
struct Case {
    const char* Name;
    std::vector<std::string> Rows;
    /// Whether the treat lies flat and is seen from above, as a tart.
    bool IsFlat = false;
    /// Whether the decorations are pressed onto the treat's face, as onto a pop.
    bool IsOnFace = false;
};

/// A bite 128 units high, sixteen texels.
constexpr float BITE = 128;

std::vector<std::string> Stack(std::initializer_list<std::pair<int, std::string>> parts) {
    std::vector<std::string> rows;
    for (const auto& [count, row] : parts)
        rows.insert(rows.end(), count, row);
    return rows;
}

/// Decorations drawn in digits, each numbered as it was photographed alone, over a treat, '#': the finger bit into the
/// first at '@'; 'o' is the treat eaten, 'x' the first decoration eaten.
struct ToldApart {
    DecorationLeftovers::Shape Shape;
    std::vector<uint8_t> Bitten;
    std::vector<uint8_t> Gone;
};

ToldApart DrawToldApart(const std::vector<std::string>& rows) {
    ToldApart drawn;
    DecorationLeftovers::Shape& shape = drawn.Shape;
    shape.Width = static_cast<int>(rows.front().size());
    shape.Height = static_cast<int>(rows.size());
    shape.TexelHeight = 8;
    const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
    shape.Drawn.resize(count);
    shape.Decorations.resize(count);
    shape.Which.resize(count);
    drawn.Bitten.resize(count);
    drawn.Gone.resize(count);
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            const char letter = rows[shape.Height - 1 - y][x];
            const size_t index = static_cast<size_t>(y) * shape.Width + x;
            shape.Drawn[index] = letter != '.';
            shape.Decorations[index] = letter == '@' || letter == 'x' || (letter >= '1' && letter <= '9');
            shape.Which[index] = letter == '@' || letter == 'x' ? 1 : shape.Decorations[index] ? letter - '0' : 0;
            drawn.Bitten[index] = letter == '@';
            drawn.Gone[index] = letter == 'o' || letter == 'x';
        }
    return drawn;
}

/// What goes of the decorations, with what is eaten gone, drawn top row first, 'x' where a texel goes.
std::string FindWhatGoesOf(const DecorationLeftovers::Shape& shape, const std::vector<uint8_t>& bitten,
                           const std::vector<uint8_t>& gone = {}) {
    const std::vector<uint8_t> found = DecorationLeftovers(shape).FindWhatGoes(
        gone.empty() ? std::vector<uint8_t>(shape.Drawn.size()) : gone, BITE, bitten);
    std::string out;
    for (int y = shape.Height - 1; y >= 0; --y)
        for (int x = 0; x < shape.Width; ++x)
            out += found[static_cast<size_t>(y) * shape.Width + x] ? 'x' : '.';
    return out;
}

/// The texels drawn in these letters, top row first, 'x' where they are.
std::string Mark(const std::vector<std::string>& rows, std::string_view letters) {
    std::string out;
    for (const std::string& row : rows)
        for (const char letter : row)
            out += letters.find(letter) != std::string_view::npos ? 'x' : '.';
    return out;
}

}

TEST(DecorationLeftoversTest, ADecorationGoesWholeOnceMostOfItOrOfWhatHoldsItUpIsEaten) {
    const std::vector<Case> cases{
        {"a fruit on a thin ledge of the cake over a bite goes",
         Stack({{4, "...dddd..."}, {2, "##########"}, {10, "oooooooooo"}, {4, "##########"}})},
        {"a fruit on the cake stays while the bites are beside it", Stack({{4, "...DDDD..."}, {16, "#######ooo"}})},
        {"what is left of a fruit bitten more than half goes",
         Stack({{1, "...dddd..."}, {3, "...xxxx..."}, {16, "##########"}})},
        {"a fruit bitten less than half stays", Stack({{3, "...DDDD..."}, {1, "...xxxx..."}, {16, "##########"}})},
        {"a fruit that reaches out over nothing stands as it was drawn",
         Stack({{4, "DDDD......"}, {16, "....######"}})},
        {"a fruit on a cupcake stays while the cupcake drawn in front of its cup is eaten",
         Stack({{4, "...DDDD..."}, {4, "##########"}, {6, "HHHHHHHHHH"}, {6, "oooooooooo"}})},
        {"a fruit on a cupcake goes once the frosting over its cup is eaten",
         Stack({{4, "...dddd..."}, {2, "##########"}, {2, "oooooooooo"}, {6, "HHHHHHHHHH"}, {6, "##########"}})},
        {"lying flat, a fruit on a tart stays while a bite takes the tart drawn under it",
         Stack({{4, "...DDDD..."}, {2, "##########"}, {10, "oooooooooo"}, {4, "##########"}}), true},
        {"lying flat, a fruit on a tart stays beside a bite that took the cream just under its foot",
         Stack({{4, "...DDDD..."}, {6, "..oooooo##"}, {10, "##########"}}), true},
        {"lying flat, what is left of a fruit bitten more than half goes",
         Stack({{1, "...dddd..."}, {3, "...xxxx..."}, {16, "##########"}}), true},
        // Pressed onto a pop's face: a bite at its side that cut into it took the face behind it there.
        {"on a pop's face, a fruit that a bite beside it cut into goes whole",
         Stack({{4, "##########"}, {1, "##dddddd##"}, {3, "ooxxdddd##"}, {1, "##dddddd##"}, {12, "##########"}}), false,
         true},
        {"on a pop's face, a fruit whose outline alone a bite beside it grazed stays",
         Stack({{4, "##########"}, {1, "##DDDDDD##"}, {3, "oxDDDDDD##"}, {1, "##DDDDDD##"}, {12, "##########"}}), false,
         true},
    };
    for (const Case& row : cases) {
        DecorationLeftovers::Shape shape;
        shape.Width = static_cast<int>(row.Rows.front().size());
        shape.Height = static_cast<int>(row.Rows.size());
        shape.TexelHeight = 8;
        shape.IsFlat = row.IsFlat;
        shape.IsOnFace = row.IsOnFace;
        const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
        shape.Drawn.resize(count);
        shape.Decorations.resize(count);
        shape.Floor.resize(count);
        std::vector<uint8_t> gone(count);
        std::string expected;
        for (int y = shape.Height - 1; y >= 0; --y)
            for (int x = 0; x < shape.Width; ++x) {
                const char letter = row.Rows[shape.Height - 1 - y][x];
                expected += letter == 'd' ? 'x' : '.';
            }
        for (int y = 0; y < shape.Height; ++y)
            for (int x = 0; x < shape.Width; ++x) {
                const char letter = row.Rows[shape.Height - 1 - y][x];
                const size_t index = static_cast<size_t>(y) * shape.Width + x;
                shape.Drawn[index] = letter != '.';
                shape.Decorations[index] = letter == 'D' || letter == 'd' || letter == 'x';
                shape.Floor[index] = letter == 'H';
                gone[index] = letter == 'o' || letter == 'x';
            }
        const std::vector<uint8_t> goes = DecorationLeftovers(shape).FindWhatGoes(gone, BITE);
        std::string found;
        for (int y = shape.Height - 1; y >= 0; --y)
            for (int x = 0; x < shape.Width; ++x)
                found += goes[static_cast<size_t>(y) * shape.Width + x] ? 'x' : '.';
        EXPECT_EQ(found, expected) << row.Name;
    }
}

TEST(DecorationLeftoversTest, ATapOnOneOfTwoDecorationsThatTouchEatsThatOneAloneWhereTheyAreToldApart) {
    // Cherries, '1', and a macaron, '2', laid touching on a doughnut, '#'; the finger bit into the cherries at '@'.
    const std::vector<std::string> rows =
        Stack({{3, "..222222.."}, {3, "1112222..."}, {1, "1@11222..."}, {2, "1111......"}, {10, "##########"}});
    ToldApart drawn = DrawToldApart(rows);
    EXPECT_EQ(FindWhatGoesOf(drawn.Shape, drawn.Bitten), Mark(rows, "1@")) << "the macaron went with the cherries";
    // Not told apart, the two go as one.
    drawn.Shape.Which.clear();
    EXPECT_EQ(FindWhatGoesOf(drawn.Shape, drawn.Bitten), Mark(rows, "1@2"));
    // Cherries whose stems and leaf show apart from them at this grid, '1', beside a strawberry, '2': the finger on a
    // cherry eats the stems and the leaf too.
    const std::vector<std::string> stems =
        Stack({{2, "....11...."}, {1, ".1....1..2"}, {2, ".........."}, {3, "11@..111.2"}, {10, "##########"}});
    const ToldApart cherries = DrawToldApart(stems);
    EXPECT_EQ(FindWhatGoesOf(cherries.Shape, cherries.Bitten), Mark(stems, "1@"))
        << "the stems stood after the cherries were eaten";
}

TEST(DecorationLeftoversTest, ADecorationLaidOverAnotherStaysOnTheTreatUnderThemWhenTheOtherIsEaten) {
    // A strawberry, '2', laid over the top of a cherry, '1', on a cupcake's frosting, '#': the finger bit the cherry,
    // and the frosting under the cherry still holds the strawberry up.
    const std::vector<std::string> rows =
        Stack({{4, "..2222...."}, {5, "..1111...."}, {1, "..1@11...."}, {10, "##########"}});
    const ToldApart drawn = DrawToldApart(rows);
    EXPECT_EQ(FindWhatGoesOf(drawn.Shape, drawn.Bitten), Mark(rows, "1@"))
        << "the strawberry fell with the cherry under it";
}

TEST(DecorationLeftoversTest, WhatShowsOfADecorationHiddenBehindTheOneEatenGoesWithItWhereItIsASliver) {
    // Blueberries, '1', laid over most of a strawberry, '2', on a cupcake's frosting, '#': the photo shows only a
    // crescent of the strawberry beside them, a texel wide, and nothing of it behind them. The finger bit the
    // blueberries at '@'.
    const std::vector<std::string> rows =
        Stack({{2, "....2....."}, {6, "..11112..."}, {1, "..1@112..."}, {1, "..1111...."}, {10, "##########"}});
    const ToldApart drawn = DrawToldApart(rows);
    EXPECT_EQ(FindWhatGoesOf(drawn.Shape, drawn.Bitten), Mark(rows, "1@2"))
        << "a sliver of the strawberry stood where the blueberries were";
    // A cherry beside them, as wide as two texels and more, stays.
    const std::vector<std::string> wider =
        Stack({{2, "....222..."}, {6, "..1111222."}, {1, "..1@11222."}, {1, "..1111...."}, {10, "##########"}});
    const ToldApart beside = DrawToldApart(wider);
    EXPECT_EQ(FindWhatGoesOf(beside.Shape, beside.Bitten), Mark(wider, "1@"));
    // Nor does a candle, as thin, standing beside them and touching them at its foot only.
    const std::vector<std::string> candle =
        Stack({{8, ".......2.."}, {5, "..1111.2.."}, {1, "..1@112..."}, {1, "..1111...."}, {10, "##########"}});
    const ToldApart standing = DrawToldApart(candle);
    EXPECT_EQ(FindWhatGoesOf(standing.Shape, standing.Bitten), Mark(candle, "1@"));
}

TEST(DecorationLeftoversTest, ADecorationToldApartThatJutsOverABiteWithNothingUnderItGoesWithTheBite) {
    // A marshmallow, '1', on a crispy square, '#': a bite beside it took the square under its left end, 'o', and the
    // corner of the marshmallow over that, 'x'. Most of what lies under its foot is left, but what is left of its left
    // end hangs over the bite.
    const std::vector<std::string> rows = Stack({{2, "..1111111111.."},
                                                 {1, "..x111111111.."},
                                                 {1, "..xx11111111.."},
                                                 {1, "..xxx1111111.."},
                                                 {6, "ooooo#########"},
                                                 {10, "##############"}});
    const ToldApart drawn = DrawToldApart(rows);
    EXPECT_EQ(FindWhatGoesOf(drawn.Shape, {}, drawn.Gone), Mark(rows, "1")) << "the marshmallow hung over the bite";
    // Over no more than a bite's soft rim under its foot, it lies on the square.
    const std::vector<std::string> rim = Stack({{5, "..1111111111.."}, {1, "ooooo#########"}, {15, "##############"}});
    const ToldApart onRim = DrawToldApart(rim);
    EXPECT_EQ(FindWhatGoesOf(onRim.Shape, {}, onRim.Gone), Mark(rim, ""));
}

}
