#include "game/steps/finishing/BiteLeftovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Kelto::Baking {

namespace {

using eSupport = BiteLeftovers::eSupport;

/// A bite 128 units each way, sixteen texels, unless given.
constexpr float BITE = 128;

/// A treat's picture drawn in letters, top row first, each a texel 8 units square unless given: '#' is left and stays,
/// '*' is left and must go, '?' is left and may go with a strip beside it, as a round cut takes the corner, 'o' is
/// eaten, 'H' and 'h' lie on a stick or show a cup and stay or go, 'c' is a cup eaten or a stick bitten over, 'J', 'j'
/// and 'd' the same on a second stick, 'F' and 'f' show a decoration lying on the treat that stays or goes, 'B' one
/// that stays, the treat known to lie behind it, 'u' and 'w' one laid over a hole in the treat, left or eaten, whatever
/// becomes of it, '.' is blank photo.
struct Case {
    const char* Name;
    eSupport Support;
    std::vector<std::string> Rows;
    /// The bite's width and height, and each texel's, in world units.
    float Bite = BITE;
    float Texel = 8;
    /// Which stick's part the photo shows at each texel, '1' or '2', where it is known.
    std::vector<std::string> HeldBy = {};
    /// Each texel's height, where it is not as high as it is wide.
    float TexelHeight = 0;
    /// Whether the treat lies flat and is seen from above, as a tart, on its own feet.
    bool IsFlat = false;
    /// Whether its pieces drawn round a hole are rings, as the doughnuts of a tray, on their own feet.
    bool HasRings = false;
};

std::string Expected(const Case& row) {
    std::string out;
    for (const std::string& line : row.Rows)
        for (const char letter : line)
            out += letter == '*' || letter == 'h' || letter == 'j' || letter == 'f'                    ? 'x'
                   : letter == '#' || letter == 'H' || letter == 'J' || letter == 'F' || letter == 'B' ? '#'
                   : letter == '?' || letter == 'u'                                                    ? '?'
                                                                                                       : '.';
    return out;
}

std::string Found(const Case& row) {
    BiteLeftovers::Shape shape;
    shape.Width = static_cast<int>(row.Rows.front().size());
    shape.Height = static_cast<int>(row.Rows.size());
    shape.TexelWidth = row.Texel;
    shape.TexelHeight = row.TexelHeight > 0 ? row.TexelHeight : row.Texel;
    shape.Support = row.Support;
    shape.IsFlat = row.IsFlat;
    shape.HasRings = row.HasRings;
    const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
    shape.Drawn.resize(count);
    shape.Held.resize(count);
    shape.OnTop.resize(count);
    if (!row.HeldBy.empty()) shape.HeldBy.resize(count);
    // Where the treat lies behind its decorations is known where one is laid over a hole in it, or said to lie on it.
    const bool isBehindKnown = std::ranges::any_of(
        row.Rows, [](const std::string& line) { return line.find_first_of("uwB") != std::string::npos; });
    if (isBehindKnown) shape.Behind.resize(count);
    std::vector<uint8_t> eaten(count);
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            const char letter = row.Rows[shape.Height - 1 - y][x];
            const size_t index = static_cast<size_t>(y) * shape.Width + x;
            shape.Drawn[index] = letter != '.';
            shape.Held[index] = letter == 'H' || letter == 'h' || letter == 'c'   ? 1
                                : letter == 'J' || letter == 'j' || letter == 'd' ? 2
                                                                                  : 0;
            shape.OnTop[index] = letter == 'F' || letter == 'f' || letter == 'B' || letter == 'u' || letter == 'w';
            if (isBehindKnown) shape.Behind[index] = shape.Drawn[index] && letter != 'u' && letter != 'w';
            eaten[index] = letter == 'o' || letter == 'c' || letter == 'd' || letter == 'w';
            if (!row.HeldBy.empty()) {
                const char part = row.HeldBy[shape.Height - 1 - y][x];
                shape.HeldBy[index] = part == '1' ? 1 : part == '2' ? 2 : 0;
            }
        }
    const std::vector<uint8_t> goes = BiteLeftovers(shape).FindWhatGoes(eaten, row.Bite, row.Bite);
    std::string out;
    for (int y = shape.Height - 1; y >= 0; --y)
        for (int x = 0; x < shape.Width; ++x) {
            const size_t index = static_cast<size_t>(y) * shape.Width + x;
            out += goes[index] ? 'x' : shape.Drawn[index] && !eaten[index] ? '#' : '.';
        }
    return out;
}

}

/// A run of rows alike.
std::vector<std::string> Rows(int count, const std::string& row) { return std::vector<std::string>(count, row); }

