/*
 * Plays a small test recipe to its finished card and follows that card into the gallery, the
 * recipe book and back to the screen. The constructor writes the flow and the texts in three
 * languages, and the launch helpers then drive the game by waiting for views and tapping at fixed
 * places. Tests with RunLaunch play real launches, so what a later one finds has come from
 * storage. The screen tests skip the baking and fill the gallery slots themselves before they open
 * the book. Drawn bounds, sounds and scales are measured to tell what a player sees and hears.
 */
#include "game/recipe/cards/RecipeBook.h"

#include "engine/core/BackgroundWork.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/permissions/NativeImageManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/text/BoundedText.h"
#include "game/menu/photos/GalleryManager.h"
#include "game/presentation/rendering/Outline.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/cards/CompletedRecipeData.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/cards/RecipeData.h"
#include "game/recipe/cards/RecipeGallerySaver.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::RecipeBookTests {

// A flow with a single view and an action that returns to it, which is enough for the tests to
// have a menu to start from and to go back to.
constexpr const char* FLOW = R"(
    <flow>
      <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
    </flow>)";

/// The test cake's texts, and the card's headings, in each language.
const std::map<std::string, std::string> STRINGS = {
    {"en", R"({"TEST_CAKE": "Sunny Lemon Cake", "INGREDIENTS_TITLE": "You will need",
               "INSTRUCTIONS_TITLE": "Let's bake!", "RECIPE_BOOK_TITLE": "My Recipes",
               "TEST_CAKE_INGREDIENTS": "2 cups of flour\n1 cup of sugar\n3 eggs\n1 lemon",
               "TEST_CAKE_STEPS": "{0}\nBake it in the oven\nAdd a little sunshine", "TEST_CAKE_MIX": "Mix everything in a big bowl"})"},
    {"fr", R"({"TEST_CAKE": "Gâteau soleil au citron", "INGREDIENTS_TITLE": "Il te faut",
               "INSTRUCTIONS_TITLE": "On cuisine !", "RECIPE_BOOK_TITLE": "Mes recettes",
               "TEST_CAKE_INGREDIENTS": "2 tasses de farine\n1 tasse de sucre\n3 œufs\n1 citron",
               "TEST_CAKE_STEPS": "{0}\nFais-le cuire au four\nAjoute un peu de soleil", "TEST_CAKE_MIX": "Mélange tout dans un grand bol"})"},
    {"es", R"({"TEST_CAKE": "Pastel soleado de limón", "INGREDIENTS_TITLE": "Necesitas",
               "INSTRUCTIONS_TITLE": "¡A cocinar!", "RECIPE_BOOK_TITLE": "Mis recetas",
               "TEST_CAKE_INGREDIENTS": "2 tazas de harina\n1 taza de azúcar\n3 huevos\n1 limón",
               "TEST_CAKE_STEPS": "{0}\nHornéalo\nAñade un poco de sol", "TEST_CAKE_MIX": "Mézclalo todo en un bol grande"})"},
};

// Places are in view units from the centre of the screen, whose height is 768: y -290 is 94 units
// above the lower edge at -384.
constexpr Vector2 NEXT_BUTTON{420, -290};
constexpr Vector2 EXIT_BUTTON{440, -290};

class RecipeBookTest : public Testing::FlowTest {
protected:
    RecipeBookTest() {
        // The map's key is also the folder name under Localization, so a new language needs no
        // more than an entry in STRINGS.
        for (const auto& [language, strings] : STRINGS)
            WriteContent("resources/Configs/Localization/" + language + "/strings.json", strings);
        WriteContent("resources/XML/Flow/0Test.xml", FLOW);
        // The splash is overridden with the menu's own test view, so start-up passes through no
        // other art.
        WriteContent("resources/XML/FlowOverrides.xml",
                     R"(<flow><view key="SPLASH" name="TestRecipeMenu" trackTelemetry="false" /></flow>)");
    }

    /// What `Boot` does after its files are written, for a launch of its own.
    void AwaitStartUp() {
        // First some view has to be there at all; then the flow is given time to finish its
        // change.
        ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
        WaitForFlow();
    }

