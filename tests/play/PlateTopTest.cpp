/*
 * Builds a small plate as a grid of filled cells, lays rectangular pieces over it as lists of cell
 * indices, and compares what RestsOnPlateTop answers with the verdict written beside each piece.
 */
#include "play/TreatPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {
namespace {

constexpr int WIDTH = 24, HEIGHT = 16;
/// The plate's front rim, in rows.
constexpr int RIM = 2;

/// A plate drawn from row 2 to row 9 and from column 3 to column 20, rows counted from the bottom of the screen.
std::vector<char> DrawPlate() {
    std::vector<char> plate(static_cast<size_t>(WIDTH) * HEIGHT, 0);
    for (int y = 2; y <= 9; ++y)
        for (int x = 3; x <= 20; ++x)
            plate[static_cast<size_t>(y) * WIDTH + x] = 1;
    return plate;
}

// Both corners are included, and cells are numbered row by row from the bottom: Box(8, 5, 12, 7)
// gives 15 indices, from 128 to 180. Keep columns under WIDTH, or a cell lands in the next row up.
std::vector<int> Box(int left, int bottom, int right, int top) {
    std::vector<int> members;
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x)
            members.push_back(y * WIDTH + x);
    return members;
}

struct Case {
    std::string What;
    std::vector<int> Piece;
    bool Rests;
};

TEST(PlateTopTest, APieceRestsWhereItsFootLiesOnThePlatesTopAndHangsAboveItBesideItOrOffItsRim) {
    const std::vector<char> plate = DrawPlate();
    // The two side cases bracket the limit: columns 17 to 22 have four of six on the plate and
    // rest, while 19 to 23 have two of five and do not.
    const std::vector<Case> cases = {
        {"cream left in the middle of the plate", Box(8, 5, 12, 7), true},
        {"a fruit at the plate's far edge", Box(8, 8, 12, 12), true},
        {"half of it over the plate's side", Box(17, 5, 22, 6), true},
        {"a piece above the plate's far edge", Box(8, 11, 12, 13), false},
        {"a piece beside the plate, over the counter", Box(21, 5, 23, 7), false},
        {"most of it off the plate's side", Box(19, 5, 23, 6), false},
        {"a piece down on the front of the rim", Box(8, 2, 12, 6), false},
        {"a piece reaching under the plate", Box(8, 0, 12, 6), false},
    };
    for (const Case& piece : cases)
        EXPECT_EQ(RestsOnPlateTop(piece.Piece, WIDTH, plate, RIM), piece.Rests) << piece.What;
    EXPECT_FALSE(RestsOnPlateTop({}, WIDTH, plate, RIM)) << "nothing rests on nothing";
}

}
}
