/*
 * Works the downloads debug window as a tester would, by clicking its buttons and reading the
 * texts it draws, and compares the result with the manifests and files behind it. The first test
 * is one long session whose steps build on each other: download, update, remove, then the console.
 * The second checks the helpers for texts and places, and the predicates that can hide the open
 * button.
 */
#include "framework/downloads/debug/DebugWindow.h"

#include "DownloadsFixture.h"
#include "support/DebugWindows.h"
#include "support/Pictures.h"

namespace Kelto::DownloadsTests {
namespace {

using Downloads::Debug::DebugWindow;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class DownloadsWindow : public ContentHostTest {
protected:
    void SetUp() override {
        // Set before the base starts the engine, so the engine comes up as a development build.
        SettingsFile::Set("app.developmentBuild", "true");
        ContentHostTest::SetUp();
        HostFiles({{"Recipes/cake.json", "1"}, {"Recipes/pie.json", "2"}, {"Bundles/iOS/cakes", "3"}});
        InitializeManifests();
    }

    // True if any text now drawn contains the given one, so part of a label is enough.
    static bool Reads(const std::string& text) {
        const auto texts = Testing::ReadDebugTexts();
        return std::ranges::any_of(texts,
                                   [&](const std::string& each) { return each.find(text) != std::string::npos; });
    }
};

TEST_F(DownloadsWindow, OpensFromItsButtonAndDrivesTheManifests) {
    // The window object exists from the start, without being asked for, and stays closed until its
    // button is clicked.
    ASSERT_FALSE(DebugWindow::IsInstanceNull());
    EXPECT_FALSE(DebugWindow::IsShowing());
    Testing::Screenshot("downloads-debug-button");
    Testing::ClickDebugButton("Asset\nDownloader\nDebug Window");
    EXPECT_TRUE(DebugWindow::IsShowing());

    Testing::ClickDebugButton("Download All");
    ASSERT_TRUE(StepUntilReal([] { return ManifestManager::GetUpdateProgress() == 1; }));
    EXPECT_TRUE(Reads("Complete"));
    Testing::Screenshot("downloads-debug-overview");
    EXPECT_EQ(ReadContent("Recipes/pie.json"), "2");

    // The server changes the pie; the local tab offers to bring it up to date.
    HostFiles({{"Recipes/cake.json", "1"}, {"Recipes/pie.json", "two"}, {"Bundles/iOS/cakes", "3"}});
    // Drops the manifests held in memory, so that the next start reads the changed one from the
    // host; the downloaded files stay on disk.
    ManifestManager::Reset();
    InitializeManifests();
    Testing::ClickDebugButton("Local Manifest");
    EXPECT_TRUE(Reads("Out of Date."));
    EXPECT_TRUE(Reads("Up To Date."));
    Testing::Screenshot("downloads-debug-local");
    Testing::ClickDebugButton("Update");
    ASSERT_TRUE(StepUntilReal([] { return ManifestManager::GetOutdatedFiles().empty(); }));
    EXPECT_EQ(ReadContent("Recipes/pie.json"), "two");

    Testing::ClickDebugButton("Server Manifest");
    const auto texts = Testing::ReadDebugTexts();
    EXPECT_THAT(texts, Contains(HasSubstr("Bundles/iOS/cakes")));
    // Three files are hosted, but only two of the rows offer a removal.
    EXPECT_EQ(std::ranges::count_if(texts, [](const std::string& t) { return t.find("Remove from Local") != t.npos; }),
              2);
    Testing::Screenshot("downloads-debug-server");

    // A removal waits for its confirmation, for three seconds.
    Testing::ClickDebugButton("Remove from Local Manifest");
    // Just past the three seconds, so the question has lapsed and the next click has to ask again
    // instead of removing.
    StepSeconds(3.1f);
    EXPECT_FALSE(Reads("Confirm Remove?"));
    Testing::ClickDebugButton("Remove from Local Manifest");
    Testing::ClickDebugButton("Confirm Remove?");
    // The click acts on the first row that has the button, the cake. Its manifest entry and its
    // file both go.
    EXPECT_FALSE(ManifestManager::GetLocalManifest()->Contains("Recipes/cake.json"));
    EXPECT_EQ(ReadContent("Recipes/cake.json"), "(missing)");

    Testing::ClickDebugButton("Console");
    EXPECT_TRUE(Reads("Removing Recipes/cake.json"));
    Testing::ClickDebugButton("Hide");
    EXPECT_FALSE(DebugWindow::IsShowing());
}

TEST_F(DownloadsWindow, TextsAndPlacesFollowTheirRules) {
    // The arguments are the total and the number still to come: with 2 of 5 left, 3 are done and
    // the fourth is under way.
    EXPECT_EQ(DebugWindow::GetOverviewText(5, 2), "Downloading file 4 of 5");
    EXPECT_EQ(DebugWindow::GetOverviewText(5, 0), "Complete");
    // Halves round to the even number: 12.5 becomes 12 and 37.5 becomes 38.
    for (const auto& [ratio, text] :
         std::vector<std::pair<float, std::string>>{{0.5f, "50%"}, {0.125f, "12%"}, {0.375f, "38%"}})
        EXPECT_EQ(DebugWindow::GetPercentText(ratio), text);
    // The screen is 1024 x 768 and the button 102.4 x 50. Anchor 0 centres it at (460.8, 359), 3
    // puts it at the top right and 12 at the bottom left.
    for (const auto& [anchor, place] : std::vector<std::pair<int, Vector2>>{
             {0, {(1024 - 102.4f) / 2, (768 - 50) / 2.0f}}, {3, {1024 - 102.4f, 0}}, {12, {0, 768 - 50}}}) {
        const Rect rect = DebugWindow::GetButtonRect(anchor);
        EXPECT_FLOAT_EQ(rect.x, place.x) << anchor;
        EXPECT_FLOAT_EQ(rect.y, place.y) << anchor;
    }

    // A predicate that answers false hides the open button; registering it again does not count twice.
    const Callback<bool()> hidden = &DebugWindow::IsShowing;
    DebugWindow::AddShouldShowDebugButton(hidden);
    DebugWindow::AddShouldShowDebugButton(hidden);
    EXPECT_FALSE(Reads("Debug Window"));
    // One removal is enough to bring the button back, although the predicate was added twice.
    DebugWindow::RemoveShouldShowDebugButton(hidden);
    EXPECT_TRUE(Reads("Debug Window"));
}

}
}