    // Parse gives an optional that is dereferenced unchecked, so the name must be one it can read,
    // such as "fr".
    static void SetLanguage(const std::string& language) {
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(language));
    }

    // Empty when the current view is no recipe step, as between two views, so callers that poll
    // check it first.
    static Ref<RecipeStepViewBase> GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }

    // The view is fetched anew at every poll, because it may be replaced while the test waits. The
    // tap goes to a place and not to the button, so it must not come before the button is active.
    // A failed ASSERT leaves just this helper; the caller goes on unless it checks
    // HasFatalFailure.
    void TapNextWhenShown() {
        ASSERT_TRUE(StepUntil([] {
            const Ref<RecipeStepViewBase> view = GetStepView();
            return view && view->GetNextButton()->GetObject().IsActiveInHierarchy();
        }));
        Tap(NEXT_BUTTON);
        WaitForFlow();
    }

    /// Starts the test cake's step, with a picture of the counter for the dessert's photo.
    void StartWithPhoto(const std::string& language) {
        SetLanguage(language);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestCake"));
        WaitForFlow();
        TapNextWhenShown();
        ASSERT_TRUE(StepUntil(
            [] { return GetStepView() && GetStepView()->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
        // The picture is taken once the step is playing, so that it shows the counter and not the
        // change of views.
        s_Photo = Testing::DrawScreen().Pixels;
        RecipeHooks::GetRecipePhoto = [] { return s_Photo; };
    }

    /// Plays the test cake to its card, with a picture of the counter for the dessert's photo.
    void BakeToTheCard(const std::string& language) {
        StartWithPhoto(language);
        // A fatal failure in StartWithPhoto returns from that function alone; without this line
        // the test would go on tapping in the wrong view.
        if (HasFatalFailure()) return;
        // The recipe's step is left by its own next button, and the card follows it.
        TapNextWhenShown();
        ASSERT_EQ(GetViewKey(), "STEP_FINAL");
        StepSeconds(1);
    }

    // Static, because the photo hook is a lambda without captures and can reach nothing that
    // belongs to one test object.
    static inline std::shared_ptr<Texture2D> s_Photo;
};

TEST_F(RecipeBookTest, AFinishedRecipeLeavesItsCardWhichTheBookShowsAfterARestart) {
    // The first launch bakes and leaves; the second has nothing but the stored files to show the
    // card from.
    RunLaunch([&] {
        AwaitStartUp();
        BakeToTheCard("en");
        const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
        ASSERT_TRUE(card && card->GetCompletedRecipeData());
        EXPECT_EQ(card->GetCompletedRecipeData()->GetRecipeTitle(), "Sunny Lemon Cake");
        // The page's outlined headings keep the card's words once they have read their own texts.
        const auto heading = [&](const char* path) {
            return card->GetObject().FindChild(path)->GetComponent<TextOutline>()->GetCurrentText();
        };
        EXPECT_EQ(heading("Card/Page/Title"), "Sunny Lemon Cake");
        EXPECT_EQ(heading("Card/Page/IngredientsTitle"), card->GetCompletedRecipeData()->GetIngredientsTitle());
        EXPECT_EQ(heading("Card/Page/InstructionsTitle"), card->GetCompletedRecipeData()->GetInstructionsTitle());
        // The recipe's text "{0}\nBake it in the oven\nAdd a little sunshine" has its {0} filled
        // with the mixing line. Its three lines are then numbered, and each is closed by a line
        // with a lone slash.
        EXPECT_EQ(card->GetCompletedRecipeData()->GetInstructions(),
                  "1. Mix everything in a big bowl\n/\n2. Bake it in the oven\n/\n3. Add a little sunshine\n/\n");
        Testing::Screenshot("RecipeCard_en");
        // A finger on the page answers at once with a sound and a motion, as every touchable thing does; the
        // confetti falling over the card, it is told by where the title is drawn.
        const Ref<AudioManager> audio = AudioManager::Instance();
        // Sounds from before are stopped, so that one heard after the press can only come from the
        // press.
        audio->StopUISFX();
        const Ref<Engine::SceneObject> title = card->GetObject().FindChild("Card/Page/Title");
        // The size at rest, against which both the press and the spring back are measured: more
        // than 1 unit apart while pressed, less than 0.1 half a second after the release.
        const Engine::Bounds still = Testing::GetDrawnBounds(*title);
        Press(Testing::GetDrawnCentre(*title));
        EXPECT_TRUE(audio->IsUISFXPlaying()) << "the recipe card pressed was silent";
        Step(5);
        EXPECT_GT(glm::distance(Testing::GetDrawnBounds(*title).Size, still.Size), 1) << "the card pressed stood still";
        Release();
        StepSeconds(0.5f);
        EXPECT_LT(glm::distance(Testing::GetDrawnBounds(*title).Size, still.Size), 0.1f)
            << "the card did not spring back";
        Tap(EXIT_BUTTON);
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "MAIN_MENU");
        // Leaving the card also lets go of the recipe that was being played.
        EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
    });
    RunLaunch([&] {
        AwaitStartUp();
        // The gallery was empty before, so the first card is in slot 0.
        const std::optional<RecipeData> entry = RecipeData::Load(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GetRecipeKey(), "TestCake");
        // The gallery keeps the square photo, which the book's index cards show whole.
        const auto picture = ImageManager::LoadTextureFromDisk(RecipeData::GetGalleryDirPath(), entry->GetImagePath());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetWidth(), 768);
        EXPECT_EQ(picture->GetHeight(), 768);
        RecipeData::RecipeCounterColors["TestCake"] = eCounterColor::BLUE;
        Go("GO_TO_RECIPE_BOOK");
        ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
        StepSeconds(1);
        Testing::Screenshot("RecipeBook_en");
    });
}