std::vector<std::string> Stack(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> rows;
    for (const std::vector<std::string>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

/// The back and the front of the band of a doughnut 40 texels wide, as its tray shows it from above.
std::vector<std::string> RingBack() {
    return {"......############################......", "...##################################...",
            ".######################################."};
}
std::vector<std::string> RingFront() {
    return {".######################################.", "...##################################...",
            "......############################......"};
}

/// Under the back of the band of a doughnut 56 texels wide, its ends and its front eaten round its hole.
std::vector<std::string> WideRingEatenUnderItsBack() {
    return Stack({Rows(10, "ooooooo..........................................ooooooo"),
                  Rows(1, ".oooooooooooooooooooooooooooooooooooooooooooooooooooooo."),
                  Rows(1, "...oooooooooooooooooooooooooooooooooooooooooooooooooo..."),
                  Rows(1, "......oooooooooooooooooooooooooooooooooooooooooooo......")});
}

/// The same ring with what is left of its back band lying behind something laid over it: the band's rows are `band`
/// at their ends and `over` across their middle.
std::vector<std::string> WideRingEatenUnderItsBackUnder(char band, char over) {
    std::vector<std::string> rows(1, std::string(56, '.'));
    for (const auto& [left, right, ends] :
         {std::tuple{"......", "......", 3}, std::tuple{"...oo", "oo...", 4}, std::tuple{".oooooo", "oooooo.", 2}})
        rows.push_back(left + std::string(ends, band) + std::string(38, over) + std::string(ends, band) + right);
    return Stack({rows, WideRingEatenUnderItsBack()});
}

TEST(BiteLeftoversTest, WhatNothingHoldsUpAndThinStripsBesideHolesGoAndTheRestStays) {
    // A strip is thin up to 4 texels and goes when longer than 4, a seam is up to 3, the feet on a plate hold up from 7
    // columns or half the piece's width, a speck is one texel, a bite is 16.
    const std::vector<Case> cases{
        {"a bite in the middle of a cake leaves the rest standing round it", eSupport::PLATE,
         Stack({Rows(8, "######################"), Rows(4, "########oooooo########"),
                Rows(8, "######################")})},
        {"a thin strip over a bitten hole goes; the walls beside it stay, their top corners rounded as a bite's edge",
         eSupport::PLATE,
         Stack({Rows(1, "#########?????**************?????#########"),
                Rows(1, "###########???**************???###########"),
                Rows(1, "############??oooooooooooooo??############"),
                Rows(1, "#############?oooooooooooooo?#############"),
                Rows(8, "##############oooooooooooooo##############")})},
        {"a thin strip left along the side of a hole goes, however tall", eSupport::OWN_FEET,
         Stack({Rows(6, "...#####################"), Rows(2, "...??###################"),
                Rows(14, "...**oooooooooo#########"), Rows(2, "...??###################"),
                Rows(6, "...#####################")})},
        {"a short point left between two bitten holes stays, as between two teeth", eSupport::OWN_FEET,
         Stack({Rows(8, "##############################"), Rows(2, "########oooooo##oooooo########"),
                Rows(3, "########oooooooooooooo########"), Rows(8, "##############################")})},
        {"a fruit on a layer eaten away under it goes", eSupport::OWN_FEET,
         Stack({Rows(8, "......********......"), Rows(3, "...oooooooooooooo..."), Rows(8, "####################")})},
        {"a cherry drawn apart over a cake stands as it was drawn, also on a plate", eSupport::PLATE,
         Stack({Rows(8, ".......########......."), Rows(8, "......................"), Rows(8, "######################"),
                Rows(4, "########oooo##########"), Rows(8, "######################")})},
        {"a block over a seam stands on the one under it, and goes once that one is eaten", eSupport::OWN_FEET,
         Stack({Rows(8, "########....********"), Rows(2, "...................."), Rows(8, "########....oooooooo"),
                Rows(8, "####################")})},
        {"a piece larger than a bite both ways stands on its own, as the cupcake behind an eaten one",
         eSupport::OWN_FEET, Stack({Rows(17, "#################"), Rows(3, "ooooooooooooooooo")})},
        {"on a plate, the same piece goes: only the foot of the treat holds it up", eSupport::PLATE,
         Stack({Rows(17, "*****************"), Rows(3, "ooooooooooooooooo")})},
        {"on a plate, the sides a bite leaves through the middle of a small square stand on their whole feet",
         eSupport::PLATE,
         Stack({Rows(1, "##????***????##"), Rows(1, "###???***???###"), Rows(1, "####??***??####"),
                Rows(1, "####?ooooo?####"), Rows(3, "#####ooooo#####"), Rows(2, "#####?***?#####"),
                Rows(1, "####??***??####")})},
        // A crispy square, 96 by 64, bitten from its top to the plate near its edge by bites 20 across.
        {"on a plate, a sliver that a bite left at a small square's edge, narrower than a thin strip, goes with it",
         eSupport::PLATE, Stack({Rows(1, ".*******oooooo?#########."), Rows(15, ".*******oooooo##########.")}), 20, 4},
        {"on a plate, a piece on feet narrower than a sliver goes", eSupport::PLATE,
         Stack({Rows(8, "************************"), Rows(8, "******oooooooooooooooooo")})},
        {"on a plate, the top of a small treat bitten down to the plate goes, as a bridge over the hole",
         eSupport::PLATE,
         Stack({Rows(1, "###?????******?????###"), Rows(1, "#####???******???#####"), Rows(1, "######??******??######"),
                Rows(2, "#######?******?#######"), Rows(1, "########******########"),
                Rows(8, "########oooooo########")})},
        // A crispy square, 96 by 80, bitten in its middle and then under that, near its foot, with bites 36 by 20:
        // the gap goes from its top to the plate as wide as the bites, and what is beside it stands.
        {"on a plate, a bite near the foot of a small square under another opens the square to the plate as wide "
         "as the bites, not in a slit, and leaves its sides standing",
         eSupport::PLATE,
         Stack({Rows(1, "######??*********??#####"), Rows(1, "#######?*********?######"),
                Rows(5, "########*********#######"), Rows(1, "########**ooooo**#######"),
                Rows(3, "########ooooooooo#######"), Rows(1, "########??ooooo??#######"),
                Rows(1, "########???ooo???#######"), Rows(1, "########??ooooo??#######"),
                Rows(3, "########ooooooooo#######"), Rows(1, "#########?ooooo?########"),
                Rows(2, "#########?*****?########")}),
         36, 4},
        // The same square bitten twice side by side: the wall between the bites goes, wider than half a bite as it
        // is, and so does the strip over them, less high than the bites, as from a mouthful taken from the top; the
        // strip under them and the sides stand.
        {"on a plate, a wall left between two bites side by side in a small square goes, with the strip over them, "
         "and the strip under them and the sides stay",
         eSupport::PLATE,
         Stack({Rows(1, ".###****************************###."), Rows(1, ".####**************************####."),
                Rows(4, ".#####************************#####."), Rows(2, ".#####ooooooooo??????ooooooooo#####."),
                Rows(4, ".#####ooooooooo******ooooooooo#####."), Rows(2, ".#####ooooooooo??????ooooooooo#####."),
                Rows(6, ".##################################.")}),
         36, 4},
        // A crispy square, 160 by 112, bitten from its top down to the plate by a second bite 36 across: it stands as
        // two sides a bite apart, each larger than a tap may take with the bite, to be bitten next, their top corners
        // beside the bite rounding off.
        {"on a plate, a small square that a second bite parts down to the plate keeps both sides where the narrower is "
         "larger than a tap takes with the bite",
         eSupport::PLATE,
         Stack({Rows(1, ".############??ooooooooo??###############."),
                Rows(1, ".#############?ooooooooo?################."),
                Rows(26, ".##############ooooooooo#################."),
                Rows(1, "..........................................")}),
         36, 4},
        // A crispy square, 96 by 64, bitten inside its face by a bite 24 high, 12 under its top: the bite is a notch
        // in its top, not a round hole punched through it.
        {"on a plate, a bite inside the face of a small square, less deep under its top than the bite is high, opens "
         "the square from its top",
         eSupport::PLATE,
         Stack({Rows(1, "#######*?******?*#######"), Rows(2, "########********########"),
                Rows(6, "#########oooooo#########"), Rows(7, "########################")}),
         36, 4},
        // A crispy square, 160 by 160, bitten low in its face by a bite 40 across, 20 over its foot.
        {"on a plate, a bite low in the face of a square, over no more than a thin strip of it, opens the square from "
         "its top to the plate as wide as the bite",
         eSupport::PLATE,
         Stack({Rows(1, ".........................................."),
                Rows(1, ".############???***********???###########."),
                Rows(2, ".##############?***********?#############."),
                Rows(21, ".###############***********##############."),
                Rows(1, ".###############****ooo****##############."),
                Rows(1, ".###############**ooooooo**##############."),
                Rows(2, ".###############*ooooooooo*##############."),
                Rows(3, ".###############ooooooooooo##############."),
                Rows(2, ".###############*ooooooooo*##############."),
                Rows(1, ".###############**ooooooo**##############."),
                Rows(1, ".###############****ooo****##############."),
                Rows(5, ".###############***********##############.")}),
         40, 4},
        // A crispy square, 152 by 112, opened from its top by a bite 48 across whose round reaches wider under the top
        // than the opening: the top's lips over the round go, as they would hang over the notch as a keyhole's.
        {"on a plate, the lips that a notch in a small square's top leaves over the round of the bite under it go",
         eSupport::PLATE,
         Stack({Rows(3, ".##########????**oooooo**????##########."),
                Rows(2, ".############??oooooooooo??############."),
                Rows(6, ".##############oooooooooo##############."),
                Rows(17, ".######################################.")}),
         48, 4},
        {"on a plate, a round bite opens the square over its whole width, not in a slit over its top only",
         eSupport::PLATE,
         Stack({Rows(1, "######************######"), Rows(1, "#######**********#######"),
                Rows(3, "########********########"), Rows(1, "########**oooo**########"),
                Rows(4, "########oooooooo########"), Rows(1, "##########oooo##########"),
                Rows(6, "########################")}),
         36, 4},
        // Crispy squares in two rows on a plate, 88 by 72 each and 40 apart, bitten by bites 48 across: the square of
        // the back row stands on its own foot, not in the air over the front one.
        {"on a plate, a square of the back row, drawn apart over one of the front row, stands round a bite in it, "
         "opened from its top as a notch",
         eSupport::PLATE,
         Stack({Rows(1, "....###????******????#####......"), Rows(1, "....#####??******??#######......"),
                Rows(1, "....######?******?########......"), Rows(1, "....######?******?########......"),
                Rows(1, "....#######******#########......"), Rows(1, "....#######******#########......"),
                Rows(6, "....#######oooooo#########......"), Rows(6, "....######################......"),
                Rows(10, "................................"), Rows(18, "....######################......")}),
         48, 4},
        {"on a plate, a square of the front row bitten at its foot opens to the plate, and the square of the back row "
         "over it stays whole",
         eSupport::PLATE,
         Stack({Rows(18, "....######################......"), Rows(10, "................................"),
                Rows(4, "....*************????#####......"), Rows(4, "....*************#########......"),
                Rows(10, "....*******oooooo#########......")}),
         48, 4},
        // What the bites left of a crispy square, 120 by 56, bitten by bites 48 across: an earlier bite took each end
        // of its foot, and the last one took its middle down to a floor a thin strip high, which goes with it. Each
        // side stands on its own foot beside the bite, in the front row and in the back row alike.
        {"on a plate, what the bites leave of a square on both sides of a bite at its foot stands on its feet beside "
         "the bite, in the front row",
         eSupport::PLATE,
         Stack({Rows(1, "....#####????oooooooooooo????#####...."), Rows(1, "....#######??oooooooooooo??#######...."),
                Rows(2, "....########?oooooooooooo?########...."), Rows(6, "....#########oooooooooooo#########...."),
                Rows(1, "....oooo#####oooooooooooo#####oooo...."), Rows(3, "....oooo?????************?????oooo....")}),
         48, 4},
        {"on a plate, what the bites leave of a square on both sides of a bite at its foot stands on its feet beside "
         "the bite, in the back row",
         eSupport::PLATE,
         Stack({Rows(1, "....#####????oooooooooooo????#####...."), Rows(1, "....#######??oooooooooooo??#######...."),
                Rows(2, "....########?oooooooooooo?########...."), Rows(6, "....#########oooooooooooo#########...."),
                Rows(1, "....oooo#####oooooooooooo#####oooo...."), Rows(3, "....oooo?????************?????oooo...."),
                Rows(10, "......................................"),
                Rows(18, "....##############################....")}),
         48, 4},
        // The same rows with blueberries lying low on the back square's side, within a seam over the front square: a
        // bite through the front square's right half to the plate takes nothing of the back square standing on its
        // own foot beside them.
        {"on a plate, a square of the back row stands whole with its fruit hanging low over a front square bitten to "
         "the plate",
         eSupport::PLATE,
         Stack({Rows(18, "....######################......"), Rows(4, "....................FFFF........"),
                Rows(3, "................................"), Rows(8, "....##############????????......"),
                Rows(10, "....##############oooooooo......")}),
         48, 4},
        {"on a plate, a bite down to the plate opens the treat over itself, not over the bites higher up that it "
         "joins",
         eSupport::PLATE,
         Stack({Rows(1, "#######*******??*****??********#######"), Rows(1, "########*******?*****?********########"),
                Rows(2, "#########********************#########"), Rows(1, "#########******?*****?*******#########"),
                Rows(1, "#########*****??*****??******#########"), Rows(6, "######oooooooooooooooooooooooooo######"),
                Rows(16, "################ooooo#################")}),
         64},
        {"on a plate, the corners that a bite down to the plate leaves beside what goes over it round off, as a bite's "
         "edge",
         eSupport::PLATE,
         Stack({Rows(1, "......................"), Rows(1, "###?**************?###"), Rows(1, "#####?**********?#####"),
                Rows(1, "######?********?######"), Rows(2, "#######?******?#######"), Rows(1, "########******########"),
                Rows(8, "########oooooo########"), Rows(1, "......................")})},
        {"on a plate, the walls left between bites down to the plate round off at their top corners, as a bite's edge, "
         "and one narrower than a bite keeps a round top",
         eSupport::PLATE,
         Stack(
             {Rows(1, "###?****oooooo****????****oooooo****?###"), Rows(1, "####??**oooooo**??####??**oooooo**??####"),
              Rows(1, "#####??*oooooo*??######??*oooooo*??#####"), Rows(1, "######??oooooo??########??oooooo??######"),
              Rows(1, "#######?oooooo?##########?oooooo?#######"),
              Rows(11, "########oooooo############oooooo########")})},
        // What a cake on a wide screen keeps on its plate, in texels 3.25 wide and 1.5 high, between two bites that
        // went down to the plate, once what stood over it has gone: a wedge narrower than a thin strip all the way up
        // but for a crumb at its foot, under the cake eaten over it.
        {"on a plate, a zigzag left between bites that is nowhere as wide as a thin strip goes",
         eSupport::PLATE,
         Stack({Rows(60, "ooooooooooooooooooooooooooooooooooooo"), Rows(1, "oooooooo*****oooooooooooooooooooooooo"),
                Rows(1, "ooooooooo****oooooooooooooooooooooooo"),  Rows(1, "ooooooooo*****ooooooooooooooooooooooo"),
                Rows(2, "oooooooooo****ooooooooooooooooooooooo"),  Rows(1, "oooooooooo*****oooooooooooooooooooooo"),
                Rows(2, "oooooooooo******ooooooooooooooooooooo"),  Rows(1, "ooooooooooo******oooooooooooooooooooo"),
                Rows(3, "ooooooooooo*******ooooooooooooooooooo"),  Rows(1, "ooooooooooo********oooooooooooooooooo"),
                Rows(3, "oooooooooo*********oooooooooooooooooo"),  Rows(6, "oooooooooo**********ooooooooooooooooo"),
                Rows(3, "oooooooooo***********oooooooooooooooo"),  Rows(3, "ooooooooo************oooooooooooooooo"),
                Rows(1, "oooooooo*************oooooooooooooooo"),  Rows(1, "ooooooo**************oooooooooooooooo"),
                Rows(1, "oooooo***************oooooooooooooooo"),  Rows(1, ".....o***************oooooooooooooooo"),
                Rows(1, "........*************oooooooooooooooo"),  Rows(1, ".................****oooooooooooooooo"),
                Rows(1, ".....................................")}),
         86.4f,
         3.25f,
         {},
         1.5f},
        {"on a plate, a ledge left over a bite at the side goes too", eSupport::PLATE,
         Stack({Rows(1, "******?????#########"), Rows(1, "******???###########"), Rows(1, "******??############"),
                Rows(2, "******?#############"), Rows(1, "******##############"), Rows(8, "oooooo##############")})},
        // A tart's cream, 160 across and 64 high, bitten down to a peak 16 across between two bites by bites 64 across.
        {"on a plate, a point that the bites left standing up from the rest goes, and the corners beside it stay",
         eSupport::PLATE,
         Stack({Rows(2, "oooooooooooooooooo**oooooooooooooooooooo"),
                Rows(1, "ooooooooooooooooo****ooooooooooooooooooo"),
                Rows(1, "ooooooooooooooooo????ooooooooooooooooooo"),
                Rows(12, "########################################")}),
         64, 4},
        // A fruit tart seen from above, its front crust and cream bitten on both sides of a neck of cream up to a
        // piece of its back rim.
        {"lying flat, a neck that the bites left standing from the rest with a lump on it goes, as on a plate",
         eSupport::OWN_FEET,
         Stack({Rows(3, "oooooooo******oooooooo"), Rows(4, "ooooooooo*****oooooooo"), Rows(4, "ooooooooo?????oooooooo"),
                Rows(8, "######################")}),
         BITE,
         8,
         {},
         0,
         true},
        // A fruit tart seen from above, all of it eaten but a crescent of its rim at its right end, 56 across and 192
        // deep: narrower than a bite and deeper, about two thirds of a mouthful, it rests where it lies to be bitten
        // itself, where a slab that the bites left standing on a plate would topple.
        {"lying flat, a crescent of the rim narrower than a bite and deeper than one rests where it lies",
         eSupport::OWN_FEET,
         Stack({Rows(4, "oooooooooooooooooooooooooooooooooooooo.."),
                Rows(24, "ooooooooooooooooooooooooooooooo#######.."),
                Rows(4, "oooooooooooooooooooooooooooooooooooooo..")}),
         BITE,
         8,
         {},
         0,
         true},
        // A fruit tart seen from above, its front eaten across and a bite through its back: the back's piece on the
        // left, 144 across and 64 deep, rests where it lies.
        {"lying flat, a piece of the back that the bites parted from the front and from the rest stays where it lies",
         eSupport::OWN_FEET,
         Stack({Rows(8, "##################oooooooooooooooo#################"),
                Rows(12, "oooooooooooooooooooooooooooooooooo#################")}),
         BITE,
         8,
         {},
         0,
         true},
        {"on a plate, a lone crumb that the bites left of a cake goes with them, and a larger piece stays",
         eSupport::PLATE,
         Stack({Rows(24, "oooooooooooooooooooooooooooooooooooooooo"),
                Rows(6, "ooooo******ooooooooooooo############oooo"),
                Rows(4, "ooooo******ooooooooooooo############oooo")})},
        // What bites leave of a layer cake beside its rest: a slab as tall as its two sponges, 56 across, on its own.
        {"on a plate, a slab that the bites left standing alone, narrower than a bite, taller than one and twice as "
         "tall as it is wide, goes; as high as its rest and wider than a bite, the rest stays",
         eSupport::PLATE,
         Stack({Rows(4, ".oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo."),
                Rows(18, ".*******oooooooooooooooooooooooooooooo###################oooooooooooooooooooooooo.")})},
        {"on a plate, a piece alone no taller than a bite and larger than a crumb stays", eSupport::PLATE,
         Stack({Rows(10, ".oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo."),
                Rows(1, ".?########?ooooooooooooooooooooooooooo?#################?oooooooooooooooooooooooo."),
                Rows(11, ".##########ooooooooooooooooooooooooooo###################oooooooooooooooooooooooo.")})},
        // A tall cake's side over a bite at its foot corner, as high as a bridge, is the side of the cake round a
        // mouthful: it stands over the bite as far as a bite reaches in, where a corner tap took the whole side.
        {"on a plate, a tall cake's side over a bite at its foot corner that ate down to the plate stands over it",
         eSupport::PLATE,
         Stack({Rows(1, "##########???#######"), Rows(1, "##########?#########"), Rows(1, "##########??########"),
                Rows(2, "##########??########"), Rows(5, "####################"), Rows(8, "oooooooooo##########")})},
        {"on a plate, the rim of a tall cake's icing drawn out over the blank beside its side stands over a bite "
         "eaten down to the plate under its side, but for its rounded corner",
         eSupport::PLATE,
         Stack({Rows(1, "?????#####????################"), Rows(1, "????######??##################"),
                Rows(1, "???#######?###################"), Rows(1, "???###########################"),
                Rows(4, "...######?####################"), Rows(16, "...oooooooo###################")})},
        {"on a plate, a wall of a cake left standing from its plate to its top between two bites, no wider than a bite "
         "and a quarter, is bitten down",
         eSupport::PLATE,
         Stack({Rows(7, "******oooooooo***************oooooooo******"),
                Rows(19, "******oooooooo###############oooooooo******")})},
        {"on a plate, a sliver of the foot left under the bite holds up nothing over it", eSupport::PLATE,
         Stack({Rows(1, "#####?????******?????#####"), Rows(1, "#######???******???#######"),
                Rows(1, "########??******??########"), Rows(2, "#########?******?#########"),
                Rows(1, "##########******##########"), Rows(6, "##########oooooo##########"),
                Rows(1, "#########?oooooo?#########"), Rows(1, "########??????????########")})},
        {"on a plate, a cake stands round a bite at its foot, as high over it as a bridge or higher", eSupport::PLATE,
         Stack({Rows(17, "######################"), Rows(8, "########oooooo########")})},
        // A large crispy square, 168 by 120, with crumbs along its foot, bitten low in its face by a bite 48 across
        // that reached the plate: over the bite stands more than a bridge but less than an arch.
        {"on a plate, a large square bitten at its foot opens from its top to the plate, keeping no arch over the bite",
         eSupport::PLATE,
         Stack({Rows(1, ".###########????************????###########."),
                Rows(1, ".#############??************??#############."),
                Rows(2, ".##############?************?##############."),
                Rows(18, ".###############************###############."),
                Rows(6, ".###############oooooooooooo###############."),
                Rows(2, ".##.##.##.##.##.oooooooooooo.##.##.##.##.##.")}),
         48, 4},
        {"on a plate, a tall cake's side over a bite at its foot stands over it as far as a bite reaches in",
         eSupport::PLATE,
         Stack({Rows(11, "..........##########"), Rows(1, "####?????###########"), Rows(1, "####???#############"),
                Rows(1, "####??##############"), Rows(2, "####?###############"), Rows(4, "####################"),
                Rows(6, "oooooo##############")})},
        // A layer cake 320 high with a flower on its face over a bite in the face: over the bite, the cake beside the
        // flower is less high than the bite, but the cake goes on behind the flower, so the top stays over the bite.
        {"on a plate, a bite in a tall cake's face under a flower lying on it leaves the cake over the flower",
         eSupport::PLATE,
         Stack({Rows(8, "##############################"), Rows(16, "##########BBBBBBBBBB##########"),
                Rows(10, "##########oooooooooo##########"), Rows(6, "##############################")})},
        // A layer cake 208 high bitten in its face, then at its foot under that bite, by bites 80 across: the bite at
        // the foot took the cake's top over the earlier bite too, the column over it being counted up through that
        // bite to the top, and then the rest of that top as a notch, two bites and a half in one tap.
        {"on a plate, a bite at a tall cake's foot under an earlier bite takes the strip between them and leaves the "
         "cake over the earlier bite",
         eSupport::PLATE,
         Stack({Rows(10, "####################################"), Rows(1, "######oooooooooooo##################"),
                Rows(6, "#####oooooooooooooo#################"), Rows(1, "######oooooooooooo**################"),
                Rows(1, "#########************###############"), Rows(1, "##########**oooooooooooo############"),
                Rows(6, "###########oooooooooooooo###########")}),
         80},
        {"on a plate, a square bitten at its foot under a tall fruit keeps no arch of it over the bite, the fruit "
         "adding nothing to its height",
         eSupport::PLATE,
         Stack({Rows(8, ".......?fffff??......"), Rows(1, "###?????*****?????###"), Rows(1, "#####???*****???#####"),
                Rows(1, "######??*****??######"), Rows(1, "#######?*****?#######"), Rows(3, "########*****########"),
                Rows(4, "########ooooo########")})},
        {"on its own feet, a crumb that the bites left of a piece drawn apart over air goes, as of a doughnut in the "
         "back row of its tray",
         eSupport::OWN_FEET,
         Stack({Rows(2, "oooooooooooooooooooo...."), Rows(6, "oooooooooooooo******...."),
                Rows(5, "........................"), Rows(8, "########################")})},
        {"the same piece on its own feet stands", eSupport::OWN_FEET,
         Stack({Rows(8, "########################"), Rows(8, "######oooooooooooooooooo")})},
        {"a speck goes wherever it lies, unless no bite reached it", eSupport::OWN_FEET,
         Stack({Rows(1, "...............#"), Rows(1, ".....*.........."), Rows(2, "....oooo........"),
                Rows(8, "################")})},
        {"what a bite leaves of a doughnut no larger than a bite both ways goes with it",
         eSupport::OWN_FEET,
         Stack({Rows(1, "..oooo********.."), Rows(1, ".ooooo*********."), Rows(1, "oooooo**********"),
                Rows(3, "ooo..........***"), Rows(1, "oooooo**********"), Rows(1, ".ooooo*********."),
                Rows(1, "..oooo********..")}),
         BITE,
         8,
         {},
         0,
         false,
         true},
        // A doughnut in its tray, seen from above, its band three texels thick at its back and its front and seven at
        // its ends, a bite as wide as two fifths of it.
        {"of a doughnut, the crescent that a bite shaves off the back of its band goes, and the rest stays",
         eSupport::OWN_FEET,
         Stack(
             {Rows(1, "......######**************########......"), Rows(1, "...##########*oooooooooo*############..."),
              Rows(1, ".###########oooooooooooooo#############."), Rows(2, "#######.....oooooooooooo.........#######"),
              Rows(8, "#######..........................#######"), RingFront()}),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut whose front is eaten, its back lies where it lay, though the bites opened the tray under it in "
         "the picture",
         eSupport::OWN_FEET,
         Stack({RingBack(), Rows(4, "#######..........................#######"),
                Rows(9, "oooooooooooooooooooooooooooooooooooooooo")}),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut whose ends and front are eaten, the crescent of its band left at the back goes with the bites",
         eSupport::OWN_FEET,
         Stack({Rows(1, "......****************************......"),
                Rows(1, "...oo******************************oo..."),
                Rows(1, ".oooooo**************************oooooo."),
                Rows(13, "oooooooooooooooooooooooooooooooooooooooo")}),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut whose ends and front are eaten, a crescent of its band as thick as it and larger than half a "
         "bite stays to be bitten itself",
         eSupport::OWN_FEET,
         WideRingEatenUnderItsBackUnder('#', '#'),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut whose ends and front are eaten, what is left of its band under a fruit that hides nearly all "
         "of "
         "it goes with the fruit",
         eSupport::OWN_FEET,
         WideRingEatenUnderItsBackUnder('*', 'f'),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut whose ends and front are eaten, what is left of its band under a sweet that hides nearly all "
         "of it stays with the sweet, the band being known behind it",
         eSupport::OWN_FEET,
         WideRingEatenUnderItsBackUnder('#', 'B'),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut in the back row whose hole a sweet hides, the band that a bite through the sweet leaves over "
         "and under it stays, the treat being a ring behind the sweet",
         eSupport::OWN_FEET,
         Stack({RingBack(), Rows(1, "#######ooooooooooooooooooooooooo########"),
                Rows(10, "#######uuuuuwwwwwwwwwwwwwwwwuuuuu#######"),
                Rows(1, "#######ooooooooooooooooooooooooo########"), RingFront(),
                Rows(5, "........................................"),
                Rows(3, "########################################")}),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"of a doughnut, the end that a bite leaves beside it as thick as the band stays, and the band with it",
         eSupport::OWN_FEET,
         Stack({RingBack(), Rows(10, "#######......................oooooooo###"), RingFront()}),
         BITE,
         8,
         {},
         0,
         false,
         true},
        {"a thin part of the picture that no bite reached stays", eSupport::PLATE,
         Stack({Rows(3, ".........##........."), Rows(8, "####################"), Rows(4, "########oooo########"),
                Rows(8, "####################")})},
        {"on sticks, a piece parted from its stick goes and one on it stays", eSupport::HOLDERS,
         Stack({Rows(8, "********oo##########"), Rows(2, "********oo#####HH###")})},
        {"on sticks, the coat of a pop whose ball is eaten goes, though it touches the coat of the pop beside it",
         eSupport::HOLDERS,
         Stack({Rows(4, "*********?############.........."), Rows(8, "oooooooooo############.........."),
                Rows(4, "oooccooooo####JJ######..........")})},
        // A pop standing on its foot, its stick out through its top: the stick holds up none of the pop, and what is
        // left over a band bitten through goes, however the stick runs on up through it; bitten down its stick from
        // the top, what stands beside the bared stick goes too.
        {"on sticks, the coat of a pop standing on its foot goes over a band bitten through, though its stick runs "
         "through both",
         eSupport::HOLDERS,
         Stack({Rows(8, "*********hh*********"), Rows(4, "oooooooooccooooooooo"), Rows(8, "#########HH#########"),
                Rows(2, "####################")})},
        {"on sticks, a pop standing on its foot bitten round its stick from its top to its foot goes, bared all down "
         "its stick",
         eSupport::HOLDERS,
         Stack({Rows(2, "*************hh*************"), Rows(1, "************occo************"),
                Rows(1, "***********ooccoo***********"), Rows(12, "**********oooccooo**********"),
                Rows(1, "***********ooccoo***********"), Rows(1, "************occo************"),
                Rows(2, "*************hh*************")}),
         64, 4},
        {"on sticks, a pop standing on its foot bitten beside its stick from its top to its foot goes but for a crumb "
         "at its foot",
         eSupport::HOLDERS,
         Stack({Rows(2, "*************hhoooo*********"), Rows(1, "************occoooo*********"),
                Rows(1, "***********ooccoooo*********"), Rows(12, "**********oooccoooo*********"),
                Rows(1, "***********ooccoooo*********"), Rows(1, "************occoooo*********"),
                Rows(1, "*************hhoooo##*******"), Rows(1, "*************hhoooo###******")}),
         64, 4},
        // Half a bite is 8 texels, a thin strip 4: the root of a neck or a horn as long as that stays.
        {"on sticks, what hangs from the pop on its stick by a neck narrower than half a bite goes", eSupport::HOLDERS,
         Stack({Rows(4, "############oooooooooo************"), Rows(5, "############??????????************"),
                Rows(1, "############oooooooooo************"), Rows(2, "#####HH#####oooooooooo************")})},
        {"on sticks, a horn narrower than half a bite reaching out from the pop on its stick goes but for its root",
         eSupport::HOLDERS,
         Stack({Rows(4, "############oooooooooooo"), Rows(5, "############??????******"),
                Rows(1, "############oooooooooooo"), Rows(2, "#####HH#####oooooooooooo")})},
        // Bites down the middle of a pop standing on its foot, a little off its stick: each side stands on its own
        // foot, whatever it keeps of the stick.
        {"on sticks, a pop standing on its foot keeps a side beside bites down its middle, however little of the stick "
         "it keeps",
         eSupport::HOLDERS, Rows(20, "########HcHH########")},
        // A stick that runs out through the top of its pop, bared from there down by bites: what is left beside it
        // above the highest rows that still hold on to it goes, however wide, and so does a sliver of the top left on
        // the stick; a stick that ends inside its pop keeps the coat round its bitten tip.
        {"on sticks, what is left of a pop above what still holds its stick, bared from the top, goes",
         eSupport::HOLDERS,
         Stack({Rows(1, "*******hc***********"), Rows(4, "*******cc***********"), Rows(12, "#######HH###########"),
                Rows(2, "####################")}),
         32},
        // A bite into the top round the stick, baring it less deep than three quarters of a bite: the shoulders on
        // both sides of it stay on the pop under them, and the bite's edge shows in the top.
        {"on sticks, a bite into the top of a pop round a stick out through it leaves the shoulders beside it",
         eSupport::HOLDERS,
         Stack({Rows(4, "########ooccoo########"), Rows(1, "#########occo#########"),
                Rows(12, "##########HH##########"), Rows(3, "######################")}),
         64},
        // Bites on both sides of the stick, and one down its middle that left the coat's top over the stick: a sleeve
        // of the coat no wider than the stick and a thin strip holds nothing, and neither it, nor the ears it leaves
        // beside the bite, nor the horns on its top stand over the pop.
        {"on sticks, a sleeve of the coat left round a stick bared from the top goes with what stands beside it",
         eSupport::HOLDERS,
         Stack({Rows(1, "ooooo**occcoo**ooooo"), Rows(1, "oooooo**hhh**ooooooo"), Rows(3, "ooooooo*hhh*oooooooo"),
                Rows(4, "*****ooocccooo******"), Rows(2, "?????ooocccooo??????"), Rows(10, "########HHH#########")}),
         96},
        {"on sticks, the coat round the bitten tip of a stick that ends inside its pop stays", eSupport::HOLDERS,
         Stack({Rows(4, "####################"), Rows(4, "#######cc###########"), Rows(8, "#######HH###########"),
                Rows(2, "####################")}),
         32},
        {"on sticks, a piece on a stick narrower than half a bite goes", eSupport::HOLDERS,
         Stack({Rows(8, "*******ooooooooooooo"), Rows(2, "***hh**ooooooooooooo")})},
        // The top of the front pop's coat lies nearer the middle of the back pop over its stick than its own: it is
        // of the front pop all the same, which the photo shows it to be, and goes with its ball.
        {"on sticks, the part of a pop that the photo shows goes with it, though it lies nearer another pop's stick",
         eSupport::HOLDERS,
         Stack({Rows(8, "............################.."), Rows(6, "******************##########.."),
                Rows(12, "oooooocooooooooooo##JJ######..")}),
         BITE, 8,
         Stack({Rows(8, "............2222222222222222.."), Rows(6, "111111111111111111222222222222"),
                Rows(12, "111111111111111111222222222222")})},
        // A horn of a pop's coat left standing beside the coat of the pop next to it: that coat makes it no wider, and
        // it goes, and its root may go with it, being a point that stands up from its own coat.
        {"on sticks, a horn of a pop's coat beside the next pop's coat goes", eSupport::HOLDERS,
         Stack({Rows(4, "oooooooo****########oooo"), Rows(2, "oooooooo????########oooo"),
                Rows(2, "oooooooo????############"), Rows(2, "###########?############"),
                Rows(4, "########################"), Rows(4, "####HHH#########JJJ#####")}),
         BITE, 8, Stack({Rows(18, "111111111111222222222222")})},
        // The top of an apple beside its core, bitten round, touching what is left of the core's wide hold at a corner.
        {"on sticks, a piece smaller than a bite that touches its stick only at a corner goes", eSupport::HOLDERS,
         Stack({Rows(9, "..........**********.."), Rows(1, "ccccccccch**********.."),
                Rows(6, "cccccccccc............")})},
        // The back pop shows only its top over the front pop, its stick ending behind the front pop: the stick holds
        // it through the front pop while that stands, and not once it is eaten.
        {"on sticks, a pop whose stick ends behind another pop hangs from nothing once that one is eaten",
         eSupport::HOLDERS,
         Stack({Rows(10, "......**********......"), Rows(5, "...oooooooooooooooo..."),
                Rows(5, "...oooooooddooooooo...")}),
         BITE, 8, Stack({Rows(10, "......2222222222......"), Rows(10, "...1111111111111111...")})},
        {"on sticks, the same pop stands on its stick through the front pop while that stands", eSupport::HOLDERS,
         Stack({Rows(10, "......##########......"), Rows(5, "...################..."),
                Rows(5, "...###HH##JJ#######..."), Rows(3, "ooooooccooddoooooooooo")}),
         BITE, 8,
         Stack({Rows(10, "......2222222222......"), Rows(10, "...1111111111111111..."),
                Rows(3, "1111111111111111111111")})},
        // Wider than half a bite, but nowhere that high: a scrap of an apple's coat left on its core's shoulder.
        {"on sticks, a scrap on the stick that is nowhere half a bite across goes whole", eSupport::HOLDERS,
         Stack({Rows(3, "oooooooooooooooooooo"), Rows(5, "oo************oooooo"), Rows(2, "oo*****hh*****oooooo"),
                Rows(4, "oooooooccooooooooooo")})},
        // An apple's core is as wide as a bite: the rim of the apple's top left across it under a bite, or a strip
        // at its side, is a strip beside a hole as on a plate, where it stayed over the core as a coat on a stick.
        {"on sticks, a strip left over a core as wide as an apple's beside a bite goes", eSupport::HOLDERS,
         Stack({Rows(6, "##########cccccccccccc...."), Rows(2, "##########?hhhhhhhhhhh...."),
                Rows(6, "##########cccccccccccc...."), Rows(8, "##########HHHHHHHHHHHH....")})},
        // A crescent of the apple bitten free of the rest round its core, meeting it only at the top, hangs from the
        // core's corner: it goes while the other side of the apple stands on the core, and of the last two crescents
        // round it the smaller goes, so that the bite that parts them does not take both.
        {"on sticks, a crescent hanging from the top corner of a core as wide as an apple's goes", eSupport::HOLDERS,
         Stack({Rows(4, "**********hhhhccccccHHHH########...."), Rows(10, "**********ccccccccccHHHH########...."),
                Rows(2, "**********ccccccccccHHHH#######?...."), Rows(1, "**********ccccccccccHHHH######??...."),
                Rows(1, "**********ccccccccccHHHH####????...."), Rows(4, "oooooooooooooooooooooooooooooooo....")})},
        // The same side, reaching down to the apple's foot beside the core's: it is the apple beside the core's foot,
        // not a crescent hanging from the core's corner, and a bite that leaves it takes it no more.
        {"on sticks, a side beside the foot of a core as wide as an apple's stands, meeting the core higher up",
         eSupport::HOLDERS,
         Stack({Rows(4, "##########HHHHccccccHHHH########...."), Rows(10, "##########ccccccccccHHHH########...."),
                Rows(2, "##########ccccccccccHHHH#######?...."), Rows(1, "##########ccccccccccHHHH######??...."),
                Rows(1, "##########ccccccccccHHHH####????....")})},
        // A side of the apple larger than a bite, bitten free of the rest but for a neck that reaches into its core,
        // thinner than a strip and no longer than one.
        {"on sticks, a side joined to a core as wide as an apple's by a short thin neck goes", eSupport::HOLDERS,
         Stack({Rows(7, "ccccccccccoo*****************.."), Rows(3, "cccccccchh*******************.."),
                Rows(7, "ccccccccccoo*****************.."), Rows(2, "ccccccccccooooooooooooooooooo..")})},
        // A side of the apple narrower than a bite left beside the core's waist, meeting the core only at the foot of
        // its side, while the top of the apple stands on the core.
        {"on sticks, a flap meeting a core as wide as an apple's only under its middle goes", eSupport::HOLDERS,
         Stack({Rows(9, "............HHHHHHHHHHHH......"), Rows(10, "************cccccccccccc......"),
                Rows(6, "************hhcccccccccc......"), Rows(2, "oooooooooooooccccccccccc......")})},
        // A round bite into the side of the apple low down, its edge meeting the apple's side at a sharp angle.
        {"on sticks, the point that a bite leaves of the side of an apple round its core rounds off",
         eSupport::HOLDERS,
         {"ooooooooooooo###HHHHHHHHH###########", "ooooooooooooo###HHHHHHHHH###########",
          "oooooooooooooo##HHHHHHHHH###########", "ooooooooooooo###HHHHHHHHH###########",
          "ooooooooooooo###HHHHHHHHH###########", "ooooooooooooo###HHHHHHHHH###########",
          "ooooooooooooo###HHHHHHHHH###########", "oooooooooooo####HHHHHHHHH###########",
          "ooooooooooo#####HHHHHHHHH###########", "oooooooooo######HHHHHHHHH###########",
          ".oooooooo#######HHHHHHHHH##########.", ".***o??#########HHHHHHHHH##########.",
          "..???###########HHHHHHHHH#########..", "..??############HHHHHHHHH#########..",
          "...?############HHHHHHHHH########...", "...#############HHHHHHHHH########...",
          "....############HHHHHHHHH#######....", "....############HHHHHHHHH#######....",
          ".....###########HHHHHHHHH######.....", ".....###########HHHHHHHHH######.....",
          "......##########HHHHHHHHH#####......", "......##########HHHHHHHHH#####......",
          ".......#########HHHHHHHHH####.......", ".......#########HHHHHHHHH####......."}},
        {"on sticks, of the last two crescents hanging from a core as wide as an apple's, the larger stays",
         eSupport::HOLDERS,
         Stack({Rows(4, "**********hhhhccccccHHHH################...."),
                Rows(10, "**********cccccccccccccc################...."),
                Rows(2, "**********cccccccccccccc###############?...."),
                Rows(1, "**********cccccccccccccc##############??...."),
                Rows(1, "**********cccccccccccccc############????...."),
                Rows(4, "oooooooooooooooooooooooooooooooooooooooo....")})},
        {"in cups, what is left of a cup stays, and the frosting stays where it rests on a cup and goes parted from it",
         eSupport::CUPS,
         Stack({Rows(6, "**********....################"), Rows(6, "oooooooooo....oooooHHHHHHHHHHH"),
                Rows(6, "HHHHHHHHHH....HHHHHHHHHHHHHHHH")})},
        {"in cups, what is left of a cup stays, over a bite into it too, and so does one whose foot hid behind a cake",
         eSupport::CUPS,
         Stack({Rows(6, "HHHHHHHHHH....HHHHHHHHHH"), Rows(6, "cccccccccc....oooooooooo"),
                Rows(6, "HHHHHHHHHH....oooooooooo")})},
        {"in cups, a tall strip of frosting left on the rim of a cup whose cake is eaten goes", eSupport::CUPS,
         Stack({Rows(12, "*****ooooo....######"), Rows(6, "HHHHHHcooo....HHHHHH")})},
        {"in cups, frosting that rests on a cup across no more than a sliver goes", eSupport::CUPS,
         Stack({Rows(6, "****************"), Rows(6, "ooooooooooHHHHHH"), Rows(6, "HHHHHHHHHHHHHHHH")})},
        // The photo of the cups alone leaves out their soft outline: the frosting of a front cupcake, drawn over the
        // foot of the cup behind it, touches the cupcake behind only through that outline, a texel wide.
        {"in cups, what is left of a front cupcake's frosting over its eaten cup goes, though it touches the "
         "outline of the cup behind it",
         eSupport::CUPS,
         Stack(
             {Rows(8, "....################################...."), Rows(12, ".....#HHHHHHHHHHHHHHHHHHHHHHHHHHHH#....."),
              Rows(4, ".....#HHHHHHH**************HHHHHHH#....."), Rows(10, "...**********************************..."),
              Rows(8, "...oooooooooooooooooooooooooooooooooo..."),
              Rows(10, ".....cccccccccccccccccccccccccccccc.....")}),
         86, 4},
        {"in cups, a bite into the face of the frosting opens it from its top, leaving no ring round a hole",
         eSupport::CUPS,
         Stack({Rows(5, "...#####******#####..."), Rows(8, ".#######oooooo#######."), Rows(3, ".####################."),
                Rows(6, "..HHHHHHHHHHHHHHHHHH..")})},
        // A fruit on the top of the frosting, half over the bite's columns: the notch goes round it, not through it.
        {"in cups, a bite into the face of the frosting opens it from its top, but leaves the fruit lying on it "
         "beside the bite whole, not cut straight down the notch's side",
         eSupport::CUPS,
         Stack({Rows(5, "...#####***FFFFFF##..."), Rows(8, ".#######oooooo#######."), Rows(3, ".####################."),
                Rows(6, "..HHHHHHHHHHHHHHHHHH..")})},
        // A bite into the band of a cup at the back, as wide as most of the cupcake, its top in the foot of the
        // frosting: the frosting over the bite's middle is higher than the bite, over its sides, where the frosting
        // rounds off, it is not.
        {"in cups, a bite into the band of a cup under a frosting higher than the bite over its middle leaves the "
         "frosting standing over it",
         eSupport::CUPS,
         Stack({Rows(4, "............##########............"), Rows(8, "..##############################.."),
                Rows(4, "..######oooooooooooooooooo######.."), Rows(6, "..HHHHHHooooooooooooooooooHHHHHH.."),
                Rows(5, "..HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH..")})},
        {"in cups, frosting left as horns on the corners of a bitten cup, nowhere as wide as a strand, goes",
         eSupport::CUPS,
         Stack({Rows(10, "..*********oooooooooooooooooooo*********.."),
                Rows(3, "...HHHHHHHHccccccccccccccccccccHHHHHHHH..."),
                Rows(10, "...HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH...")}),
         86, 4},
        {"in cups, a bite into the foot of the frosting and the top of its cup opens the frosting from its top, "
         "leaving no arch over the bitten cup",
         eSupport::CUPS,
         Stack({Rows(5, "...#####******#####..."), Rows(4, ".#######oooooo#######."), Rows(4, "..HHHHHHccccccHHHHHH.."),
                Rows(6, "..HHHHHHHHHHHHHHHHHH..")})},
        // A front cupcake whose top was bitten before, bitten low on its paper: the soft foot of its frosting dips to
        // the bite between two stretches of the cup's rim.
        {"in cups, a bite into the paper under the cup's rim opens no slit up the frosting where its foot dips to the "
         "bite",
         eSupport::CUPS,
         Stack({Rows(6, "..########oooooooooo########.."), Rows(6, "..##########################.."),
                Rows(2, "..HHHHHHHHHHHH##HHHHHHHHHHHH.."), Rows(10, "..HHHHHooooooooooooooooHHHHH.."),
                Rows(5, "..HHHHHHHHHHHHHHHHHHHHHHHHHH..")})},
        {"in cups, the frosting of a cupcake whose cup is eaten goes, though it touches the frosting beside it",
         eSupport::CUPS, Stack({Rows(6, "##########**********"), Rows(6, "HHHHHHHHH.ccccccccc.")})},
        {"in cups, the frosting over a cup eaten from under it goes, and so does the sliver of the cup's rim left "
         "under it, then standing alone in the tin",
         eSupport::CUPS,
         Stack({Rows(16, ".**************************************."),
                Rows(1, "..hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.."),
                Rows(14, "..cccccccccccccccccccccccccccccccccccc..")}),
         86, 4},
        // A cupcake at the back, the band of its cup showing between its frosting and the frosting in front, bitten
        // through the middle of that band: its cup goes on down behind the cupcake in front.
        {"in cups, a cupcake at the back bitten through the band of its cup stands on its cup behind the cupcake in "
         "front",
         eSupport::CUPS,
         Stack({Rows(16, "..##########################.."), Rows(3, "..######oooooooooooooo######.."),
                Rows(1, "..HHHHHHccccccccccccccHHHHHH.."), Rows(2, "..######oooooooooooooo######.."),
                Rows(6, "..##########################.."), Rows(6, "...HHHHHHHHHHHHHHHHHHHHHHHH...")})},
        // A band bitten across, the bites reaching on into the top of the frosting in front, a little or deep: the
        // cup goes on down behind what is left of that frosting under a shallow notch, but not over a deep one,
        // where the tin shows.
        {"in cups, a cupcake at the back whose band is bitten on a little into the top of the frosting in front "
         "stands on its cup behind that frosting",
         eSupport::CUPS,
         Stack({Rows(16, "........##############........"), Rows(3, "........oooooooooooooo........"),
                Rows(1, "..cccccccccccccccccccccccccc.."), Rows(1, "..?####oooooooooooooooo####?.."),
                Rows(1, "..#####oooooooooooooooo#####.."), Rows(8, "..##########################.."),
                Rows(6, "...HHHHHHHHHHHHHHHHHHHHHHHH...")})},
        {"in cups, a cupcake at the back whose band is bitten on deep into the top of the frosting in front goes",
         eSupport::CUPS,
         Stack({Rows(16, "........**************........"), Rows(3, "........oooooooooooooo........"),
                Rows(1, "..cccccccccccccccccccccccccc.."), Rows(1, "..?####oooooooooooooooo####?.."),
                Rows(3, "..#####oooooooooooooooo#####.."), Rows(6, "..##########################.."),
                Rows(6, "...HHHHHHHHHHHHHHHHHHHHHHHH...")})},
        // The same bite, into a band above a notch that an earlier bite opened in the frosting in front: together the
        // two make a hole higher than the frosting at the back over it, though the bite into that cupcake is lower.
        {"in cups, a bite into the band of a cup at the back that joins a notch in the frosting in front opens the "
         "frosting at the back by its own height",
         eSupport::CUPS,
         Stack({Rows(14, "..##########################.."), Rows(4, "..######oooooooooooooo######.."),
                Rows(2, "..HHHHHHccccccccccccccHHHHHH.."), Rows(10, "..######oooooooooooooo######.."),
                Rows(6, "..##########################.."), Rows(6, "...HHHHHHHHHHHHHHHHHHHHHHHH...")})},
        {"in cups, a strip of a cup narrower than a thin strip beside a bite, with no frosting on it, goes",
         eSupport::CUPS, Stack({Rows(6, "..hhhcccccccccccc..")})},
        // A cupcake in front bitten low on its paper on both sides, its rim left over the bites and its middle
        // between them.
        {"in cups, the frosting stands on the rim of its cup over two bites, held up by the cup's middle between them",
         eSupport::CUPS,
         Stack({Rows(6, "..####################.."), Rows(1, "..HHHHHHHHHHHHHHHHHHHH.."),
                Rows(4, "..cccccccHHHHHHccccccc.."), Rows(1, "..HHHHHHHHHHHHHHHHHHHH..")})},
        // A cupcake bitten low on its paper twice side by side, down to the tin: a wall of its cup is left at one side.
        {"in cups, a frosting wider than a bite and higher than half of one stands on a wall of its cup left beside "
         "the "
         "bites, as wide as a thin strip",
         eSupport::CUPS, Stack({Rows(18, "..####################.."), Rows(6, "..HHHHHccccccccccccccc..")})},
        {"in cups, such a frosting goes from a wall of its cup thinner than a thin strip", eSupport::CUPS,
         Stack({Rows(18, "..********************.."), Rows(6, "..hhhccccccccccccccccc..")})},
        {"in cups, a cup drawn thinner than half a thin strip stays while no bite comes near it", eSupport::CUPS,
         Stack({Rows(2, "..HHHHHHHH..................cccc")}), 40, 4},
        {"in cups, the outline along the foot of a cup stays while another cupcake is bitten", eSupport::CUPS,
         Stack({Rows(6, "##########....ooooooooo"), Rows(6, "HHHHHHHHHH....ccccccccc"),
                Rows(2, "##########....ooooooooo")})},
        // A fruit tart seen from above, as the screen shows it at 1280 x 720, bitten on both sides of a piece of its
        // front: the cream left between the bites stands up from the piece as a low peak, 30 across and 9 high.
        {"lying flat, the peak that two bites leave standing up between them on a piece of the treat goes down to "
         "where "
         "the piece is a thin strip wide, the corners of the end it leaves round off, and the piece stays",
         eSupport::OWN_FEET,
         Stack({Rows(2, "....................oooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "....................oooooooooooooo*ooooooooooooooooooooooo"),
                Rows(1, "....................ooooooooooooo***oooooooooooooooooooooo"),
                Rows(1, "....................oooooooooooo*****ooooooooooooooooooooo"),
                Rows(1, "....................ooooooooooo*******oooooooooooooooooooo"),
                Rows(1, "....................oooooooooo*********ooooooooooooooooooo"),
                Rows(1, "....................ooooooooo***********oooooooooooooooooo"),
                Rows(1, "....................oooooooo??#########??ooooooooooooooooo"),
                Rows(1, "....................ooooooo??###########??oooooooooooooooo"),
                Rows(1, "....................ooooooo?#############?oooooooooooooooo"),
                Rows(2, "....................oooooo??#############?oooooooooooooooo"),
                Rows(1, "....................oooooo################oooooooooooooooo"),
                Rows(2, "....................ooooo#################oooooooooooooooo"),
                Rows(1, "....................oooo###################ooooooooooooooo"),
                Rows(1, "....................ooo####################ooooooooooooooo"),
                Rows(2, "....................oo#####################ooooooooooooooo"),
                Rows(2, "....................o######################ooooooooooooooo"),
                Rows(1, "....................#######################ooooooooooooooo"),
                Rows(3, "###########################################ooooooooooooooo"),
                Rows(2, "############################################oooooooooooooo"),
                Rows(1, "#############################################ooooooooooooo"),
                Rows(32, "############################################oooooooooooooo")}),
         86.4f,
         8.0f / 3,
         {},
         1.5f,
         true},
        // The same, the bite on the right of the peak taken only over it: the tart under the end that the peak leaves
        // reaches out beside the end to the tart's edge, and keeps all of it, where a row of it went from the end out
        // to the edge as a straight slit.
        {"lying flat, the treat reaching out beside the end that a peak leaves keeps its rows beside the end",
         eSupport::OWN_FEET,
         Stack({Rows(2, "oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "ooooooooooooo*oooooooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "oooooooooooo***ooooooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "ooooooooooo*****oooooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "oooooooooo*******ooooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "ooooooooo*********oooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "oooooooo***********ooooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "ooooooo??#########??oooooooooooooooooooooooooooooooooooooooo"),
                Rows(1, "oooooo??###########??ooooooooooooooooooooooooooooooooooooooo"),
                Rows(4, "ooooo?######################################################"),
                Rows(4, "oooo########################################################"),
                Rows(40, "############################################################")}),
         86.4f,
         8.0f / 3,
         {},
         1.5f,
         true},
        // A fruit tart seen from above, bitten just inside its front edge: the crust left in front of the bite, 24
        // deep, was cut away in a V from the bite out to the edge, its sides straight across the crust. What stays
        // beside the notch may round off from the bite out along the edge.
        {"lying flat, a thin strip left between a bite and the treat's edge goes as a round notch, the treat beside "
         "it keeping a bite's round edge",
         eSupport::OWN_FEET,
         Stack({Rows(4, "##############################"), Rows(1, "#############oooo#############"),
                Rows(1, "############oooooo############"), Rows(2, "###########oooooooo###########"),
                Rows(1, "##########oooooooooo##########"), Rows(2, "###########oooooooo###########"),
                Rows(1, "###########?oooooo?###########"), Rows(1, "##########???oooo???##########"),
                Rows(2, "#########???******???#########"), Rows(1, "########????******????########")}),
         80,
         8,
         {},
         0,
         true},
    };
    for (const Case& row : cases) {
        std::string found = Found(row);
        const std::string expected = Expected(row);
        for (size_t index = 0; index < found.size() && index < expected.size(); ++index)
            if (expected[index] == '?') found[index] = '?';
        EXPECT_EQ(found, expected) << row.Name;
    }
}

TEST(BiteLeftoversTest, ARoundBiteDownTowardsThePlateLeavesTheFloorUnderItsTipWhole) {
    // The front right crispy square as the canvas at 1280 by 720 held it, in texels 8/3 by 1.5 units: its top eaten,
    // a bite 57.75 across from its top down to 21 units over its foot, one before it at its left. The floor under the
    // bite's tip is too low for a strip's round, but the bite did not leave it as a strip along it: it is the square.
    const Case row{"",
                   eSupport::PLATE,
                   Stack({Rows(4, "....oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo..."),
                          Rows(3, "....###########oooooooooooooo###################################..."),
                          Rows(5, "....##########ooooooooooooooo###################################..."),
                          Rows(2, "....###########oooooooooooooo###################################..."),
                          Rows(2, "....###########oooooooooooooo####################################.."),
                          Rows(2, "....###########oooooooooooooo###################################..."),
                          Rows(1, "....###########ooooooooooooo####################################..."),
                          Rows(1, "....############oooooooooooo####################################..."),
                          Rows(1, "....#############oooooooooo#####################################..."),
                          Rows(1, "....#############ooooooooo######################################..."),
                          Rows(1, "....##############ooooooo########################################.."),
                          Rows(1, "....###################o#########################################.."),
                          Rows(7, "....##############################################################."),
                          Rows(1, "...###############################################################."),
                          Rows(1, "..###############################################################.."),
                          Rows(2, "..##############################################################..."),
                          Rows(1, "..#############################################################...."),
                          Rows(2, "..############################################################....."),
                          Rows(1, "..###########################################################......"),
                          Rows(1, "..###########......#######..............######......########......."),
                          Rows(1, "..#########.........#####...............#####.......########......."),
                          Rows(1, "...########.........................................#######........"),
                          Rows(1, "...#######...........................................#####........."),
                          Rows(1, "...................................................................")}),
                   57.75f,
                   8.f / 3,
                   {},
                   1.5f};
    const std::string found = Found(row);
    const size_t width = row.Rows.front().size();
    constexpr size_t UNDER_THE_TIP = 20;
    const std::string floor = found.substr(found.size() - UNDER_THE_TIP * width);
    EXPECT_EQ(floor.find('x'), std::string::npos) << "a slit went from the tip of the bite down to the plate";
}

TEST(BiteLeftoversTest, ABitesPieceOnAPlateIsTheTreatUnderTheFingerWithoutTheDecorationsOnIt) {
    // Two rows of squares on a plate, each 12 texels of 8 high and 4 apart, '+' a fruit lying on the front square whose
    // top reaches over to the back square's foot, with a speck of its soft edge that its own picture leaves out, 'c' a
    // cherry standing on the back square.
    const std::vector<std::string> rows =
        Stack({Rows(3, ".....cc......."), Rows(12, "..##########.."), Rows(2, "......++......"),
               Rows(2, "......++......"), Rows(1, ".....++++....."), Rows(1, ".....++#+....."),
               Rows(1, ".....++++....."), Rows(9, "..##########.."), Rows(1, "..............")});
    const auto heightAt = [&](eSupport support, int x, int rowFromTop) {
        BiteLeftovers::Shape shape;
        shape.Width = static_cast<int>(rows.front().size());
        shape.Height = static_cast<int>(rows.size());
        shape.TexelWidth = shape.TexelHeight = 8;
        shape.Support = support;
        const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
        shape.Drawn.resize(count);
        shape.Held.resize(count);
        shape.OnTop.resize(count);
        for (int y = 0; y < shape.Height; ++y)
            for (int column = 0; column < shape.Width; ++column) {
                const char letter = rows[shape.Height - 1 - y][column];
                const size_t index = static_cast<size_t>(y) * shape.Width + column;
                shape.Drawn[index] = letter != '.';
                shape.OnTop[index] = letter == '+' || letter == 'c';
            }
        return BiteLeftovers(shape).FindPieceHeight(x, shape.Height - 1 - rowFromTop);
    };
    // On a plate, a finger on the front square, on its fruit or on the back square bites that square alone, 9 and 12
    // texels high: the fruit neither joins the two nor adds to their height.
    EXPECT_EQ(heightAt(eSupport::PLATE, 3, 25), 9 * 8);
    EXPECT_EQ(heightAt(eSupport::PLATE, 7, 19), 9 * 8);
    EXPECT_EQ(heightAt(eSupport::PLATE, 3, 5), 12 * 8);
    EXPECT_EQ(heightAt(eSupport::PLATE, 5, 1), 12 * 8);
    // A finger on the fruit beside the speck bites the square under the fruit, not the speck.
    EXPECT_EQ(heightAt(eSupport::PLATE, 6, 20), 9 * 8);
    // On its own feet, as a tray of doughnuts, the picture's pieces are as drawn.
    EXPECT_EQ(heightAt(eSupport::OWN_FEET, 3, 25), 31 * 8);
}

}

namespace Kelto::Baking {

TEST(BiteLeftoversTest, AFingerOnASmallSquareBitesItFromTheTopDownAndNeverPartsItBetweenTwoUprights) {
    // A crispy square on a plate, 160 by 80 in texels 4 units square, and bites 40 across: half a bite is 5 texels.
    constexpr int WIDE = 40, HIGH = 20;
    constexpr float SQUARE_BITE = 40;
    struct Case {
        const char* Name;
        /// The texels eaten, as boxes of columns and rows, inclusive.
        std::vector<std::array<int, 4>> Eaten;
        /// Where the finger is, and where the bite goes, if elsewhere.
        std::pair<int, int> Finger;
        std::optional<std::pair<int, int>> Bite;
        /// How high the treat is, in texels, as a cake far higher than a square.
        int High = HIGH;
    };
    const std::vector<Case> cases{
        {"a whole square tapped in its middle is bitten from its top there", {}, {20, 9}, std::pair{20, 14}},
        {"a finger on the floor of a notch bites the top of the narrower side beside it, from the notch out",
         {{12, 21, 8, 19}},
         {16, 4},
         std::pair{6, 14}},
        {"with one side bitten down already, it bites the side that still stands up, however wider",
         {{12, 21, 8, 19}, {0, 11, 13, 19}},
         {16, 4},
         std::pair{27, 14}},
        {"with both sides bitten down, the finger on the floor parts the square from the plate up",
         {{0, 39, 8, 19}},
         {20, 7},
         std::pair{20, 5}},
        {"a stump about a mouthful large is bitten in its middle, wherever the finger is on it",
         {{10, 39, 0, 19}, {0, 9, 12, 19}},
         {9, 2},
         std::pair{4, 5}},
        {"a finger high on a side is where the bite goes", {{12, 21, 8, 19}}, {28, 17}, std::nullopt},
        {"a finger near the end of a low bar bites out over its end, leaving no crumb of it beside the bite",
         {{0, 39, 9, 19}},
         {31, 4},
         std::pair{34, 5}},
        {"a cake, taller than an arch, is bitten where the finger is", {}, {20, 9}, std::nullopt, 40},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        BiteLeftovers::Shape shape;
        shape.Width = WIDE + 2;
        shape.Height = row.High + 1;
        shape.TexelWidth = shape.TexelHeight = 4;
        shape.Support = eSupport::PLATE;
        const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
        shape.Drawn.assign(count, 0);
        std::vector<uint8_t> eaten(count, 0);
        // A blank column on each side and a blank row over it.
        const auto indexOf = [&](int x, int y) { return static_cast<size_t>(y) * shape.Width + x + 1; };
        for (int y = 0; y < row.High; ++y)
            for (int x = 0; x < WIDE; ++x)
                shape.Drawn[indexOf(x, y)] = 1;
        for (const auto& [fromX, toX, fromY, toY] : row.Eaten)
            for (int y = fromY; y <= toY; ++y)
                for (int x = fromX; x <= toX; ++x)
                    eaten[indexOf(x, y)] = 1;
        const std::optional<std::pair<int, int>> bite = BiteLeftovers(shape).FindSideToBite(
            eaten, row.Finger.first + 1, row.Finger.second, SQUARE_BITE, SQUARE_BITE);
        const std::optional<std::pair<int, int>> expected =
            row.Bite ? std::optional(std::pair{row.Bite->first + 1, row.Bite->second}) : std::nullopt;
        EXPECT_EQ(bite, expected);
    }
}

}

namespace Kelto::Baking {

namespace {

/// A doughnut seen from above in texels a unit square, 120 by 60, round a hole 40 by 16: its band is 22 thick at its
/// back and front and 40 at its ends. A bite is 36 across and 24 high, its round edge drawn as an ellipse.
constexpr int DOUGHNUT_WIDE = 124, DOUGHNUT_HIGH = 64;
constexpr float DOUGHNUT_BITE_WIDTH = 36, DOUGHNUT_BITE_HEIGHT = 24;

bool IsInEllipse(float x, float y, float across, float up) {
    return (x * x) / (across * across) + (y * y) / (up * up) <= 1;
}

BiteLeftovers::Shape MakeDoughnut() {
    BiteLeftovers::Shape shape;
    shape.Width = DOUGHNUT_WIDE;
    shape.Height = DOUGHNUT_HIGH;
    shape.Support = eSupport::OWN_FEET;
    shape.HasRings = true;
    const size_t count = static_cast<size_t>(DOUGHNUT_WIDE) * DOUGHNUT_HIGH;
    shape.Drawn.resize(count);
    shape.Held.resize(count);
    for (int y = 0; y < DOUGHNUT_HIGH; ++y)
        for (int x = 0; x < DOUGHNUT_WIDE; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - DOUGHNUT_WIDE / 2.0f,
                        dy = static_cast<float>(y) + 0.5f - DOUGHNUT_HIGH / 2.0f;
            shape.Drawn[static_cast<size_t>(y) * DOUGHNUT_WIDE + x] =
                IsInEllipse(dx, dy, 60, 30) && !IsInEllipse(dx, dy, 20, 8);
        }
    return shape;
}

/// Eats a bite of the doughnut at a texel.
void EatDoughnutAt(std::vector<uint8_t>& eaten, int x, int y) {
    for (int row = 0; row < DOUGHNUT_HIGH; ++row)
        for (int column = 0; column < DOUGHNUT_WIDE; ++column)
            if (IsInEllipse(static_cast<float>(column - x), static_cast<float>(row - y), DOUGHNUT_BITE_WIDTH / 2,
                            DOUGHNUT_BITE_HEIGHT / 2))
                eaten[static_cast<size_t>(row) * DOUGHNUT_WIDE + column] = 1;
}

/// The parts of the marked texels of the doughnut's grid, each of texels touching side by side or at a corner, with
/// how far each reaches either way, in texels.
std::vector<std::pair<std::vector<size_t>, int>> FindPartsOnDoughnut(std::vector<uint8_t> marked) {
    std::vector<std::pair<std::vector<size_t>, int>> parts;
    for (size_t start = 0; start < marked.size(); ++start) {
        if (!marked[start]) continue;
        std::vector<size_t> part{start};
        marked[start] = 0;
        int minX = DOUGHNUT_WIDE, maxX = -1, minY = DOUGHNUT_HIGH, maxY = -1;
        for (size_t next = 0; next < part.size(); ++next) {
            const int x = static_cast<int>(part[next] % DOUGHNUT_WIDE),
                      y = static_cast<int>(part[next] / DOUGHNUT_WIDE);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    const size_t index = static_cast<size_t>(ny) * DOUGHNUT_WIDE + nx;
                    if (nx < 0 || ny < 0 || nx >= DOUGHNUT_WIDE || ny >= DOUGHNUT_HIGH || !marked[index]) continue;
                    marked[index] = 0;
                    part.push_back(index);
                }
        }
        parts.emplace_back(std::move(part), std::max(maxX - minX, maxY - minY) + 1);
    }
    return parts;
}

}

TEST(BiteLeftoversTest, AFingerOnADoughnutsBandBitesItSoThatNoSliverOfTheBandIsLeftBesideTheBite) {
    const BiteLeftovers doughnut(MakeDoughnut());
    const size_t count = static_cast<size_t>(DOUGHNUT_WIDE) * DOUGHNUT_HIGH;
    // What a bite at a texel leaves of the band that goes with it as a sliver, in texels: what goes reaching along the
    // band farther than most of it is thick, not a corner that rounds off beside the bite.
    const float reach = BiteLeftovers::RING_REACH * doughnut.GetRingBand();
    const auto sliversLeftBy = [&](int x, int y) {
        std::vector<uint8_t> eaten(count, 0);
        EatDoughnutAt(eaten, x, y);
        size_t slivers = 0;
        for (const auto& [part, along] :
             FindPartsOnDoughnut(doughnut.FindWhatGoes(eaten, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT)))
            if (static_cast<float>(along) > reach) slivers += part.size();
        return slivers;
    };
    struct Finger {
        const char* Name;
        int X, Y;
    };
    for (const Finger& finger : {Finger{"low on the back of the band", 62, 44}, Finger{"high on its front", 62, 16},
                                 Finger{"in the middle of its right end", 102, 30}}) {
        SCOPED_TRACE(finger.Name);
        ASSERT_GT(sliversLeftBy(finger.X, finger.Y), 20u) << "a bite at the finger leaves no sliver to mend";
        const std::vector<uint8_t> none(count, 0);
        const std::optional<std::pair<int, int>> bite =
            doughnut.FindMouthfulOfRing(none, finger.X, finger.Y, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT);
        ASSERT_TRUE(bite);
        // The bite is over the finger, nudged by less than half of itself, and what is left beside it is no more than a
        // crumb of a sliver once what goes with it has gone.
        EXPECT_LT(static_cast<float>(std::abs(bite->first - finger.X)), DOUGHNUT_BITE_WIDTH / 2);
        EXPECT_LT(static_cast<float>(std::abs(bite->second - finger.Y)), DOUGHNUT_BITE_HEIGHT / 2);
        EXPECT_LE(sliversLeftBy(bite->first, bite->second), 8u) << "at " << bite->first << ", " << bite->second;
    }
}

TEST(BiteLeftoversTest, AFingerAnywhereOnADoughnutBitesWithinHalfABiteOfIt) {
    // Wherever a child puts its finger on the band, whole or bitten at its back, a bite moved to mend what it leaves is
    // nudged by less than half of itself each way: the bite is where the finger is.
    const BiteLeftovers doughnut(MakeDoughnut());
    const size_t count = static_cast<size_t>(DOUGHNUT_WIDE) * DOUGHNUT_HIGH;
    const std::vector<uint8_t> whole(count, 0);
    const std::vector<uint8_t> bitten = [&] {
        std::vector<uint8_t> eaten(count, 0);
        EatDoughnutAt(eaten, 62, 48);
        return eaten;
    }();
    for (const std::vector<uint8_t>* eaten : {&whole, &bitten})
        for (int y = 0; y < DOUGHNUT_HIGH; ++y)
            for (int x = 0; x < DOUGHNUT_WIDE; ++x) {
                const std::optional<std::pair<int, int>> bite =
                    doughnut.FindMouthfulOfRing(*eaten, x, y, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT);
                if (!bite) continue;
                EXPECT_LT(static_cast<float>(std::abs(bite->first - x)), DOUGHNUT_BITE_WIDTH / 2)
                    << "the finger at " << x << ", " << y << (eaten == &bitten ? " beside the bite" : "");
                EXPECT_LT(static_cast<float>(std::abs(bite->second - y)), DOUGHNUT_BITE_HEIGHT / 2)
                    << "the finger at " << x << ", " << y << (eaten == &bitten ? " beside the bite" : "");
            }
}

TEST(BiteLeftoversTest, AFingerOnAShortArcOfADoughnutsBandTakesAMouthfulAndLeavesTheRestOfTheArc) {
    // The doughnut above with both ends of its back band bitten off, the arc of the band left between the bites a
    // little longer than a bite: a bite in its middle would leave a crumb at each end, and the three go together.
    const BiteLeftovers::Shape shape = MakeDoughnut();
    const BiteLeftovers doughnut(shape);
    const size_t count = shape.Drawn.size();
    const float bite = std::numbers::pi_v<float> / 4 * DOUGHNUT_BITE_WIDTH * DOUGHNUT_BITE_HEIGHT;
    struct Arc {
        const char* Name;
        int Left, Right, FingerX;
    };
    for (const Arc& arc : {Arc{"a finger in the middle of the arc", 18, 106, 62},
                           Arc{"a finger a little right of its middle", 18, 106, 66},
                           Arc{"a finger in the middle of a shorter arc", 20, 104, 62}}) {
        SCOPED_TRACE(arc.Name);
        std::vector<uint8_t> eaten(count, 0);
        for (const int x : {arc.Left, arc.Right})
            for (const int y : {44, 56})
                EatDoughnutAt(eaten, x, y);
        const auto leftOf = [&](const std::vector<uint8_t>& gone) {
            int left = 0;
            for (size_t index = 0; index < count; ++index)
                left += shape.Drawn[index] && !gone[index] && static_cast<int>(index / DOUGHNUT_WIDE) >= 40;
            return left;
        };
        // What is left of the back band, above the hole, once what the bites left hanging went.
        const std::vector<uint8_t> goes = doughnut.FindWhatGoes(eaten, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT);
        for (size_t index = 0; index < count; ++index)
            eaten[index] = eaten[index] || goes[index];
        const int before = leftOf(eaten);
        ASSERT_GT(static_cast<float>(before), 1.5f * bite) << "the arc left is no longer than a bite and a half";
        ASSERT_LT(static_cast<float>(before), 2.0f * bite) << "the arc left is a band, not a short arc";
        constexpr int FINGER_Y = 51;
        const auto [x, y] =
            doughnut.FindMouthfulOfRing(eaten, arc.FingerX, FINGER_Y, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT)
                .value_or(std::pair{arc.FingerX, FINGER_Y});
        // The bite is over the finger, nudged by less than half of itself.
        EXPECT_LT(std::abs(x - arc.FingerX), DOUGHNUT_BITE_WIDTH / 2);
        EXPECT_LT(std::abs(y - FINGER_Y), DOUGHNUT_BITE_HEIGHT / 2);
        EatDoughnutAt(eaten, x, y);
        const std::vector<uint8_t> after = doughnut.FindWhatGoes(eaten, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT);
        for (size_t index = 0; index < count; ++index)
            eaten[index] = eaten[index] || after[index];
        const int left = leftOf(eaten);
        EXPECT_LE(static_cast<float>(before - left), 1.3f * bite)
            << "the tap at " << x << ", " << y << " took " << static_cast<float>(before - left) / bite << " bites";
        EXPECT_GT(left, 0) << "the tap at " << x << ", " << y << " took all the arc";
    }
}

TEST(BiteLeftoversTest, BitesOfADoughnutOneAfterAnotherLeaveNoPointedTipOfTheBand) {
    // The doughnut above, bitten where a child puts its finger, each bite moved as a finger on the band moves it.
    const BiteLeftovers::Shape shape = MakeDoughnut();
    const BiteLeftovers doughnut(shape);
    const size_t count = shape.Drawn.size();
    // A tip is what is left that no round half as wide as the band, lying wholly on what is left, covers.
    const int tip = static_cast<int>(doughnut.GetRingBand() / 4);
    ASSERT_GT(tip, 2);
    const auto findTips = [&](const std::vector<uint8_t>& kept) {
        const auto isKept = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < DOUGHNUT_WIDE && y < DOUGHNUT_HIGH &&
                   kept[static_cast<size_t>(y) * DOUGHNUT_WIDE + x];
        };
        const auto isRoundIn = [&](int x, int y) {
            for (int dy = -tip; dy <= tip; ++dy)
                for (int dx = -tip; dx <= tip; ++dx)
                    if (dx * dx + dy * dy <= tip * tip && !isKept(x + dx, y + dy)) return false;
            return true;
        };
        std::vector<uint8_t> covered(count, 0);
        for (int y = 0; y < DOUGHNUT_HIGH; ++y)
            for (int x = 0; x < DOUGHNUT_WIDE; ++x)
                if (isRoundIn(x, y))
                    for (int dy = -tip; dy <= tip; ++dy)
                        for (int dx = -tip; dx <= tip; ++dx)
                            if (dx * dx + dy * dy <= tip * tip)
                                covered[static_cast<size_t>(y + dy) * DOUGHNUT_WIDE + x + dx] = 1;
        std::vector<uint8_t> tips(count, 0);
        for (size_t index = 0; index < count; ++index)
            tips[index] = kept[index] && !covered[index];
        return FindPartsOnDoughnut(tips);
    };
    std::vector<uint8_t> eaten(count, 0);
    for (const auto& [fingerX, fingerY] :
         std::vector<std::pair<int, int>>{{62, 44}, {28, 30}, {90, 14}, {100, 40}, {40, 16}, {62, 56}}) {
        SCOPED_TRACE(testing::Message() << "the finger at " << fingerX << ", " << fingerY);
        const size_t finger = static_cast<size_t>(fingerY) * DOUGHNUT_WIDE + fingerX;
        if (!shape.Drawn[finger] || eaten[finger]) continue;
        const auto [x, y] =
            doughnut.FindMouthfulOfRing(eaten, fingerX, fingerY, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT)
                .value_or(std::pair{fingerX, fingerY});
        EatDoughnutAt(eaten, x, y);
        const std::vector<uint8_t> goes = doughnut.FindWhatGoes(eaten, DOUGHNUT_BITE_WIDTH, DOUGHNUT_BITE_HEIGHT);
        std::vector<uint8_t> kept(count);
        for (size_t index = 0; index < count; ++index) {
            eaten[index] = eaten[index] || goes[index];
            kept[index] = shape.Drawn[index] && !eaten[index];
        }
        // A stray texel at a corner is no tip.
        for (const auto& [part, along] : findTips(kept))
            EXPECT_LE(part.size(), 4u) << "the bite at " << x << ", " << y << " left a tip at "
                                       << part.front() % DOUGHNUT_WIDE << ", " << part.front() / DOUGHNUT_WIDE;
    }
}

}

namespace Kelto::Baking {

TEST(BiteLeftoversTest, AFingerOnACupcakesFrostingBitesNudgedTowardItsTopAndOneOnItsCupTowardTheCupsSide) {
    // A cupcake in its tin, 28 texels wide in texels 4 units square: a cup 10 high under a frosting, and bites 40
    // across, 10 texels.
    constexpr int WIDE = 28, CUP = 10;
    constexpr float CUP_BITE = 40;
    struct Case {
        const char* Name;
        /// How high the frosting is, in texels, and the rows eaten at its top.
        int Frosting;
        int EatenAtTop;
        /// The finger's row, and where the bite goes, if elsewhere: its row, and its column where not the finger's.
        int Finger;
        std::optional<int> Bite;
        std::optional<int> Column = std::nullopt;
        /// The finger's column, and how many columns of the cup an earlier bite took at its left, up to which row.
        int FingerColumn = 10;
        int EatenAtSide = 0;
        int SideRows = CUP;
    };
    const std::vector<Case> cases{
        {"a finger in the face of the frosting bites nudged toward its top, by less than half a bite", 20, 0, 20, 24},
        {"so does one low on a frosting less than two bites high", 19, 0, 11, 15},
        {"a finger under the floor of a notch bites nudged toward the floor", 20, 4, 15, 19},
        {"one nearer the top bites three quarters of the bite in the frosting, the rest over its top", 20, 0, 25, 27},
        {"a finger near the top bites where it is", 20, 0, 28, std::nullopt},
        {"a finger low on a frosting two bites high or more bites where it is", 22, 0, 11, std::nullopt},
        {"a finger on the cup bites nudged toward its nearer side, by less than half a bite, leaving no thin wall of "
         "it "
         "beside the bite",
         20, 0, 5, 5, 6},
        {"a finger low on the cup is nudged down toward its foot too, leaving no strip of it under the bite", 20, 0, 6,
         3, 6},
        {"a finger on a cup bitten on its side before, where a bite would leave a thin wall between the two, bites "
         "nudged toward that earlier bite",
         20, 0, 5, 5, 13, 17, 9},
        {"a finger on a cup beside an earlier bite, where it leaves no thin wall, bites where it is", 20, 0, 5,
         std::nullopt, std::nullopt, 12, 9},
        {"a finger beside an earlier bite low on the cup, under whose rim the cup still shows, is not nudged into that "
         "bite, where it would bite nothing new",
         20, 0, 5, std::nullopt, std::nullopt, 12, 9, 7},
        {"a finger on a cup over the edge of an earlier bite, beside a thin wall, bites where it is: nudged toward the "
         "wall, it would leave a thin stem of paper between the two bites",
         20, 0, 5, std::nullopt, std::nullopt, 19, 16},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        BiteLeftovers::Shape shape;
        shape.Width = WIDE + 2;
        shape.Height = CUP + row.Frosting + 1;
        shape.TexelWidth = shape.TexelHeight = 4;
        shape.Support = eSupport::CUPS;
        const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
        shape.Drawn.assign(count, 0);
        shape.Held.assign(count, 0);
        std::vector<uint8_t> eaten(count, 0);
        // A blank column on each side and a blank row over it.
        const auto indexOf = [&](int x, int y) { return static_cast<size_t>(y) * shape.Width + x + 1; };
        for (int y = 0; y < CUP + row.Frosting; ++y)
            for (int x = 0; x < WIDE; ++x) {
                shape.Drawn[indexOf(x, y)] = 1;
                shape.Held[indexOf(x, y)] = y < CUP;
                eaten[indexOf(x, y)] = (y >= CUP + row.Frosting - row.EatenAtTop && x >= 5 && x < 15) ||
                                       (y < row.SideRows && x < row.EatenAtSide);
            }
        const std::optional<std::pair<int, int>> bite =
            BiteLeftovers(shape).FindSideToBite(eaten, row.FingerColumn + 1, row.Finger, CUP_BITE, CUP_BITE);
        const std::optional<std::pair<int, int>> expected =
            row.Bite ? std::optional(std::pair{row.Column.value_or(row.FingerColumn) + 1, *row.Bite}) : std::nullopt;
        EXPECT_EQ(bite, expected);
    }
}

}

namespace Kelto::Baking {

TEST(BiteLeftoversTest, TheFrostingOverTheBandOfACupAtTheBackIsOfThatCupOnceTheFruitThatHidItIsEaten) {
    // Rows from the top: the frosting of a cupcake at the back over the band of its cup, whose middle fruit hid in
    // the photo of the cups, though the photo of the cups without the fruit shows it; then the frosting of the cupcake
    // in front and its cup. The fruit is eaten: the photo shows no decoration.
    const std::vector<std::string> rows{"##########", "##########", "##########", "##########", "HHH....HHH",
                                        "HHH....HHH", "##########", "##########", "##########", "##########",
                                        "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH"};
    BiteLeftovers::Shape shape;
    shape.Width = 10;
    shape.Height = static_cast<int>(rows.size());
    shape.Support = eSupport::CUPS;
    const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
    shape.Drawn.assign(count, 1);
    shape.Held.assign(count, 0);
    shape.BareHeld.assign(count, 0);
    shape.OnTop.assign(count, 0);
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            const size_t index = static_cast<size_t>(y) * shape.Width + x;
            const std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
            const bool isBand = y == 8 || y == 9;
            shape.Held[index] = row[static_cast<size_t>(x)] == 'H';
            shape.BareHeld[index] = shape.Held[index] || isBand;
        }
    const BiteLeftovers leftovers(shape);
    const int back = leftovers.FindCupOf(0, 8), front = leftovers.FindCupOf(5, 1);
    EXPECT_NE(back, front);
    EXPECT_EQ(leftovers.FindCupOf(5, 12), back) << "the frosting over the band's middle";
    EXPECT_EQ(leftovers.FindCupOf(5, 6), front) << "the frosting in front";
}

}

