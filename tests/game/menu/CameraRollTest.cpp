/*
 * Follows a finished recipe card from the book to the device's photo folder: the tap on the
 * download button, the conditions for saving, the picture that is written and the dialog that
 * reports the outcome. SettingsFile entries play the device, giving its photo folder, free space,
 * system level and permission answers, and each is set before the step it influences. OpenCard
 * stores a card, opens it and returns the component that saves; the tests then compare the files
 * in the folder with the words on the dialog.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/ui/widgets/KUIText.h"
#include "game/menu/photos/SaveToCameraRoll.h"
#include "game/recipe/cards/CompletedRecipeData.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/cards/RecipeBook.h"
#include "game/recipe/cards/RecipeData.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto::Baking;
namespace FileSystem = Engine::FileSystem;
using Engine::Ref;
using Engine::SceneObject;
namespace SettingsFile = Engine::SettingsFile;
using Engine::Texture2D;

namespace {

constexpr Engine::Vector2 DOWNLOAD_BUTTON{440, 290};
constexpr double MEBIBYTE = 1024.0 * 1024.0;

/// The recipe card of a kept cake, opened from the book, with the device's pictures in a folder of the test.
class CameraRollTest : public FlowTest {
protected:
    // The folder, the free space and the replacement flow are all in place before OpenCard starts
    // the engine. The ample free space lets a save succeed unless a test lowers it.
    void SetUp() override {
        SettingsFile::Set("device.galleryFolder", Gallery().string());
        SettingsFile::Set("device.freeBytes", "2000000000");
        WriteContent("resources/XML/FlowOverrides.xml",
                     R"(<flow><view key="SPLASH" name="TestHome" trackTelemetry="false" /></flow>)");
        WriteViewScene("TestHome");
    }

    std::filesystem::path Gallery() const { return GetFolder() / "photos"; }

    /// In a launch of its own, the engine has already started.
    Ref<SaveToCameraRoll> OpenCard(bool start = true) {
        if (start) Start();
        // The view key is empty until the flow shows its first view, so waiting for the flow comes
        // after that.
        EXPECT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
        WaitForFlow();
        const Texture2D photo(4, 4);
        const CompletedRecipeData card("Strawberry Cloud Cake", "You will need", "Flour\n/\nStrawberries\n/\n",
                                       "Let's bake!", "1. Mix\n/\n2. Bake\n/\n", std::nullopt, "TestCake");
        // The result 0 belongs to the first card stored, which is why Box00 is the one pressed
        // below. Data left from an earlier launch would break this.
        EXPECT_EQ(RecipeData::StoreCard(&photo, card), 0);
        Go("GO_TO_RECIPE_BOOK");
        const auto book = GetFlow()->GetCurrentView()->GetObject().GetComponent<RecipeBookManager>();
        book->OnButtonPressed(SceneObject::Find("RecipeBook/Book/Cards/Box00")->GetComponent<RecipeBox>());
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "STEP_FINAL");
        StepSeconds(1);
        return GetFlow()->GetCurrentView()->GetObject().GetComponent<SaveToCameraRoll>();
    }

    // The Sharing folder may not exist before the first save; a missing folder counts as no
    // pictures, so tests can ask for the number at any time.
    std::vector<std::string> SavedPictures() const {
        const auto folder = Gallery() / "Sharing";
        return FileSystem::DirectoryExists(folder.string()) ? FileSystem::ListFiles(folder.string())
                                                            : std::vector<std::string>{};
    }

    // A missing dialog or label gives an empty string, so a comparison fails with a readable
    // message instead of following a null reference.
    static std::string DialogText(const std::string& part) {
        const Ref<SceneObject> object = SceneObject::Find("DialogPrompt/Canvas/Card/" + part);
        const auto text = object ? object->GetComponentInChildren<Kelto::UI::KUIText>() : nullptr;
        return text ? text->GetText() : "";
    }

    /// Answers the parental gate that comes before the device's permission.
    void AnswerGate() {
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        // The answer is read from the gate's own challenge, so the helper works whichever question
        // is asked, as long as the answer consists of digits.
        const std::string answer = Engine::FindComponent<Kelto::AgeGates::AgeGate>()->GetChallenge()->GetAnswer();
        for (const char digit : answer) {
            const int value = digit - '0';
            // Keys 1 to 5 are in Row1, while 0 and 6 to 9 are in Row2: the answer 17 taps
            // Row1/Key1, then Row2/Key7.
            const Ref<SceneObject> key = SceneObject::Find(
                fmt::format("AgeGate/Canvas/Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
            ASSERT_TRUE(key);
            Tap(key->GetComponent<Engine::RectTransform>()->GetWorldRect().GetCenter());
            StepSeconds(0.3f);
        }
        StepSeconds(1.2f);
        WaitForFlow();
    }

    void CloseDialog() {
        GetFlow()->TriggerAction("CLOSE");
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "STEP_FINAL");
    }
};

TEST_F(CameraRollTest, TheDownloadButtonKeepsTheWholePageWithoutItsButtonsAndSaysSoOnce) {
    for (const auto& [name, size] :
         std::vector<std::pair<std::string, Engine::Vector2Int>>{{"4x3", {1024, 768}}, {"19.5x9", {1664, 768}}}) {
        // The window size is an option of the launch, so it has to be set before RunLaunch. Each
        // size gets a launch of its own, and OpenCard(false) leaves out the second Start.
        Options.WindowSize = size;
        RunLaunch([&] {
            OpenCard(false);
            Screenshot("RecipeCard_Download_" + name);
            Tap(DOWNLOAD_BUTTON);
            ASSERT_TRUE(StepUntil([] { return GetViewKey() == "DIALOG_PROMPT"; })) << name;
            EXPECT_EQ(DialogText("Title"), "Success");
            EXPECT_EQ(DialogText("Message"), "Recipe successfully saved!");
            const Ref<SceneObject> tick = SceneObject::Find("DialogPrompt/Canvas/Card/Picture/Image");
            EXPECT_TRUE(tick && tick->IsActiveInHierarchy()) << "the kept card and its tick say it without words";
            ASSERT_EQ(SavedPictures().size(), 1u) << name;

            const auto picture = std::make_shared<Texture2D>();
            picture->Decode(FileSystem::ReadBytes(SavedPictures()[0]));
            SaveShot("RecipeCard_Saved_" + name, *picture);
            const Engine::Bounds page =
                SceneObject::Find("FinalStep/Card/Page")->GetComponent<Engine::BoxCollider>()->GetBounds();
            EXPECT_EQ(picture->GetHeight(), SaveToCameraRoll::REGULAR_RECIPE_TEXTURE_SIZE) << name;
            // The width keeps the page's proportions at a height of 1024, and the cast drops the
            // fraction: a page 1100 units high would give 880 / 1100 * 1024 = 819.2, thus 819.
            EXPECT_EQ(picture->GetWidth(), static_cast<int>(880 / page.Size.y * 1024)) << "the page's own shape";
            // Paper at the top and at the bottom, though the screen shows only the top; no green of the check
            // button, whose place on the screen the page covers.
            const int middle = picture->GetWidth() / 2 + 100;
            for (const int y : {picture->GetHeight() - 150, 80}) {
                const Engine::Color paper = picture->GetPixel(middle, y);
                EXPECT_TRUE(paper.a > 0.9f && paper.g > 0.92f) << name << " at " << y;
            }
            // Samples six columns in the rightmost 60 pixels, at every tenth row. A pixel counts
            // as green only when it exceeds both red and blue by more than 0.1, so white paper and
            // grey shades pass.
            for (int x = picture->GetWidth() - 60; x < picture->GetWidth(); x += 10)
                for (int y = 0; y < picture->GetHeight(); y += 10) {
                    const Engine::Color pixel = picture->GetPixel(x, y);
                    ASSERT_FALSE(pixel.g > pixel.r + 0.1f && pixel.g > pixel.b + 0.1f) << x << ", " << y;
                }

            CloseDialog();
            Tap(DOWNLOAD_BUTTON);
            StepSeconds(1);
            EXPECT_EQ(SavedPictures().size(), 2u) << "a second picture is kept";
            EXPECT_EQ(GetViewKey(), "STEP_FINAL") << "but nothing more is said";
        });
        // The next size again expects the stored card to be number 0, a dialog after the first
        // save and exactly one picture, so both the saved data and the photos must go.
        std::filesystem::remove_all(GetFolder() / "data");
        std::filesystem::remove_all(Gallery());
    }
}

TEST_F(CameraRollTest, ANearlyFullDeviceKeepsNoPicture) {
    struct Case {
        double freeBytes;
        bool isSaved;
    };
    const double minimum = SaveToCameraRoll::MIN_AVAILABLE_DISK_SPACE_MB * MEBIBYTE;
    // The limit itself is still too little: exactly the minimum is refused, and 4096 bytes more is
    // enough.
    const std::vector<Case> cases = {{6, false}, {minimum, false}, {minimum + 4096, true}};
    const Ref<SaveToCameraRoll> saver = OpenCard();
    for (const Case& row : cases) {
        const size_t before = SavedPictures().size();
        // Written as a whole number of bytes, without a fraction or an exponent.
        SettingsFile::Set("device.freeBytes", fmt::format("{:.0f}", row.freeBytes));
        // Calls the saver directly, so the rows depend on free space and not on the button.
        saver->SavePostToCameraRoll();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "DIALOG_PROMPT"; })) << row.freeBytes;
        EXPECT_EQ(SavedPictures().size(), before + (row.isSaved ? 1 : 0)) << row.freeBytes;
        EXPECT_EQ(DialogText("Message"),
                  row.isSaved ? "Recipe successfully saved!" : "Can't save recipe, device storage is too low.")
            << row.freeBytes;
        CloseDialog();
        // The success message comes only once, as the first test shows, so a row after a
        // successful one would wait for a dialog in vain. The saving row therefore has to be last.
        if (row.isSaved) break;
    }
}

TEST_F(CameraRollTest, AGrownUpAgreesThenTheStoragePermissionIsAskedForOnOlderSystems) {
    // With this system level and a permission not yet asked for, the tap leads to the age gate
    // instead of straight to a saved picture.
    SettingsFile::Set("device.sdkLevel", "28");
    SettingsFile::Set("device.unaskedPermissions", "Storage");
    OpenCard();
    Tap(DOWNLOAD_BUTTON);
    WaitForFlow();
    EXPECT_TRUE(SavedPictures().empty()) << "nothing before the grown-up";
    AnswerGate();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "DIALOG_PROMPT"; }));
    EXPECT_EQ(DialogText("Message"), "Recipe successfully saved!") << "granted: a fresh picture is kept";
    EXPECT_EQ(SavedPictures().size(), 1u);
    CloseDialog();

    // Once the answer came, later answers are not heard.
    Kelto::NativeImageManager::Instance()->OnPhotosAuthorization(Kelto::PermissionStatusType::Granted);
    // Gives a second save time to appear before the pictures are counted again.
    StepSeconds(1);
    EXPECT_EQ(SavedPictures().size(), 1u);
}

TEST_F(CameraRollTest, ARefusedPermissionHidesTheButtonAndTellsTheGrownUps) {
    SettingsFile::Set("device.sdkLevel", "28");
    SettingsFile::Set("device.deniedPermissions", "Storage");
    OpenCard();
    Tap(DOWNLOAD_BUTTON);
    WaitForFlow();
    AnswerGate();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "DIALOG_PROMPT"; }));
    EXPECT_EQ(DialogText("Title"), "Permissions Denied");
    EXPECT_EQ(DialogText("Message"), "Saving the recipe will require enabling permissions for this app.");
    EXPECT_TRUE(SavedPictures().empty());
    CloseDialog();
    // The button is looked up after the dialog has closed and the card is back in view, so its
    // absence is not due to another screen.
    EXPECT_FALSE(SceneObject::Find("FinalStep/DownloadButton"));
}

}

}