/// The green check that goes on from the card stands where the arrow stood on every step, and calls as the arrow does:
/// it swells now and then inside the same golden glow.
TEST_F(RecipeBookTest, TheCardsCheckSwellsInAGlowAsTheArrowDoes) {
    RunLaunch([&] {
        AwaitStartUp();
        BakeToTheCard("en");
        const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
        ASSERT_TRUE(card);
        const Ref<Engine::SceneObject> check = card->GetObject().FindChild("ExitButton");
        ASSERT_TRUE(check && check->IsActiveInHierarchy());
        const Ref<Engine::SceneObject> glow = check->FindChild("Glow");
        ASSERT_TRUE(glow) << "the check has no glow";
        // The scale before any swell; the test compares with it and not with 1, so the check may
        // have any size of its own.
        const float rest = check->GetLocalScale().x;
        float widest = rest;
        bool glowed = false;
        // Swell and glow come now and then and pass quickly, so each frame of eight seconds is
        // looked at. A single look at the end could fall between two calls.
        for (float waited = 0; waited < 8; waited += Engine::Time::FRAME) {
            Step();
            widest = std::max(widest, check->GetLocalScale().x);
            const Ref<Engine::Renderer> drawn = glow->GetComponent<Engine::Renderer>();
            const auto picture = glow->GetComponent<Kelto::Sprites::KeltoSprite>();
            // Once true it stays true. A frame counts when the glow is really drawn and its sprite
            // is "NextGlow", the arrow's own picture.
            glowed =
                glowed || (drawn && Testing::IsDrawn(*drawn) && picture && picture->GetCurrentSprite() == "NextGlow");
        }
        // The widest scale must pass the resting one by 5 percent: a check resting at 1 has to
        // reach more than 1.05.
        EXPECT_GT(widest, rest * 1.05f) << "the check never swells";
        EXPECT_TRUE(glowed) << "the check never glows";
    });
}

TEST_F(RecipeBookTest, TheCardIsWrittenInTheLanguageOfThePlay) {
    for (const char* language : {"fr", "es"}) {
        // Each language gets a launch of its own. Stored cards outlast a launch, so the Spanish
        // book opens with the French card in it too.
        RunLaunch([&] {
            AwaitStartUp();
            BakeToTheCard(language);
            const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
            ASSERT_TRUE(card && card->GetCompletedRecipeData());
            // The card remembers the language it was played in, which the book needs when it is
            // opened in another.
            EXPECT_EQ(card->GetCompletedRecipeData()->GetRecipeLang(), language);
            Testing::Screenshot(fmt::format("RecipeCard_{}", language));
            Go("GO_TO_RECIPE_BOOK");
            StepSeconds(1);
            Testing::Screenshot(fmt::format("RecipeBook_{}", language));
        });
    }
}

TEST_F(RecipeBookTest, AfterTheLanguageChangesTheBookShowsTheWholeCardInTheNewOne) {
    // This launch just leaves an English card behind. The next one plays nothing, so any French it
    // shows was stored with the card or read from the texts.
    RunLaunch([&] {
        AwaitStartUp();
        BakeToTheCard("en");
    });
    RunLaunch([&] {
        AwaitStartUp();
        // The language is changed before the book opens, because the cards' titles are written
        // when the book is set up.
        SetLanguage("fr");
        Go("GO_TO_RECIPE_BOOK");
        ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
        const Ref<SceneObject> box = SceneObject::Find("RecipeBook/Book/Cards")->FindChild("Box00");
        ASSERT_TRUE(box);
        // The box shows the French title while the stored entry, loaded afresh below, still holds
        // the English one: the translation is applied for showing and not saved over the original.
        EXPECT_EQ(box->FindChild("Title")->GetComponent<BoundedText>()->GetCurrentText(), "Gâteau soleil au citron");
        EXPECT_EQ(RecipeData::Load(0)->GetRecipeName(), "Sunny Lemon Cake") << "the stored entry is left as it was";

        // The press is handed straight to the book's handler, so the test does not depend on where
        // the box is drawn.
        GetFlow()->GetCurrentView()->GetObject().GetComponent<RecipeBookManager>()->OnButtonPressed(
            box->GetComponent<RecipeBox>());
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "STEP_FINAL");
        StepSeconds(1);
        const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
        const auto heading = [&](const char* path) {
            return card->GetObject().FindChild(path)->GetComponent<TextOutline>()->GetCurrentText();
        };
        EXPECT_EQ(heading("Card/Page/Title"), "Gâteau soleil au citron");
        EXPECT_EQ(heading("Card/Page/IngredientsTitle"), "Il te faut");
        EXPECT_EQ(heading("Card/Page/InstructionsTitle"), "On cuisine !");
        EXPECT_EQ(card->GetCompletedRecipeData()->GetInstructions(),
                  "1. Mélange tout dans un grand bol\n/\n2. Fais-le cuire au four\n/\n3. Ajoute un peu de soleil\n/\n")
            << "the card was written in every language when it was made";
        Testing::Screenshot("RecipeCard_en_in_fr");
    });
}

