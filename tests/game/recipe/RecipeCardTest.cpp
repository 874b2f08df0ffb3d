/*
 * Exercises the finished recipe card from its making to its replacement in the gallery. A card
 * built from the running recipe, or by hand, goes into a slot as a card file, a photo and a small
 * saved entry, and the tests read these back together or one by one. Files are written on a
 * background thread, so a test that looks at them directly first waits for that work, while
 * loading a slot does its own waiting. The tests also damage or delete single pieces to see what
 * can be rebuilt from the others.
 */
#include "engine/core/BackgroundWork.h"
#include "engine/core/Clock.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/cards/CompletedRecipeData.h"
#include "game/recipe/cards/RecipeData.h"
#include "game/recipe/cards/RecipeGallerySaver.h"
#include "support/FlowTest.h"

#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Kelto::Baking::RecipeCardTests {

class RecipeCardTest : public Testing::FlowTest {
protected:
    // The texts are in place before Boot. TEST_TART is the title looked up for the recipe key
    // TestTart. The ingredient and step texts mix line endings and blank lines on purpose, for the
    // test that splits them.
    void SetUp() override {
        WriteContent("resources/Configs/Localization/en/strings.json", R"({
            "TEST_TART": "Berry Tart", "OLD_TART_TITLE": "Old Tart",
            "INGREDIENTS_TITLE": "You need", "INSTRUCTIONS_TITLE": "What to do", "COLD_TITLE": "What to chill",
            "TART_THINGS": "2 cups of flour\r\n   \n{0}\n1 egg",
            "TART_STEPS": "Press {0}\n\nBake {1}\rShare", "STEP_CRUST": "the crust", "STEP_BAKE": "it well"})");
        Boot();
        m_Photo = std::make_shared<Texture2D>(4, 4);
    }

    // The nullopt means no friend ordered the card. Each line of the two lists ends with "\n/\n",
    // the form the gallery saver builds as well.
    static CompletedRecipeData MakeCard(const std::string& title, const std::string& key = "TestTart") {
        return CompletedRecipeData(title, "You need", "Flour\n/\n", "What to do", "1. Mix\n/\n", std::nullopt, key);
    }

    /// Fills every slot, the older the lower, with those in `favourites` made favourites.
    void FillGallery(std::initializer_list<int> favourites = {}) {
        for (int slot = 0; slot < RecipeData::SLOT_COUNT; ++slot) {
            // Holds only for an empty gallery, where free slots are taken in ascending order from
            // 0.
            ASSERT_EQ(RecipeData::StoreCard(m_Photo.get(), MakeCard(fmt::format("Card {}", slot))), slot);
            RecipeData entry = *RecipeData::Load(slot);
            // Cards stored in one go would have nearly equal times, so each gets an hour of its
            // own: slot 0 is made at 00:00, slot 16 at 16:00.
            entry.SetRecipeMadeTime(DateTime(2024, 3, 1).AddHours(slot));
            entry.SetIsFavorited(std::ranges::find(favourites, slot) != favourites.end());
            // Set on cards that are no favourites too, so a test can later flip the flag alone and
            // still have a known time for it.
            entry.SetRecipeFavoritedTime(DateTime(2024, 3, 2).AddHours(slot));
            entry.Save();
        }
    }

    // Lent to StoreCard as a plain pointer; the fixture keeps owning it.
    std::shared_ptr<Texture2D> m_Photo;
};

TEST_F(RecipeCardTest, ACardFileKeepsEveryText) {
    // The title and heading hold the five characters XML reserves, and the ingredients hold line
    // breaks, which must survive the round trip as well.
    const CompletedRecipeData card("Tom's <best> \"tart\"", "A & B", "1 <cup>\n/\n", "Do", "1. Mix > 2\n/\n",
                                   std::string("Fennolet"), "TestTart");
    EXPECT_EQ(card.GetRecipeLang(), "en");
    const std::string path = GetFolder() / "card.rcp";
    card.Save(path);
    // The first 89 characters end just inside the tag after the title. They pin the language
    // attribute, the escapes and the order of the elements without fixing the rest of the file.
    EXPECT_EQ(FileSystem::ReadText(path).substr(0, 89),
              "<CompletedRecipe lang=\"en\">\n<title>Tom&apos;s &lt;best&gt; &quot;tart&quot;</title>\n<ingr");

    const CompletedRecipeData read(path);
    EXPECT_EQ(read.GetRecipeTitle(), card.GetRecipeTitle());
    EXPECT_EQ(read.GetIngredientsTitle(), "A & B");
    EXPECT_EQ(read.GetIngredients(), card.GetIngredients());
    EXPECT_EQ(read.GetInstructions(), card.GetInstructions());
    EXPECT_TRUE(read.IsSpecialOrder());
    EXPECT_EQ(read.GetSpecialOrderFriend(), "Fennolet");
    EXPECT_EQ(read.GetKey(), "TestTart");
    EXPECT_EQ(read.GetRecipeLang(), "en");
}