namespace Kelto::Baking {

namespace {

/// A treat on its own feet, `wide` by `high` texels each `texel` units square, drawn where `isDrawn` says of each
/// texel's middle, measured in texels from the middle of the grid.
template <class IsDrawn>
BiteLeftovers::Shape DrawSeenFromAbove(int wide, int high, float texel, const IsDrawn& isDrawn) {
    BiteLeftovers::Shape shape;
    shape.Width = wide;
    shape.Height = high;
    shape.TexelWidth = shape.TexelHeight = texel;
    shape.Support = eSupport::OWN_FEET;
    const size_t count = static_cast<size_t>(wide) * high;
    shape.Drawn.resize(count);
    shape.Held.resize(count);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            shape.Drawn[static_cast<size_t>(y) * wide + x] =
                isDrawn(static_cast<float>(x) + 0.5f - static_cast<float>(wide) / 2,
                        static_cast<float>(y) + 0.5f - static_cast<float>(high) / 2);
    return shape;
}

/// Where a round bite `across` by `up` texels, its middle at a texel, eats the treat.
std::vector<uint8_t> EatOval(const BiteLeftovers::Shape& shape, int x, int y, float across, float up) {
    std::vector<uint8_t> eaten(shape.Drawn.size(), 0);
    for (int row = 0; row < shape.Height; ++row)
        for (int column = 0; column < shape.Width; ++column) {
            const size_t index = static_cast<size_t>(row) * shape.Width + column;
            eaten[index] = shape.Drawn[index] &&
                           IsInEllipse(static_cast<float>(column - x), static_cast<float>(row - y), across / 2, up / 2);
        }
    return eaten;
}

}

TEST(BiteLeftoversTest, AFingerNearATartsEdgeBitesOutOverItSoThatNoStripOfCrustIsCutStraightAcrossBesideTheBite) {
    // A tart seen from above in texels 2 units square, 400 by 200 units, lying flat, its edge round; a bite 86 across.
    constexpr int WIDE = 204, HIGH = 104;
    constexpr float TEXEL = 2, BITE_SIZE = 86;
    BiteLeftovers::Shape shape =
        DrawSeenFromAbove(WIDE, HIGH, TEXEL, [](float dx, float dy) { return IsInEllipse(dx, dy, 100, 50); });
    shape.IsFlat = true;
    const size_t count = static_cast<size_t>(WIDE) * HIGH;
    const BiteLeftovers tart(shape);
    // What goes with a round bite at a texel, as a strip left between it and the edge, in texels.
    const auto stripsLeftBy = [&](int x, int y) {
        const std::vector<uint8_t> eaten = EatOval(shape, x, y, BITE_SIZE / TEXEL, BITE_SIZE / TEXEL);
        return std::ranges::count(tart.FindWhatGoes(eaten, BITE_SIZE, BITE_SIZE), 1);
    };
    const std::vector<uint8_t> none(count, 0);
    struct Finger {
        const char* Name;
        int X, Y;
    };
    // The bite's round edge about 12 units from the tart's front, its back and its left end.
    for (const Finger& finger :
         {Finger{"near its front", 102, 29}, Finger{"near its back", 102, 75}, Finger{"near its left end", 29, 52}}) {
        SCOPED_TRACE(finger.Name);
        ASSERT_GT(stripsLeftBy(finger.X, finger.Y), 40) << "a bite at the finger leaves no strip to mend";
        const std::optional<std::pair<int, int>> bite =
            tart.FindSideToBite(none, finger.X, finger.Y, BITE_SIZE, BITE_SIZE);
        ASSERT_TRUE(bite);
        // Out toward the edge by less than half a bite, and the strip gone with the bite.
        EXPECT_LT(std::hypot(bite->first - finger.X, bite->second - finger.Y) * TEXEL, BITE_SIZE / 2);
        EXPECT_LE(stripsLeftBy(bite->first, bite->second), 8) << "at " << bite->first << ", " << bite->second;
    }
    for (const Finger& finger :
         {Finger{"in its middle", 102, 52}, Finger{"over a strip's width from its front", 102, 42}}) {
        SCOPED_TRACE(finger.Name);
        EXPECT_EQ(tart.FindSideToBite(none, finger.X, finger.Y, BITE_SIZE, BITE_SIZE), std::nullopt);
    }
}

}