TEST_F(RecipeBookTest, TheCardIsWrittenInTheOtherLanguagesAWhileAfterItsPhotoOrWhenItIsWanted) {
    RunLaunch([&] {
        AwaitStartUp();
        StartWithPhoto("en");
        ASSERT_FALSE(HasFatalFailure());
        RecipeGallerySaver& saver = RecipeGallerySaver::Instance();
        const auto build = [&] {
            // The callback has nothing to do; the test follows the saver through IsTranslating.
            saver.SaveToGallery(GetStepView(), Unowned([] {}));
            Step();
        };
        // Asking the saver for its card finishes translations that are still waiting, so this must
        // not be called before a check that expects IsTranslating to be true. A card without
        // French gives "none" instead of failing inside the helper.
        const auto frenchInstructions = [&] {
            const std::vector<CompletedRecipeData::Translation>& written =
                saver.GetCompletedRecipeData()->GetTranslations();
            const auto french = std::ranges::find(written, "fr", &CompletedRecipeData::Translation::Lang);
            return french == written.end() ? std::string("none") : french->Instructions;
        };
        const std::string mixed =
            "1. Mélange tout dans un grand bol\n/\n2. Fais-le cuire au four\n/\n3. Ajoute un peu de soleil\n/\n";

        build();
        EXPECT_TRUE(saver.IsTranslating()) << "the frame of the photo read the other languages' texts";
        // The wait is bracketed: still pending one second after the photo, done when two have
        // passed.
        StepSeconds(1);
        EXPECT_TRUE(saver.IsTranslating());
        StepSeconds(1);
        EXPECT_FALSE(saver.IsTranslating());
        // The texts exist in three languages and the card itself is in English, which leaves
        // French and Spanish.
        EXPECT_EQ(saver.GetCompletedRecipeData()->GetTranslations().size(), 2u);
        EXPECT_EQ(frenchInstructions(), mixed);

        // The second card is asked for right after its photo, without the wait. The state is
        // checked first, because the next call changes it: it writes the translations at once and
        // clears IsTranslating.
        build();
        ASSERT_TRUE(saver.IsTranslating());
        EXPECT_EQ(frenchInstructions(), mixed) << "a card wanted early is written in every language first";
        EXPECT_FALSE(saver.IsTranslating());
    });
}

/// A book over a gallery filled by hand.
class RecipeBookScreenTest : public RecipeBookTest {
protected:
    // The game is started here, so these tests begin at the menu and can store cards straight
    // away.
    void SetUp() override {
        Start();
        AwaitStartUp();
        // Sixteen pixels with no picture set are enough where a test does not look at the photo.
        m_Photo = std::make_shared<Texture2D>(4, 4);
    }

    /// Stores cards in slots 0 to count - 1, the later the newer, with the first `favourites` of them favourites.
    void StoreCards(int count, int favourites) {
        for (int slot = 0; slot < count; ++slot) {
            const CompletedRecipeData card(fmt::format("Cake {}", slot), "You will need", "Flour\n/\n", "Let's bake!",
                                           "1. Mix\n/\n", std::nullopt, "TestCake");
            // The gallery must be empty when this is called: the slots are then handed out in
            // order, and the check stops the test if one is not the expected number.
            ASSERT_EQ(RecipeData::StoreCard(m_Photo.get(), card), slot);
            RecipeData entry = *RecipeData::Load(slot);
            // Cards stored in quick succession could share a time, so each is set an hour after
            // the one before: slot 5 is from 05:00 and slot 19 from 19:00. This makes "newest" and
            // "oldest" certain.
            entry.SetRecipeMadeTime(DateTime(2024, 3, 1).AddHours(slot));
            entry.SetIsFavorited(slot < favourites);
            // The changed entry is a copy read from storage, so without the save the book would
            // see neither the time nor the favourite.
            entry.Save();
        }
    }

    Ref<RecipeBookManager> OpenBook() {
        Go("GO_TO_RECIPE_BOOK");
        return GetFlow()->GetCurrentView()->GetObject().GetComponent<RecipeBookManager>();
    }

    // Positions count the boxes on the page and are written with two digits, so 3 gives "Box03".
    // They are not slots: favourites and newer cards move forward when the book is set up.
    static Ref<SceneObject> FindBox(int position) {
        return SceneObject::Find("RecipeBook/Book/Cards")->FindChild(fmt::format("Box{:02}", position));
    }
    // Looks at the heart object's own active flag, whether or not the card is a favourite.
    static bool ShowsHeart(int position) { return FindBox(position)->FindChild("Heart")->IsActiveSelf(); }
    /// Whether a picture alive is that file's, its pixels read on the threads that decode pictures rather than in
    /// the frame that asked for it.
    static bool IsReadAside(const std::string& file) {
        // A picture is recognised by the file named in its memory entry, so the path must be
        // written just as the loader was given it.
        return std::ranges::any_of(Texture::CountMemory(),
                                   [&](const TextureMemory& memory) { return memory.File == file; });
    }

    std::shared_ptr<Texture2D> m_Photo;
};