TEST_F(RecipeCardTest, ACardShowsAsItWasWrittenInTheGamesLanguageAndACardOfOneLanguageRetellsOnlyItsHeadings) {
    WriteContent(
        "resources/Configs/Localization/fr/strings.json",
        R"({"TEST_TART": "Tarte aux baies", "INGREDIENTS_TITLE": "Il te faut", "INSTRUCTIONS_TITLE": "À faire"})");
    CompletedRecipeData card = MakeCard("Berry Tart");
    // Copied before the translation is added, so this card knows English only.
    const CompletedRecipeData oneLanguage = card;
    card.AddTranslation({"fr", "Tarte aux baies", "Il te faut", "Farine\n/\n", "À faire", "1. Mélange\n/\n"});
    const std::string path = GetFolder() / "card.rcp";
    card.Save(path);
    const CompletedRecipeData read(path);
    EXPECT_EQ(read.GetRecipeTitle(), "Berry Tart") << "a reader that knows only the first texts finds them as before";
    EXPECT_EQ(read.InCurrentLanguage().GetIngredients(), "Flour\n/\n");

    // The card is not read again after the switch: InCurrentLanguage picks the texts by the locale
    // at the time of the call.
    CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse("fr"));
    const CompletedRecipeData shown = read.InCurrentLanguage();
    EXPECT_EQ(shown.GetRecipeTitle(), "Tarte aux baies");
    EXPECT_EQ(shown.GetIngredients(), "Farine\n/\n");
    EXPECT_EQ(shown.GetInstructions(), "1. Mélange\n/\n");
    EXPECT_EQ(shown.GetRecipeLang(), "fr");
    ASSERT_EQ(shown.GetTranslations().size(), 2u) << "the card as written stays beside the one shown";
    EXPECT_EQ(shown.GetTranslations()[1].Ingredients, "Flour\n/\n");

    // Title and heading come from the French strings through the card's key and the heading's text
    // key. The ingredient lines are stored as finished text with no key to look them up by, so
    // they stay English.
    const CompletedRecipeData retold = oneLanguage.InCurrentLanguage();
    EXPECT_EQ(retold.GetRecipeTitle(), "Tarte aux baies");
    EXPECT_EQ(retold.GetIngredientsTitle(), "Il te faut");
    EXPECT_EQ(retold.GetIngredients(), "Flour\n/\n") << "the play's lines are not in the card in French";
}

TEST_F(RecipeCardTest, OlderAndDamagedCardFilesAreReadAsWellAsTheyCanBe) {
    const std::string path = GetFolder() / "card.rcp";
    // With no language attribute the card reads as "FR", and an empty specialOrder element means
    // no order.
    FileSystem::Write(path, "<CompletedRecipe><title>Pie</title><specialOrder /></CompletedRecipe>");
    const CompletedRecipeData old(path);
    EXPECT_EQ(old.GetRecipeTitle(), "Pie");
    EXPECT_EQ(old.GetRecipeLang(), "FR");
    EXPECT_FALSE(old.IsSpecialOrder());

    // A cut-off file and a missing one both give an empty card and one log message each, not an
    // exception.
    FileSystem::Write(path, "<CompletedRecipe><title>Pie");
    EXPECT_TRUE(CompletedRecipeData(path).GetRecipeTitle().empty());
    EXPECT_EQ(TakeLog("is not readable"), 1);
    EXPECT_TRUE(CompletedRecipeData(GetFolder() / "none.rcp").GetRecipeTitle().empty());
    EXPECT_EQ(TakeLog("The path of the completed recipe doesn't exist"), 1);
}

TEST_F(RecipeCardTest, SlotsNameTheirFilesAndKeys) {
    EXPECT_EQ(RecipeData::GetImagePath(0), "000.png");
    EXPECT_EQ(RecipeData::GetRecipePath(19), "019.rcp");
    const int slot = RecipeData::StoreCard(m_Photo.get(), MakeCard("Berry Tart"));
    EXPECT_EQ(slot, 0);
    BackgroundWork::Finish(); // the photo is written beside the frames
    EXPECT_TRUE(FileSystem::FileExists(RecipeData::GetImageFile(0)));
    // Reads the saved entry itself. RecipeData::Load would not do here, as it can rebuild an entry
    // from the card file and so hide one that was never saved.
    const std::optional<RecipeData> entry = RecipeData::FromJson(SaveManager::Instance()->Load("RecipeSaveData0", ""));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetRecipeName(), "Berry Tart");
    EXPECT_EQ(entry->GetRecipeKey(), "TestTart");
    EXPECT_FALSE(entry->IsFavorited());
}

