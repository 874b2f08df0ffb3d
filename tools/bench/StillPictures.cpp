// Keeps pictures of the screens that a change of the engine must leave as they were: a first launch's new desserts
// card over the menu, the settled menu, the recipe book, a card opened from it, and the menu once more on the way home
// from a dessert, and a picture every few frames of the way into the book and back out of it, and of the screen's mask
// closing and opening as the dessert, played through, ends. Every frame steps the same game time from the same data,
// so that two builds can be compared pixel for pixel. Beside them it prints what the longest frame of each change cost
// the main thread.
#include "StillPictures.h"

#include "Figures.h"
#include "engine/core/Time.h"
#include "engine/render/Compositor.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/FileSystem.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "game/recipe/cards/FinalStepView.h"
#include "play/RecipePlayer.h"

namespace Bench {

using Engine::Application;
using Engine::Ref;
using Engine::Vector2;

namespace {

class StillPictures : public Testing::RecipePlayer {
public:
    StillPictures(std::filesystem::path data, std::filesystem::path pictures, std::string dessert)
        : RecipePlayer(std::move(dessert), false), m_Data(std::move(data)), m_Pictures(std::move(pictures)) {
        const std::filesystem::path program = Application::GetProgramFolder();
        Options.ContentRoots = {program / "content", program / "generated", GetFolder() / "content"};
        Options.IsHeadless = false;
        Options.Title = "Doughvale";
    }

    void TestBody() override;

protected:
    void StepFrame(float delta) override {
        const ThreadUse before = ThreadUse::Now();
        const Clock::time_point start = Clock::now();
        Application::Step(delta, true);
        const double whole = MillisecondsSince(start);
        const FrameCost cost = FrameCost::Between(whole, before, ThreadUse::Now());
        if (cost.Whole > m_Longest.Whole) m_Longest = cost;
        if (cost.Processor > m_Heaviest.Processor) m_Heaviest = cost;
        // A frame whose picture was held back drew nothing to read.
        if (!cost.IsHeld) KeepMask();
    }
    std::string GetShotFolder() const override { return ""; }

private:
    void Keep(const std::string& name);
    /// Keeps a picture every few frames of a change of screen, from the frame after the tap that starts it.
    void KeepChange(const std::string& name);
    /// While the screen's mask closes or opens over a change, keeps the frame just drawn, one in every few.
    void KeepMask();
    /// Prints the longest frame since the last call, and starts again.
    void Report(const std::string& change);
    void GoHome();

    std::filesystem::path m_Data;
    std::filesystem::path m_Pictures;
    bool m_KeepsMasks = false;
    int m_MaskFrames = 0;
    FrameCost m_Longest;
    /// The frame that took the most of the main thread's processor, which the machine's load disturbs less.
    FrameCost m_Heaviest;
};

void StillPictures::Keep(const std::string& name) {
    // A frame drawn for the picture alone, read back as the screen shows it. A frame whose picture was held back drew
    // nothing to read, and the screen still shows the one before: the next drawn frame is read instead.
    for (int frame = 0; frame < Engine::PictureHold::MAX_HELD; ++frame) {
        const int held = Engine::PictureHold::CountHeld();
        Application::Step(Engine::Time::FRAME, true);
        if (Engine::PictureHold::CountHeld() == held) break;
    }
    const std::shared_ptr<Engine::Texture2D> screen = Engine::Compositor::ReadScreen();
    Engine::FileSystem::Write(m_Pictures / (name + ".png"), screen->EncodeToPng());
}

void StillPictures::KeepChange(const std::string& name) {
    constexpr int EVERY = 6;
    constexpr int PICTURES = 8;
    for (int picture = 1; picture <= PICTURES; ++picture) {
        StepSeconds(static_cast<float>(EVERY - 1) * Engine::Time::FRAME);
        Keep(fmt::format("{}-{}", name, picture));
    }
}

void StillPictures::KeepMask() {
    using Doughvale::Transitions::SceneTransitionManager;
    if (!m_KeepsMasks || SceneTransitionManager::IsInstanceNull()) return;
    const auto transition = SceneTransitionManager::Instance()->GetTransition();
    if (!transition || !transition->IsRunning() || m_MaskFrames++ % 6 != 0) return;
    const std::shared_ptr<Engine::Texture2D> screen = Engine::Compositor::ReadScreen();
    Engine::FileSystem::Write(m_Pictures / fmt::format("mask-{:03}.png", m_MaskFrames / 6), screen->EncodeToPng());
}

void StillPictures::Report(const std::string& change) {
    std::cout << fmt::format("{:<40} longest frame {:7.1f} ms, resident {:6.1f} MiB; {}\n", change, m_Longest.Whole,
                             ResidentMiB("VmRSS"), m_Longest.Describe());
    // When it ended, on the clock that a profile taken with "perf record -k mono" can be cut to.
    std::cout << fmt::format(
        "{:<40} heaviest frame {:6.1f} ms, ended at {:.3f} s of the monotonic clock: {}\n", "", m_Heaviest.Whole,
        std::chrono::duration<double>(m_Heaviest.Ended.time_since_epoch()).count(), m_Heaviest.Describe());
    m_Longest = m_Heaviest = {};
}

void StillPictures::GoHome() {
    const Ref<Kelto::Baking::BakingPausePanelController> panel = Kelto::Baking::BakingPausePanelController::Instance();
    ASSERT_TRUE(panel && panel->GetPausePanelContainer()) << "no home button";
    ASSERT_TRUE(StepUntil([&] { return !panel->IsHidden(); }, 3)) << "the home button never came down";
    const Ref<Kelto::Baking::DoughvalePausePanelController> home =
        panel->GetPausePanelContainer()->GetComponent<Kelto::Baking::DoughvalePausePanelController>();
    ASSERT_TRUE(home && home->GetHomeButton());
    Tap(Vector2(home->GetHomeButton()->GetObject().GetPosition()));
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "the home button led elsewhere";
    WaitForFlow();
}

void StillPictures::TestBody() {
    if (!m_Data.empty()) std::filesystem::copy(m_Data, Options.DataFolder, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(m_Pictures);
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15)) << "no menu after the title";
    WaitForFlow();
    // A first launch's card over the menu, once it has settled.
    if (StepUntil([] { return GetViewKey() == "NEW_DESSERTS_POPUP"; }, 2)) {
        WaitForFlow();
        StepSeconds(3);
        Keep("new-desserts-card");
    }
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    StepSeconds(10);
    Keep("menu");
    Report("the launch");