TEST_F(RecipeBookScreenTest, ShowsFavouritesFirstAndHidesTheLastHeartOnlyWhenTheBookIsSetUp) {
    // Slots 0 to 17 are favourites; 18 and 19 are not and fill the last two boxes.
    StoreCards(20, 18);
    const Ref<RecipeBookManager> book = OpenBook();
    ASSERT_EQ(book->GetRecipeData().size(), 20u);
    EXPECT_EQ(SaveManager::Instance()->Load("SAVE_FAVOURITE_CAKES", 0), 18)
        << "the favourites are counted for the game's figures";
    EXPECT_TRUE(book->GetRecipeData()[0].IsFavorited());
    // Index 18 is the first place after the 18 favourites, and slot 19 has the later time of the
    // two left over.
    EXPECT_EQ(book->GetRecipeData()[18].GetRecipeName(), "Cake 19") << "the newest of the others comes first";
    EXPECT_TRUE(ShowsHeart(18) && ShowsHeart(19));

    // The 19th favourite: the other hearts stay as they are until the book is set up again.
    book->OnFavoritePressed(FindBox(18)->GetComponent<RecipeBox>());
    EXPECT_EQ(book->GetNumFavoritedBoxes(), 19);
    EXPECT_TRUE(ShowsHeart(18) && ShowsHeart(19));
    // Box 18 holds "Cake 19", so the change is looked for in slot 19. It is loaded from storage,
    // which shows that the press saved it without the book being closed.
    EXPECT_TRUE(RecipeData::Load(19)->IsFavorited());
    EXPECT_EQ(SaveManager::Instance()->Load("SAVE_FAVOURITE_CAKES", 0), 19);

    // So a 20th can be made in the same visit.
    book->OnFavoritePressed(FindBox(19)->GetComponent<RecipeBox>());
    EXPECT_EQ(book->GetNumFavoritedBoxes(), 20);
    EXPECT_EQ(SaveManager::Instance()->Load("SAVE_FAVOURITE_CAKES", 0), 20);

    // With all 20 cards favourites, this press takes one away and leaves 19. Its heart stays,
    // since the boxes are not set up again yet.
    book->OnFavoritePressed(FindBox(0)->GetComponent<RecipeBox>());
    EXPECT_TRUE(ShowsHeart(0));
    // Setting up sorts the cards again: the one that lost its favour moves from box 0 to box 19,
    // the last, and that is where the heart is hidden.
    book->RefreshBoxes();
    EXPECT_EQ(book->GetNumFavoritedBoxes(), 19);
    EXPECT_FALSE(ShowsHeart(19)) << "with 19 favourites, the one card that is none shows no heart";
    EXPECT_TRUE(ShowsHeart(0));
    // With every slot taken, a new card can go only where a card is no favourite, and there is one
    // such card.
    EXPECT_EQ(RecipeData::FindSlotForNewCard(), 0) << "the card no longer a favourite is the one to go";
}

/// Before any card is kept, the book opens on pale places where its first cards will go, inside its page, where it
/// opened on a bare page; once a card is kept, only the cards show.
TEST_F(RecipeBookScreenTest, AnEmptyBookShowsPalePlacesForItsCardsAndABookWithACardShowsOnlyTheCards) {
    OpenBook();
    const Ref<SceneObject> cards = SceneObject::Find("RecipeBook/Book/Cards");
    ASSERT_TRUE(cards);
    const Engine::Bounds page = SceneObject::Find("RecipeBook/Book")->GetComponent<BoxCollider>()->GetBounds();
    // The drawn bounds of the whole group of cards; with no card kept, what they measure is the
    // places.
    const Engine::Bounds places = Testing::GetDrawnBounds(*cards);
    Testing::Screenshot("RecipeBook_Empty");
    EXPECT_GT(places.Size.x, 500) << "the empty book shows nothing on its page";
    EXPECT_GT(places.Size.y, 300) << "the empty book shows fewer than two places";
    EXPECT_GE(places.GetMin().x, page.GetMin().x);
    EXPECT_LE(places.GetMax().x, page.GetMax().x);
    EXPECT_LE(places.GetMax().y, page.GetMax().y);
    // A finger on a place finds it empty: the place gives under it and is heard.
    const Ref<SceneObject> place = cards->FindDescendant("Place0");
    const Engine::Vector3 size = place->GetLocalScale();
    const Ref<AudioManager> audio = AudioManager::Instance();
    // Stopped first, so that the clip found below was started by the finger on the place.
    audio->StopSFX();
    Press(Testing::GetDrawnCentre(*place));
    float squash = 0;
    // The place springs, so its scale at one chosen frame could be close to rest. The largest
    // distance over ten frames is kept instead.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        squash = std::max(squash, glm::distance(place->GetLocalScale(), size));
    }
    Release();
    // One clip is asked for by name, so another sound playing at the same time does not pass for
    // it.
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("Boing", false))) << "the empty place is silent";
    EXPECT_GT(squash, 0.05f) << "the empty place stands still under the finger";
    StepSeconds(1);
    EXPECT_LT(glm::distance(place->GetLocalScale(), size), 0.001f) << "the place did not spring back";
    // Touching an empty place must not open anything.
    EXPECT_EQ(GetViewKey(), "RECIPE_BOOK");
    // The book is left and opened again, because the card stored next is to be found at an
    // opening.
    Go("GO_TO_MAIN_MENU");

    StoreCards(1, 0);
    OpenBook();
    const Engine::Bounds shown = Testing::GetDrawnBounds(*SceneObject::Find("RecipeBook/Book/Cards"));
    const Engine::Bounds card = Testing::GetDrawnBounds(*FindBox(0));
    Testing::Screenshot("RecipeBook_OneCard");
    // With one card, the group is as high as that card. A row of places left under it would make
    // the group higher by far more than the 1 unit allowed.
    EXPECT_NEAR(shown.Size.y, card.Size.y, 1) << "with a card, places still show under it";
}