TEST_F(RecipeCardTest, ACardAndItsPhotoAreSyncedToTheDiskOffTheMainThread) {
    // Each file is synced as it replaces the old one, which can hold a thread for tens of milliseconds: never the
    // frame that shows the card.
    std::mutex lock;
    std::map<std::string, std::set<std::thread::id>> syncs;
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string& path) {
        // The hook can run on the main thread and the background thread at once, and both would
        // change the map.
        const std::scoped_lock held(lock);
        for (const char* extension : {".png", ".rcp"})
            if (operation == FileSystem::Operation::Sync && path.find(extension) != std::string::npos)
                syncs[extension].insert(std::this_thread::get_id());
        // False lets the operation go ahead, so the hook only watches.
        return false;
    });
    RecipeData::StoreCard(m_Photo.get(), MakeCard("Berry Tart"));
    // The work must end before the hook goes and the map is read without the lock, since the hook
    // refers to locals of this test.
    BackgroundWork::Finish();
    FileSystem::SetFaultHook({});
    for (const char* extension : {".png", ".rcp"}) {
        // Without this check the next one would pass even if no file had been synced.
        EXPECT_FALSE(syncs[extension].empty()) << extension;
        EXPECT_FALSE(syncs[extension].contains(std::this_thread::get_id())) << extension;
    }
    EXPECT_EQ(RecipeData::Load(0)->GetRecipeName(), "Berry Tart");
}

TEST_F(RecipeCardTest, ANewCardTakesAFreeSlotOrElseTheOneThatMattersLeast) {
    FillGallery({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19});
    EXPECT_EQ(RecipeData::FindSlotForNewCard(), 16) << "the one card that is not a favourite";

    // Slot 16 now counts as favourited on March 2 at 16:00, later than slot 0 at 00:00, so slot 0
    // is the one to go.
    RecipeData entry = *RecipeData::Load(16);
    entry.SetIsFavorited(true);
    entry.Save();
    EXPECT_EQ(RecipeData::FindSlotForNewCard(), 0) << "every card a favourite: the one favourited longest ago";

    FileSystem::DeleteFile(RecipeData::GetImageFile(7));
    EXPECT_EQ(RecipeData::FindSlotForNewCard(), 7) << "a slot without its photo is free";
}

TEST_F(RecipeCardTest, TheOldestCardIsReplacedAndEqualTimesGoBySlot) {
    FillGallery();
    EXPECT_EQ(RecipeData::FindSlotForNewCard(), 0);

    RecipeData a("A", "A", DateTime(2024, 1, 1), DateTime(2024, 1, 1), false);
    // The two entries are equal except for the slot that Save gives them, so only 3 against 5 can
    // decide. An entry never comes before itself, as sorting requires of a comparison.
    RecipeData b = a;
    a.Save(3);
    b.Save(5);
    EXPECT_TRUE(RecipeData::CompareRecipeData(a, b));
    EXPECT_FALSE(RecipeData::CompareRecipeData(b, a));
    EXPECT_FALSE(RecipeData::CompareRecipeData(a, a));
}

TEST_F(RecipeCardTest, ReadingTheGalleryWaitsForItsOwnFilesAlone) {
    RecipeData::StoreCard(m_Photo.get(), MakeCard("Berry Tart"));
    // Other work of the background thread after them, as the preferences written and synced on a busy machine.
    std::promise<void> release;
    // Holds the background thread until released, which happens only after Load returns. The
    // five-second limit keeps a Load that waits for the whole queue from hanging forever; it would
    // then take about five seconds and miss the two-second bound below.
    BackgroundWork::Post([released = release.get_future().share()] { released.wait_for(std::chrono::seconds(5)); });
    const auto start = std::chrono::steady_clock::now();
    const std::optional<RecipeData> entry = RecipeData::Load(0);
    const auto waited = std::chrono::steady_clock::now() - start;
    release.set_value();
    ASSERT_TRUE(entry) << "the card and its photo were there to read";
    EXPECT_EQ(entry->GetRecipeName(), "Berry Tart");
    EXPECT_LT(waited, std::chrono::seconds(2)) << "it waited for the rest of the background work";
}

