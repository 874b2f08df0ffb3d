/*
 * Checks the mask that PartMask::Find makes from two photos, using pictures drawn in letters. Draw
 * turns the rows of letters into the two texel lists, Find returns one byte for each texel, and
 * Show turns those bytes back into rows that can be compared with the expected drawing.
 */
#include "game/steps/finishing/PartMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelto::Baking {

namespace {

/// The photo of a part alone and the photo of the whole treat, drawn in letters, top row first: '#' the part, as the
/// treat's photo shows it; 'c' the part, covered there by another; 's' the part's soft edge; '.' nothing of it.
struct Pictures {
    int Width = 0, Height = 0;
    std::vector<Color32> Alone, Photo;
};

Pictures Draw(const std::vector<std::string>& rows) {
    constexpr Color32 PART{200, 40, 40, 255}, SOFT{200, 40, 40, 100}, OTHER{30, 60, 200, 255}, CLEAR{};
    Pictures pictures{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}, {}};
    // Texels are stored from the bottom row up while the drawings are written from the top down,
    // so the rows are walked in reverse; Show turns them back.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (const char texel : *row) {
            pictures.Alone.push_back(texel == '#' || texel == 'c' ? PART : texel == 's' ? SOFT : CLEAR);
            // Only '#' has the part's colour in both photos. Covered, soft and empty texels all
            // get the other colour here.
            pictures.Photo.push_back(texel == '#' ? PART : OTHER);
        }
    return pictures;
}

std::vector<std::string> Show(const std::vector<uint8_t>& mask, int width, int height) {
    std::vector<std::string> rows;
    for (int row = height - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < width; ++column)
            line += mask[static_cast<size_t>(row) * width + column] ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

struct Case {
    const char* Name;
    bool IsWhole;
    std::vector<std::string> Drawn, Expected;
};

}

TEST(PartMaskTest, KeepsWhereThePartShowsAllRoundOrGrowsOverTheWholeOfIt) {
    // In the first block, columns 3 to 5 and rows 3 to 5 lie two texels inside, but row 5 is
    // within two of the 'c' in row 7 and goes. In the second, column 8 is two from the last '#'
    // and stays, while column 9 is three away.
    const std::vector<Case> cases{
        {"a speck goes, and of a block only what lies two texels inside it and clear of what covers it stays",
         false,
         {"...........", ".#######...", ".#######.#.", ".#######...", ".#######...", ".#######...", ".#######...",
          ".###c###...", "..........."},
         {"...........", "...........", "...........", "...###.....", "...###.....", "...........", "...........",
          "...........", "..........."}},
        {"the whole part takes in what covers it and its soft edge, but no soft texel three away from what shows",
         true,
         {"...........", ".sssssss...", ".s#####s...", ".s##c##sss.", ".s#####s...", ".sssssss...", "..........."},
         {"...........", ".#######...", ".#######...", ".########..", ".#######...", ".#######...", "..........."}},
    };
    for (const Case& test : cases) {
        const Pictures pictures = Draw(test.Drawn);
        const std::vector<uint8_t> mask =
            PartMask::Find(pictures.Alone, pictures.Photo, pictures.Width, pictures.Height, test.IsWhole);
        // Show indexes the mask by width and height without a check, so a mask of another size
        // must stop the test first.
        ASSERT_EQ(mask.size(), pictures.Alone.size()) << test.Name;
        EXPECT_EQ(Show(mask, pictures.Width, pictures.Height), test.Expected) << test.Name;
    }
    // Six texels are drawn but 3 x 3 asks for nine; the answer is an empty mask.
    const Pictures pictures = Draw({"###", "###"});
    EXPECT_TRUE(PartMask::Find(pictures.Alone, pictures.Photo, 3, 3, false).empty()) << "pictures of another size";
}

}