/// The book stands whole on every screen, its cover from its ribbon to its lower edge within the 768 units of the
/// view's height, where the cover's lower edge ran off the bottom.
TEST_F(RecipeBookScreenTest, TheWholeBookStandsOnTheScreen) {
    OpenBook();
    for (const char* part : {"RecipeBook/Cover", "RecipeBook/Ribbon", "RecipeBook/HomeButton"}) {
        const Ref<SceneObject> object = SceneObject::Find(part);
        ASSERT_TRUE(object) << part;
        const Engine::Bounds drawn = Testing::GetDrawnBounds(*object);
        // Half the view's height of 768 is 384. A 4:3 screen is then 1024 wide, which gives 512 to
        // each side of the centre.
        EXPECT_GE(drawn.GetMin().y, -384) << part << " runs off the bottom of the screen";
        EXPECT_LE(drawn.GetMax().y, 384) << part << " runs off the top of the screen";
        EXPECT_GE(drawn.GetMin().x, -512) << part << " runs off a 4:3 screen";
        EXPECT_LE(drawn.GetMax().x, 512) << part << " runs off a 4:3 screen";
    }
}

TEST_F(RecipeBookScreenTest, TheGalleryPutsANewCardInPlaceOfTheOldestThatIsNoFavourite) {
    // Slots 0 to 18 are favourites, so slot 19 has to give way although it holds the newest card.
    StoreCards(20, 19);
    const CompletedRecipeData card("Fresh", "You will need", "Flour\n/\n", "Let's bake!", "1. Mix\n/\n", std::nullopt,
                                   "TestCake");
    EXPECT_EQ(GalleryManager::Instance().SaveRecipe(m_Photo.get(), card), 19) << "the one card that is no favourite";
    ASSERT_EQ(GalleryManager::Instance().GetRecipeData().size(), 20u) << "what the save found";
    EXPECT_TRUE(GalleryManager::Instance().GetRecipeData().front().IsFavorited());
    EXPECT_EQ(RecipeData::Load(19)->GetRecipeName(), "Fresh");
    // The photo is written along with the card's text, into the same slot.
    EXPECT_TRUE(FileSystem::FileExists(RecipeData::GetImageFile(19)));
}

TEST_F(RecipeBookScreenTest, TheBookShowsThumbnailsMadeOnceAndRenewedWithTheirSlot) {
    // A photo in one flat colour, so that any pixel of its thumbnail tells which photo it was made
    // from. At 64 by 48 it is large enough to be made smaller.
    const auto photoOf = [](Color color) {
        auto photo = std::make_shared<Texture2D>(64, 48, eTextureFormat::RGB24);
        photo->SetPixels(std::vector<Color>(64 * 48, color));
        return photo;
    };
    m_Photo = photoOf({1, 0, 0});
    // Every slot is filled, so the card stored later must replace one, and with no favourites that
    // is the oldest, slot 0.
    StoreCards(RecipeData::SLOT_COUNT, 0);
    // Thumbnails are made in the background; their files can be counted on only after this work
    // has finished.
    BackgroundWork::Finish();
    for (int slot = 0; slot < RecipeData::SLOT_COUNT; ++slot) {
        EXPECT_TRUE(FileSystem::FileExists(RecipeData::GetThumbnailFile(slot))) << "made beside the photo";
    }
    // A card kept before thumbnails were made beside the photos gets one at the book's opening.
    FileSystem::DeleteFile(RecipeData::GetThumbnailFile(0));
    const auto shownPhoto = [] {
        // The photo on a card is its material's _SrcTex. The cast gives null if no such picture is
        // there, which is why it is checked before its size.
        const auto texture =
            FindBox(0)->FindChild("Photo")->GetComponent<Renderer>()->GetMaterial()->GetTexture("_SrcTex");
        return std::dynamic_pointer_cast<Texture2D>(texture);
    };
    OpenBook();
    ASSERT_TRUE(shownPhoto());
    // Slot 1 still has its thumbnail file, unlike slot 0, whose file was just deleted.
    EXPECT_TRUE(IsReadAside(RecipeData::GetThumbnailFile(1)));
    // A quarter of the photo each way: 64 by 48 becomes 16 by 12.
    EXPECT_EQ(shownPhoto()->GetWidth(), 16);
    EXPECT_EQ(shownPhoto()->GetHeight(), 12);
    for (int slot = 0; slot < RecipeData::SLOT_COUNT; ++slot)
        EXPECT_TRUE(FileSystem::FileExists(RecipeData::GetThumbnailFile(slot))) << "kept for the next opening";
    Go("GO_TO_MAIN_MENU");

    // The oldest card gives its slot to a new one, whose thumbnail is made from its own photo.
    const CompletedRecipeData card("Fresh", "You will need", "Flour\n/\n", "Let's bake!", "1. Mix\n/\n", std::nullopt,
                                   "TestCake");
    // The photo is blue where the old cards' were red, so a thumbnail left over from the slot's
    // former card would show.
    ASSERT_EQ(RecipeData::StoreCard(photoOf({0, 0, 1}).get(), card), 0);
    BackgroundWork::Finish();
    EXPECT_TRUE(FileSystem::FileExists(RecipeData::GetThumbnailFile(0)));
    OpenBook();
    EXPECT_EQ(FindBox(0)->FindChild("Title")->GetComponent<BoundedText>()->GetCurrentText(), "Fresh");
    // Pixel 8, 6 is the middle of a 16 by 12 picture, away from any blending at the edges.
    EXPECT_THAT(shownPhoto()->GetPixel(8, 6), Testing::IsColor({0, 0, 1}));
}