    const Ref<Engine::SceneObject> button =
        Engine::SceneObject::Find("MainMenu/Interface/RecipeBookAnchor/RecipeBookButton");
    ASSERT_TRUE(button) << "no recipe book on the menu";
    Tap(Vector2(button->GetPosition()));
    KeepChange("book-opening");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
    StepSeconds(3);
    Keep("book");
    Report("the book opening");

    const Ref<Engine::SceneObject> window = Engine::SceneObject::Find("RecipeBook/Book");
    ASSERT_TRUE(window) << "no book on the screen";
    Ref<Engine::SceneObject> box;
    for (const Ref<Engine::SceneObject>& card : window->FindChild("Cards")->GetChildren())
        if (card->GetName().starts_with("Box") && card->IsActiveInHierarchy()) {
            box = card;
            break;
        }
    if (box) {
        Tap({window->GetPosition().x, box->GetPosition().y});
        ASSERT_TRUE(StepUntil(
            [&] { return static_cast<bool>(GetFlow()->GetCurrentView().As<Kelto::Baking::FinalStepView>()); }, 10))
            << "the book's card never opened";
        WaitForFlow();
        StepSeconds(3);
        Keep("card");
        Report("the card from the book");
        const Ref<Engine::SceneObject> back = GetFlow()->GetCurrentView()->GetObject().FindChild("BackButton");
        ASSERT_TRUE(back && back->IsActiveInHierarchy()) << "the book's card has no way back";
        Tap(Vector2(back->GetPosition()));
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
        StepSeconds(1);
    }
    Tap({-440, 290});
    KeepChange("menu-from-book");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "MAIN_MENU") << "the book never led back to the menu";
    StepSeconds(3);
    Report("the return from the book");

    ASSERT_NO_FATAL_FAILURE(TapDessert());
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(GetStepView()); }, 10)) << "the dessert never began";
    StepSeconds(2);
    Report("the dessert's first step");
    // Seconds of the clock too: what the menu held goes back to the system after a quiet while by the clock.
    static_cast<void>(StepUntilReal([] { return false; }, 3));
    StepSeconds(1);
    Report("the first step, settled");
    ASSERT_NO_FATAL_FAILURE(GoHome());
    StepSeconds(10);
    Keep("menu-home");
    Report("the return to the menu");

    // The dessert played through by touch, for the mask that closes over its end and opens on its card, and again on
    // the way from the card to the menu.
    m_KeepsMasks = true;
    PlayFromMenu();
    m_KeepsMasks = false;
    Report("the dessert played through");
    // The data folder as the play left it, with the dessert's new card, for a later run to start from.
    StepSeconds(2);
    std::filesystem::copy(Options.DataFolder, m_Pictures / "data", std::filesystem::copy_options::recursive);
}

}

int KeepStillPictures(const std::string& data, const std::string& pictures, const std::string& dessert) {
    testing::RegisterTest("Bench", "StillPictures", nullptr, nullptr, __FILE__, __LINE__,
                          [=]() -> StillPictures* { return new StillPictures(data, pictures, dessert); });
    int count = 1;
    const char* name = "doughvale_bench";
    char* values[] = {const_cast<char*>(name), nullptr};
    testing::InitGoogleTest(&count, values);
    GTEST_FLAG_SET(filter, "Bench.StillPictures");
    return RUN_ALL_TESTS() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}