namespace Kelto::Baking {

namespace {

// A tart seen from above, 420 by 205 units in texels 3 wide and 1.5 high, as the canvas over its photo has them.
constexpr int TART_WIDE = 140, TART_HIGH = 137;
constexpr float TART_TEXEL_WIDTH = 3, TART_TEXEL_HEIGHT = 1.5f;

float TartWorldX(int x) { return (static_cast<float>(x) + 0.5f - TART_WIDE / 2.0f) * TART_TEXEL_WIDTH; }

float TartWorldY(int y) { return (static_cast<float>(y) + 0.5f - TART_HIGH / 2.0f) * TART_TEXEL_HEIGHT; }

BiteLeftovers::Shape MakeTartSeenFromAbove() {
    BiteLeftovers::Shape shape;
    shape.Width = TART_WIDE;
    shape.Height = TART_HIGH;
    shape.TexelWidth = TART_TEXEL_WIDTH;
    shape.TexelHeight = TART_TEXEL_HEIGHT;
    shape.IsFlat = true;
    const size_t count = static_cast<size_t>(TART_WIDE) * TART_HIGH;
    shape.Drawn.resize(count);
    shape.Held.resize(count);
    for (int y = 0; y < TART_HIGH; ++y)
        for (int x = 0; x < TART_WIDE; ++x)
            shape.Drawn[static_cast<size_t>(y) * TART_WIDE + x] =
                IsInEllipse(TartWorldX(x), TartWorldY(y), 210, 102.5f);
    return shape;
}

}

TEST(BiteLeftoversTest, TheCrustLeftBesideAStripThatWentWithABiteIntoATartEndsRoundNotCutStraightAcross) {
    // The tart and a bite 86 across whose round edge lies a little inside its back, or its front: the crust between
    // them goes.
    constexpr int WIDE = TART_WIDE, HIGH = TART_HIGH;
    constexpr float TEXEL_WIDTH = TART_TEXEL_WIDTH, TEXEL_HEIGHT = TART_TEXEL_HEIGHT, BITE_SIZE = 86;
    const BiteLeftovers::Shape shape = MakeTartSeenFromAbove();
    const size_t count = shape.Drawn.size();
    const auto worldX = TartWorldX, worldY = TartWorldY;
    const BiteLeftovers tart(shape);
    for (const auto& [name, middleY, edgeward] :
         {std::tuple{"at its back", 102.5f - 14 - 43, 1}, std::tuple{"at its front", -102.5f + 14 + 43, -1}}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> eaten(count, 0);
        for (int y = 0; y < HIGH; ++y)
            for (int x = 0; x < WIDE; ++x)
                eaten[static_cast<size_t>(y) * WIDE + x] =
                    shape.Drawn[static_cast<size_t>(y) * WIDE + x] &&
                    IsInEllipse(worldX(x), worldY(y) - middleY, BITE_SIZE / 2, BITE_SIZE / 2);
        const std::vector<uint8_t> goes = tart.FindWhatGoes(eaten, BITE_SIZE, BITE_SIZE);
        // Row by row, where the crust that stays on the right of the notch begins beside what went with the bite:
        // a cut straight across begins it in the same column from the bite out to the edge.
        float nearest = 1e9f, farthest = -1e9f;
        int rows = 0;
        for (int y = 0; y < HIGH; ++y)
            for (int x = WIDE / 2 + 1; x < WIDE; ++x) {
                const size_t index = static_cast<size_t>(y) * WIDE + x;
                if (!shape.Drawn[index]) break;
                if (eaten[index] || goes[index]) continue;
                if (goes[index - 1]) {
                    nearest = std::min(nearest, worldX(x));
                    farthest = std::max(farthest, worldX(x));
                    ++rows;
                }
                break;
            }
        ASSERT_GT(rows, 4) << "no crust went with the bite";
        EXPECT_GE(farthest - nearest, 10) << "the crust beside the notch is cut straight across";
        // And the notch takes no more than about half a mouthful beside the bite.
        const float taken = static_cast<float>(std::ranges::count(goes, 1)) * TEXEL_WIDTH * TEXEL_HEIGHT;
        EXPECT_LT(taken, std::numbers::pi_v<float> / 8 * BITE_SIZE * BITE_SIZE);
    }
}

}