TEST_F(RecipeBookScreenTest, ADamagedCardIsLeftOutAndTheRestStillShow) {
    StoreCards(3, 0);
    // The text breaks off inside the title, so it cannot be read as XML.
    FileSystem::Write(RecipeData::GetRecipeFile(1), "<CompletedRecipe><title>Cake");
    const Ref<RecipeBookManager> book = OpenBook();
    EXPECT_EQ(TakeLog("is not readable"), 1);
    // The two good cards close up: they take boxes 0 and 1, and box 2 stays hidden although the
    // damaged card was in slot 1.
    ASSERT_EQ(book->GetRecipeData().size(), 2u);
    EXPECT_TRUE(FindBox(1)->IsActiveSelf());
    EXPECT_FALSE(FindBox(2)->IsActiveSelf());
}

TEST_F(RecipeBookScreenTest, APressedCardLetGoByAScrollLooksReleased) {
    StoreCards(1, 0);
    OpenBook();
    const Ref<UIButton> box = FindBox(0)->GetComponent<UIButton>();
    const Ref<SceneObject> overlay = FindBox(0)->FindChild("Overlay");
    box->ButtonDownResponse();
    EXPECT_TRUE(overlay->IsActiveSelf());
    // Cancel is what a button gets when a scroll takes over its touch. No release follows it, so
    // it has to clear the pressed look itself.
    box->ButtonCancelResponse();
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(RecipeBookScreenTest, OnlyWhatShowsOfTheScrolledCardsTakesATouch) {
    // Twelve cards are more than the window holds, so that there is something to scroll and cards
    // pass under both its edges.
    StoreCards(12, 0);
    OpenBook();
    StepSeconds(1);
    // A child's scroll, from low in the book to high in it, leaves cards half hidden at both edges.
    Drag({0, -250}, {0, 150}, 0.5f);
    // The cards may run on after the finger lifts; they must have come to rest before their bounds
    // are read.
    StepSeconds(3);
    // Finds the box that lies across a height, hidden part included, since the collider's bounds
    // do not end at the window. It compares y alone and gives null when the height falls between
    // two cards.
    const auto cardUnder = [](float y) -> Ref<SceneObject> {
        for (int position = 0; position < 12; ++position) {
            const Bounds bounds = FindBox(position)->GetComponent<BoxCollider>()->GetBounds();
            if (std::abs(y - bounds.Center.y) < bounds.GetExtents().y) return FindBox(position);
        }
        return nullptr;
    };
    // Above the window, under the ribbon, and below it, on the cover's edge.
    for (const float hidden : {260.0f, -340.0f}) {
        // Without a card at that height the tap would hit nothing and the test would pass for the
        // wrong reason.
        ASSERT_TRUE(cardUnder(hidden)) << "no card passes under " << hidden;
        Tap({0, hidden});
        // A card opened by mistake would need a moment to change the view, so the key is read
        // after a second.
        StepSeconds(1);
        ASSERT_EQ(GetViewKey(), "RECIPE_BOOK") << "a tap at " << hidden << " opened a hidden card";
    }
    const Ref<SceneObject> shown = cardUnder(-40);
    ASSERT_TRUE(shown);
    // Read before the tap, because the book's view is left when the card opens.
    const std::string name = shown->GetComponent<RecipeBox>()->GetRecipeData().GetRecipeName();
    Tap({0, -40});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "STEP_FINAL");
    EXPECT_EQ(GetFlow()->GetCurrentView().As<FinalStepView>()->GetCompletedRecipeData()->GetRecipeTitle(), name);
}

TEST_F(RecipeBookScreenTest, ACardOpenedFromTheBookIsShownWithAWayBackAndNotKeptAgain) {
    StoreCards(1, 1);
    const Ref<RecipeBookManager> book = OpenBook();
    // The same handler a tap on the box leads to, here without depending on where it is drawn.
    book->OnButtonPressed(FindBox(0)->GetComponent<RecipeBox>());
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "STEP_FINAL");
    const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
    EXPECT_EQ(card->GetCompletedRecipeData()->GetRecipeTitle(), "Cake 0");
    EXPECT_TRUE(IsReadAside(RecipeData::GetImageFile(0))) << "the card's photo";
    // The check that ends a recipe and the button back to the book exclude each other: a card from
    // the book shows the second one.
    EXPECT_FALSE(card->GetObject().FindChild("ExitButton")->IsActiveSelf());
    EXPECT_TRUE(card->GetObject().FindChild("BackButton")->IsActiveSelf());
    // Slot 0 holds the one stored card, so slot 1 still being free shows that opening it kept no
    // second copy.
    EXPECT_EQ(RecipeData::FindSlotForNewCard(), 1) << "nothing was stored";
    for (const char* counter : {"SAVE_ORDERS_BAKED", "SAVE_FREESTYLE_CAKES_BAKED"})
        EXPECT_EQ(SaveManager::Instance()->Load(counter, 0), 0) << "nothing was baked";
    Testing::Screenshot("RecipeCard_FromBook");

    // The back key has to lead to the book the card came from, not to the menu.
    PressKey(eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "RECIPE_BOOK");
}