TEST_F(RecipeCardTest, ALostOrDamagedEntryIsMadeAgainFromItsCard) {
    RecipeData::StoreCard(m_Photo.get(), MakeCard("Berry Tart"));
    BackgroundWork::Finish(); // the card is written beside the frames
    const std::string file = FileSystem::ReadText(RecipeData::GetRecipeFile(0));
    // Only the saved entry is spoilt; the card file and photo stay whole, and key and name are
    // recovered from the card.
    SaveManager::Instance()->Save("RecipeSaveData0", std::string("{not json"), true);
    const std::optional<RecipeData> entry = RecipeData::Load(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(TakeLog("is damaged"), 1);
    EXPECT_EQ(entry->GetRecipeKey(), "TestTart");
    EXPECT_EQ(entry->GetRecipeName(), "Berry Tart");
    EXPECT_EQ(FileSystem::ReadText(RecipeData::GetRecipeFile(0)), file) << "a card that knows its key stays as it is";

    // A card of an older version: its title is a text key, and it has no key of its own.
    FileSystem::Write(RecipeData::GetRecipeFile(1), "<CompletedRecipe lang=\"en\"><title>OLD_TART_TITLE</title>"
                                                    "<ingredients title=\"You need\">Flour</ingredients>"
                                                    "</CompletedRecipe>");
    // A slot without its photo counts as free, so the handmade card needs one.
    FileSystem::Write(RecipeData::GetImageFile(1), m_Photo->EncodeToPng());
    const std::optional<RecipeData> old = RecipeData::Load(1);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->GetRecipeKey(), "OLD_TART_TITLE");
    EXPECT_EQ(old->GetRecipeName(), "Old Tart");
    // Read afresh from the disk, which shows that Load wrote the translated title back and kept
    // the ingredients.
    const CompletedRecipeData migrated(RecipeData::GetRecipeFile(1));
    EXPECT_EQ(migrated.GetRecipeTitle(), "Old Tart");
    EXPECT_EQ(migrated.GetIngredients(), "Flour");

    FileSystem::Write(RecipeData::GetRecipeFile(2), "<CompletedRecipe><title>Broken");
    FileSystem::Write(RecipeData::GetImageFile(2), m_Photo->EncodeToPng());
    EXPECT_FALSE(RecipeData::Load(2));
    EXPECT_EQ(TakeLog("is not readable"), 1);
}

TEST_F(RecipeCardTest, TheCardListsTheRecipesLinesWithEachStepsPart) {
    // Steps fill the placeholder that matches their index: {0} becomes "the crust" and {1} "it
    // well". The third step names index 1 again, and the first one to do so wins.
    WriteContent("resources/XML/Recipes/TestTart.xml", R"(
        <recipe ingredientKey="TART_THINGS" instructionKey="TART_STEPS"><steps>
          <Empty instructionSectionKey="STEP_CRUST" instructionSectionIndex="0" />
          <Empty instructionSectionKey="STEP_BAKE" instructionSectionIndex="1" />
          <Empty instructionSectionKey="STEP_CRUST" instructionSectionIndex="1" />
        </steps></recipe>)");
    const Recipe recipe("TestTart", "XML/Recipes/TestTart");
    EXPECT_EQ(RecipeGallerySaver::BuildIngredientText(recipe), "2 cups of flour\n/\n{0}\n/\n1 egg\n/\n");
    // Blank lines are dropped before numbering, and a lone \r also ends a line, so "Share" is
    // number 3.
    EXPECT_EQ(RecipeGallerySaver::BuildInstructionText(recipe),
              "1. Press the crust\n/\n2. Bake it well\n/\n3. Share\n/\n");

    // BuildCompletedRecipeData takes no recipe and works from the one the manager has loaded, so
    // this must come first.
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestTart"));
    const std::shared_ptr<CompletedRecipeData> card = RecipeGallerySaver::BuildCompletedRecipeData();
    EXPECT_EQ(card->GetRecipeTitle(), "Berry Tart");
    EXPECT_EQ(card->GetIngredientsTitle(), "You need");
    EXPECT_EQ(card->GetInstructionsTitle(), "What to do");
    EXPECT_EQ(card->GetKey(), "TestTart");
    WaitForFlow();
}

TEST_F(RecipeCardTest, ARecipeMayHeadItsInstructionsWithATitleOfItsOwn) {
    // The recipe's own key takes the place of INSTRUCTIONS_TITLE, whose text would be "What to
    // do". It names no ingredient or instruction text, and a card is built all the same.
    WriteContent("resources/XML/Recipes/TestSlush.xml", R"(
        <recipe instructionsTitleKey="COLD_TITLE"><steps><Empty /><Empty /></steps></recipe>)");
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestSlush"));
    EXPECT_EQ(RecipeGallerySaver::BuildCompletedRecipeData()->GetInstructionsTitle(), "What to chill");
    WaitForFlow();
}

}