namespace Kelto::Baking {

TEST(BiteLeftoversTest, TheLastOfATartsFrontLeftAloneOnThePlateGoesWithTheBiteThatAteWhatStoodBehindIt) {
    // The tart of the case above, eaten but for a strip along its front edge about 50 high, a sliver of the cream
    // standing up out of it at one end, and, in the second case, a piece of its back rim as well.
    constexpr int WIDE = TART_WIDE, HIGH = TART_HIGH;
    constexpr float TEXEL_HEIGHT = TART_TEXEL_HEIGHT, BITE_SIZE = 86;
    const BiteLeftovers::Shape shape = MakeTartSeenFromAbove();
    const size_t count = shape.Drawn.size();
    const auto worldX = TartWorldX, worldY = TartWorldY;
    std::vector<int> front(WIDE, -1);
    for (int y = 0; y < HIGH; ++y)
        for (int x = 0; x < WIDE; ++x)
            if (shape.Drawn[static_cast<size_t>(y) * WIDE + x] && front[x] < 0) front[x] = y;
    const BiteLeftovers tart(shape);
    for (const bool isBackLeft : {false, true}) {
        SCOPED_TRACE(isBackLeft ? "with a piece of its back rim left" : "alone");
        std::vector<uint8_t> eaten(count, 0), isStrip(count, 0);
        for (int y = 0; y < HIGH; ++y)
            for (int x = 0; x < WIDE; ++x) {
                const size_t index = static_cast<size_t>(y) * WIDE + x;
                if (!shape.Drawn[index]) continue;
                const float rise = static_cast<float>(y - front[x]) * TEXEL_HEIGHT;
                isStrip[index] = std::abs(worldX(x)) < 150 && (rise < 50 || (worldX(x) < -100 && rise < 75));
                const bool isBack = isBackLeft && std::abs(worldX(x)) < 90 && worldY(y) > 25;
                eaten[index] = !isStrip[index] && !isBack;
            }
        const std::vector<uint8_t> goes = tart.FindWhatGoes(eaten, BITE_SIZE, BITE_SIZE);
        size_t strip = 0, gone = 0;
        for (size_t index = 0; index < count; ++index) {
            strip += isStrip[index];
            gone += isStrip[index] && goes[index];
        }
        if (isBackLeft)
            EXPECT_LT(gone, strip / 10) << "the strip goes while the tart behind it is still to be eaten";
        else
            EXPECT_EQ(gone, strip) << "the strip of the front stays alone on the plate";
    }
}

}
