/*
 * Tests the atlas packer from both ends. The first two tests load atlases from the program's
 * content and check how they draw and what their sprite data holds. The others write small SVG
 * sets into the test's folder, run the packing tool on them through the shell, and check its
 * complaints or the pages it leaves.
 */
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "support/RenderTest.h"

#include <fstream>

namespace Testing {
namespace {

using namespace Kelto;
using testing::ElementsAre;
using testing::HasSubstr;

class AtlasPackerTest : public RenderTest {
protected:
    void WriteArt(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(GetFolder() / "art/Set");
        std::ofstream(GetFolder() / "art/Set" / name) << text;
    }

    /// Runs the real tool, and gives what it said if it failed.
    std::string Pack() {
        // Runs inside the test's folder, so the relative art and out paths stay there. Only the
        // error stream is kept, in a file that is read back when the exit status is not zero;
        // success gives an empty string.
        const std::string command = fmt::format("cd '{}' && '{}/atlas' pack art Set out ./Set.list >/dev/null 2>errors",
                                                GetFolder().string(), Application::GetProgramFolder().string());
        if (std::system(command.c_str()) == 0) return "";
        std::ifstream errors(GetFolder() / "errors");
        return {std::istreambuf_iterator(errors), {}};
    }

    static std::string Svg(const std::string& body, const std::string& box = "0 0 40 40") {
        return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{}">{}</svg>)", box, body);
    }
};

TEST_F(AtlasPackerTest, ThePackedStyleFrameLooksLikeTheOriginalAtBothDensities) {
    Scenes::Load("StyleFrame");
    // Scale 1 draws 1366 by 768 and scale 2 draws 2732 by 1536, each compared with a picture of
    // its own.
    for (const auto& [scale, key] :
         {std::pair(1, "Textures/Test/StyleFrame"), {2, "Textures/Test/Double/StyleFrame"}}) {
        Window::Resize(Vector2Int(1366, 768) * scale);
        const ScreenPicture picture = Screenshot(fmt::format("style-frame-{}", 768 * scale));
        const std::vector<Color32>& drawn = picture.Pixels->GetPixels32();
        const std::vector<Color32>& original = Resources::Load<Texture2D>(key)->GetPixels32();
        // The loop reads both pictures by one index, so unequal sizes must end the test here.
        ASSERT_EQ(drawn.size(), original.size());
        int wrong = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Color32 a = drawn[i], b = original[i];
            // A pixel is wrong if red, green or blue is off by more than 6; alpha is not compared.
            wrong += std::abs(a.r - b.r) > 6 || std::abs(a.g - b.g) > 6 || std::abs(a.b - b.b) > 6;
        }
        EXPECT_LT(wrong, 50) << "at " << scale << "x";
    }
    EXPECT_TRUE(
        SceneObject::Find("Background")->GetComponent<Renderer>()->GetSharedMaterial()->GetMainTexture()->IsOpaque());
}

TEST_F(AtlasPackerTest, TrimsAroundThePivotAndFollowsADescription) {
    const auto blocks = Resources::Load<KeltoSpriteAtlasData>("Test/Blocks/BlocksData");
    // Block10 comes after Block3, so the numbers are ordered by value; plain text order would put
    // it after Block1.
    EXPECT_THAT(blocks->GetSprites(), ElementsAre("Block0", "Block1", "Block2", "Block3", "Block10"));
    // Corners run bottom left, bottom right, top left, top right, measured from the pivot. This
    // trimmed sprite is 62 wide and 52 high, from (-21, -11) to (41, 41).
    EXPECT_THAT(blocks->GetSpriteDataByIndex(0).Vertices,
                ElementsAre(Vector3(-21, -11, 0), Vector3(41, -11, 0), Vector3(-21, 41, 0), Vector3(41, 41, 0)));

    const auto icons = Resources::Load<KeltoSpriteAtlasData>("Test/Icons");
    EXPECT_THAT(icons->GetSprites(), ElementsAre("Red", "Sky", "Cyan"));
    EXPECT_EQ(Resources::Load<KeltoSpriteAtlasData>("Test/OtherIcons")->GetSprites(), icons->GetSprites());
    const SpriteData& red = icons->GetSpriteDataByIndex(0);
    // A first corner at zero puts the pivot at the sprite's bottom left.
    EXPECT_EQ(red.Vertices[0], Vector3(0));
    EXPECT_EQ(red.Vertices[3], Vector3(50, 50, 0));
    // Two names with equal Uvs show the same part of the texture.
    EXPECT_EQ(icons->GetSpriteDataByIndex(1).Uvs, icons->GetSpriteDataByIndex(2).Uvs);
    EXPECT_EQ(Resources::Load<Material>(red.Material)->GetShader(), Shader::Find("Engine/Tinted"));
}

TEST_F(AtlasPackerTest, NamesTheFileAtFault) {
    const std::array<std::string, 3> cases[] = {
        {"Bad.svg", "<svg><g></svg>", "mismatch"},
        {"Bad.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" />)", "viewBox"},
        {"Bad.svg", Svg("<text>Flour</text>"), "<text>"},
        {"Bad.svg", Svg(R"svg(<circle r="9" fill="url(#glow)" />)svg"), "glow"},
        {"Bad.svg", Svg(R"(<image href="photo.png" />)"), "self-contained"},
        {"Bad.svg", Svg("", "0 0 3000 10"), "does not fit"},
        {"atlas.xml", R"(<Atlas><Sprite name="Missing" /></Atlas>)", "Missing"},
        {"atlas.xml", R"(<Atlas scale="2" />)", "no attribute scale"},
    };
    for (const auto& [file, text, complaint] : cases) {
        // Clears the last case's art, or a leftover Bad.svg could raise the complaint in place of
        // atlas.xml.
        std::filesystem::remove_all(GetFolder() / "art");
        WriteArt(file, text);
        EXPECT_THAT(Pack(), testing::AllOf(HasSubstr(file + ": error"), HasSubstr(complaint)));
    }
}

TEST_F(AtlasPackerTest, SpillsOntoMorePagesAndRemovesThoseNoLongerNeeded) {
    // Two circles 40 across need 80 in a row or a column, more than the 64 allowed, so the second
    // must go to another page.
    WriteArt("atlas.xml", R"(<Atlas><Resolution scale="1" maxAtlasSize="64" /></Atlas>)");
    for (const char* name : {"A.svg", "B.svg"})
        WriteArt(name, Svg(R"(<circle cx="20" cy="20" r="20" />)"));
    const std::filesystem::path secondPage = GetFolder() / "out/Set/@1x/Set1.png";
    EXPECT_EQ(Pack(), "");
    EXPECT_TRUE(exists(secondPage));

    // One circle fits on the first page. The out folder is kept between runs, so the second page
    // disappears only if the tool deletes it.
    std::filesystem::remove(GetFolder() / "art/Set/B.svg");
    EXPECT_EQ(Pack(), "");
    EXPECT_FALSE(exists(secondPage));
}

}
}