/// A card as long as the game's longest, on each screen shape.
class LongCardTest : public RecipeBookTest, public testing::WithParamInterface<Vector2Int> {};

// Every line of the card shows at once, down to the last instruction, where the list ran off the bottom of the screen
// and only a scroll that a child does not guess showed the rest; a short card keeps its size.
TEST_P(LongCardTest, TheWholeCardFitsOnTheScreenWithoutAScroll) {
    // The window's size is an option of the start, so it is set before Start. That is why this
    // test derives from the base fixture and starts the game itself.
    Options.WindowSize = GetParam();
    Start();
    AwaitStartUp();
    const auto photo = std::make_shared<Texture2D>(4, 4);
    std::string instructions;
    // Eleven steps, each long enough to need real room, make the card taller than the screen at
    // its normal size.
    for (int step = 1; step <= 11; ++step)
        instructions += fmt::format("{}. Stir the chocolate batter until it is smooth and shiny\n/\n", step);
    const CompletedRecipeData longCard("Chocolate Cake", "You will need", "Flour, cocoa, sugar, milk and eggs.\n/\n",
                                       "Let's bake!", instructions, std::nullopt, "TestCake");
    const CompletedRecipeData shortCard("Lemon Cake", "You will need", "Flour\n/\n", "Let's bake!", "1. Mix\n/\n",
                                        std::nullopt, "TestCake");
    // The loop goes over pointers, so that the check below can tell the long card by its address.
    for (const CompletedRecipeData* card : {&longCard, &shortCard}) {
        SCOPED_TRACE(card->GetRecipeTitle());
        // As the book opens a card.
        Go("GO_TO_RECIPE_BOOK");
        // The view receives a copy of the card and a photo as arguments, so nothing needs to be
        // stored in the gallery.
        Go("GO_TO_FINAL_RECIPE_STEP",
           {{"recipe", std::make_shared<CompletedRecipeData>(*card)}, {"dessertPhoto", photo}});
        ASSERT_EQ(GetViewKey(), "STEP_FINAL");
        StepSeconds(1);
        const Ref<FinalStepView> view = GetFlow()->GetCurrentView().As<FinalStepView>();
        SceneObject& page = *view->GetObject().FindChild("Card/Page");
        const Bounds title = Testing::GetDrawnBounds(*page.FindChild("Title"));
        const Bounds steps = Testing::GetDrawnBounds(*page.FindChild("Instructions"));
        EXPECT_LE(title.GetMax().y, 384) << "the title starts above the screen";
        EXPECT_GE(steps.GetMin().y, -384) << "the last instruction is cut at the bottom of the screen";
        // The last line must also keep clear of the edge, by more than half of the page's bottom
        // margin.
        EXPECT_GT(steps.GetMin().y, -384 + FinalStepView::PAGE_BOTTOM_MARGIN / 2);
        // The sheet ends on the screen, its foot seen, under the last instruction: it ran on past the screen's bottom.
        const Bounds paper = Testing::GetDrawnBounds(*page.FindChild("Paper"));
        const Bounds foot = Testing::GetDrawnBounds(*page.FindChild("Paper/Foot"));
        // One unit of slack is left for rounding in the drawn bounds.
        EXPECT_GE(paper.GetMin().y, -384 - 1) << "the paper runs past the bottom of the screen";
        EXPECT_GE(foot.GetMin().y, -384 - 1) << "the paper's foot is cut at the bottom of the screen";
        // The foot's upper edge must be under y -264, within the lowest 120 units. Together with
        // the check before it, this holds the foot right at the bottom of the screen.
        EXPECT_LT(foot.GetMax().y, -384 + 120) << "the paper's foot stands above the bottom of the screen";
        EXPECT_LT(paper.GetMin().y, steps.GetMin().y - 20) << "the last instruction is written past the paper";
        EXPECT_GE(paper.GetMax().y, title.GetMax().y) << "the title stands over the paper's top";
        if (card == &longCard) {
            Testing::Screenshot("RecipeCard_Long");
            // Still the heading over the instructions and clear of them, as the page lays them out.
            const Bounds heading = Testing::GetDrawnBounds(*page.FindChild("InstructionsTitle"));
            EXPECT_GT(heading.GetMin().y, steps.GetMax().y);
        } else {
            // The page is scaled down only when it has to be; with one short step its scale stays
            // exactly 1.
            EXPECT_FLOAT_EQ(page.GetLocalScale().x, 1) << "a card that fits was made smaller";
        }
    }
}

// The shapes are 4:3, 16:9 and a long phone screen of 19.5:9. The size is made part of each test's
// name, such as 1280x720, so that a failure names its screen.
INSTANTIATE_TEST_SUITE_P(Screens, LongCardTest,
                         testing::Values(Vector2Int(1024, 768), Vector2Int(1280, 720), Vector2Int(1560, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}
