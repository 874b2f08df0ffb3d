// Plays every dessert by touch, as the play tests do, in a real window, then opens the recipe book and a card in it,
// and leaves the menu untouched; prints what each of those costs in time and memory. Like the tests, it fails on an
// error that the game logs.
#include "TouchPlay.h"

#include "Figures.h"
#include "MemoryPeak.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/PictureDecoding.h"
#include "engine/resources/HeapReturn.h"
#include "engine/scene/SceneObject.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/cards/RecipeBook.h"
#include "game/steps/revealing/RevealingStepView.h"
#include "play/RecipePlayer.h"
#include "support/MenuDesserts.h"

#include <SDL.h>
#include <malloc.h>

#include <map>
#include <thread>
#include <typeindex>

namespace Bench {

using Engine::Application;
using Engine::Ref;
using Engine::Vector2;
using Kelto::Baking::FinalStepView;
using Kelto::Baking::RevealingStepViewBase;

namespace {

constexpr const char* FRAME_TARGET = "33 ms";
constexpr const char* LOGIC_TARGET = "1 ms";

/// The kinds of screen change, by where they lead, each with its longest drawn frame.
enum class eChange { STEP_ENTRY, CARD, BOOK, MENU };

const char* GetChangeName(eChange change) {
    switch (change) {
    case eChange::STEP_ENTRY: return "a step's entry";
    case eChange::CARD: return "the card and its photo";
    case eChange::BOOK: return "the book opening";
    case eChange::MENU: return "the return to the menu";
    }
    return "";
}

/// A frame after the flow settles still belongs to the change: the new screen's first pictures are drawn then.
constexpr int SETTLING_FRAMES = 10;
/// The frames before the flow starts a change belong to it as well: the tap, and the photo taken at the end of a step.
constexpr int LEAD_FRAMES = 3;

class TouchBench : public Testing::RecipePlayer {
public:
    TouchBench(int passes) : RecipePlayer("", false), m_Passes(passes) {
        const std::filesystem::path program = Application::GetProgramFolder();
        Options.ContentRoots = {program / "content", program / "generated", GetFolder() / "content"};
        Options.IsHeadless = false;
        Options.Title = "Doughvale";
    }

    void TestBody() override;

protected:
    void StepFrame(float delta) override;
    std::string GetShotFolder() const override { return ""; }

private:
    void PlayPass(int pass, const std::vector<std::string>& desserts);
    void VisitBook();
    /// The real game loop, paced by the clock, with nothing touched for five seconds: the process's processor use.
    void MeasureIdle(const std::string& figure);
    void SettleAtTheMenu();
    void MeasureMinimised();
    void WatchChange(const FrameCost& frame);
    void TakeFocusBack();

    int m_Passes;
    /// One picture in this many is drawn, as a slow machine skips pictures; every one while a screen changes and at
    /// the menu.
    int m_DrawnEvery = 1;
    int m_Frame = 0;
    bool m_RecordsChanges = false;
    Clock::time_point m_LogicEnd = Clock::now();
    /// The main thread's processor time, in ms, when the game logic of the frame ended.
    double m_LogicEndProcessor = 0;
    std::vector<double> m_Whole;
    std::vector<double> m_Logic;
    /// Where each frame of m_Logic was played: the screen, and the frames since it came.
    std::vector<std::string> m_LogicWhere;
    /// The main thread's processor time that each frame's game logic took, which the load disturbs less.
    std::vector<double> m_LogicProcessor;
    std::vector<double> m_IcingLogic;
    std::vector<double> m_IcingProcessor;
    std::vector<std::string> m_IcingWhere;

    Ref<Kelto::View> m_SettledView;
    Ref<Kelto::View> m_LastView;
    bool m_IsChanging = false;
    int m_QuietFrames = 0;
    FrameCost m_ChangeLongest;
    /// The frame of the change that took the most of the main thread's processor, which the load disturbs less.
    FrameCost m_ChangeHeaviest;
    std::string m_ChangeFrom;
    std::vector<FrameCost> m_Recent;
    struct Longest {
        FrameCost Frame;
        std::string Where;
        FrameCost Heaviest;
        std::string HeaviestWhere;
    };
    std::map<eChange, Longest> m_Longest;
    MemoryPeak m_Peak;
    /// The frames since the screen last changed.
    int m_FramesOnView = 0;
    /// Beyond this many times, some other window takes the focus as often as it is given back.
    static constexpr int MOST_FOCUS_LOSSES = 20;
    int m_FocusLosses = 0;
    bool m_IsTakingFocusBack = false;
};

void TouchBench::TakeFocusBack() {
    // Another window that opens over the game's takes the focus from it, and the game pauses its sounds while it is
    // away, the voice that ends a step among them: the step would wait for it for ever. The child taps the game's
    // window again, which gives it the focus back.
    if (++m_FocusLosses > MOST_FOCUS_LOSSES) {
        ADD_FAILURE() << "another window keeps taking the focus from the game's; give each run a display of its own";
        return;
    }
    std::cerr << fmt::format("The window lost the focus in {}; the child taps it again\n", GetRecipe());
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        SDL_RaiseWindow(window);
        SDL_SetWindowInputFocus(window);
    }
    // The window's answer comes with the events of a later frame.
    static_cast<void>(StepUntilReal([] { return Application::IsFocused(); }, 2));
}

void TouchBench::StepFrame(float delta) {
    if (!Application::IsFocused() && !m_IsTakingFocusBack) {
        m_IsTakingFocusBack = true;
        TakeFocusBack();
        m_IsTakingFocusBack = false;
    }
    // The menu's strip glides on by the clock, not by the frames: there the frames keep to the clock, as the game's
    // own loop does, so that a drag and a wait last as long as a child's, and each is drawn, so that a tap is aimed at
    // the strip where the picture shows it.
    const bool isAtMenu = GetViewKey() == "MAIN_MENU";
    const bool isDrawn = m_IsChanging || isAtMenu || m_DrawnEvery <= 1 || ++m_Frame % m_DrawnEvery == 0;
    const ThreadUse before = ThreadUse::Now();
    const Clock::time_point start = Clock::now();
    Application::Step(delta, isDrawn);
    const double whole = MillisecondsSince(start);
    const ThreadUse after = ThreadUse::Now();
    const double logic = std::chrono::duration<double, std::milli>(m_LogicEnd - start).count();
    m_Logic.push_back(logic);
    m_LogicProcessor.push_back(m_LogicEndProcessor - before.Processor);
    const Ref<Kelto::View> view = GetFlow() ? GetFlow()->GetCurrentView() : nullptr;
    // When its logic ran, on the clock that a profile taken with "perf record -k mono" can be cut to.
    const auto seconds = [](Clock::time_point time) {
        return std::chrono::duration<double>(time.time_since_epoch()).count();
    };
    m_LogicWhere.push_back(fmt::format("{}, {} frames after it came{}, its logic from {:.4f} to {:.4f} s of the "
                                       "monotonic clock",
                                       view ? view->GetKey() : "no screen", view == m_LastView ? m_FramesOnView + 1 : 0,
                                       Engine::Input::GetTouches().empty() ? "" : ", touched", seconds(start),
                                       seconds(m_LogicEnd)));
    if (isDrawn) m_Whole.push_back(whole);
    if (!Engine::Input::GetTouches().empty() && GetFlow() && GetFlow()->GetCurrentView().As<RevealingStepViewBase>()) {
        m_IcingLogic.push_back(logic);
        m_IcingProcessor.push_back(m_LogicProcessor.back());
        m_IcingWhere.push_back(fmt::format("{} in {}", m_LogicWhere.back(), GetRecipe()));
    }
    WatchChange(isDrawn ? FrameCost::Between(whole, before, after) : FrameCost{});
    m_Peak.AfterFrame([&] {
        const std::string key = m_LastView ? m_LastView->GetKey() : "no screen";
        return fmt::format("{} in {}, {} frames after it came{}", key, GetRecipe(), m_FramesOnView,
                           m_IsChanging ? fmt::format(" from {}, still settling", m_ChangeFrom) : "");
    });
    if (isAtMenu)
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delta)));
}

void TouchBench::WatchChange(const FrameCost& frame) {
    if (Kelto::FlowManager::IsInstanceNull()) return;
    const Ref<Kelto::View> view = GetFlow()->GetCurrentView();
    const bool hasMoved = std::exchange(m_LastView, view) != view;
    m_FramesOnView = hasMoved ? 0 : m_FramesOnView + 1;
    if (GetFlow()->IsBusy() || hasMoved || (!m_IsChanging && view != m_SettledView)) {
        if (!m_IsChanging) {
            m_IsChanging = true;
            m_ChangeLongest =
                m_Recent.empty() ? FrameCost{} : *std::ranges::max_element(m_Recent, {}, &FrameCost::Whole);
            m_ChangeHeaviest =
                m_Recent.empty() ? FrameCost{} : *std::ranges::max_element(m_Recent, {}, &FrameCost::Processor);
            m_ChangeFrom = m_SettledView ? m_SettledView->GetKey() : "";
        }
        m_QuietFrames = 0;
    } else if (m_IsChanging) {
        ++m_QuietFrames;
    }
    // Each frame of a change on its own, for telling which of them hands the new screen's pictures to the device.
    if (m_IsChanging && m_RecordsChanges && std::getenv("DOUGHVALE_BENCH_CHANGE_FRAMES"))
        std::cerr << fmt::format("change from {} to {}, frame {} on it{}: {:.1f} ms; {}\n", m_ChangeFrom,
                                 view ? view->GetKey() : "no screen", m_FramesOnView,
                                 GetFlow()->IsBusy() ? ", the flow busy" : "", frame.Whole, frame.Describe());
    if (m_IsChanging && frame.Whole > m_ChangeLongest.Whole) m_ChangeLongest = frame;
    if (m_IsChanging && frame.Processor > m_ChangeHeaviest.Processor) m_ChangeHeaviest = frame;
    m_Recent.push_back(frame);
    if (m_Recent.size() > LEAD_FRAMES) m_Recent.erase(m_Recent.begin());
    if (!m_IsChanging || m_QuietFrames < SETTLING_FRAMES) return;

    m_IsChanging = false;
    m_SettledView = view;
    if (!m_RecordsChanges || !view) return;
    const std::string key = view->GetKey();
    const eChange change = key == "MAIN_MENU"         ? eChange::MENU
                           : key == "RECIPE_BOOK"     ? eChange::BOOK
                           : view.As<FinalStepView>() ? eChange::CARD
                                                      : eChange::STEP_ENTRY;
    Longest& longest = m_Longest[change];
    const std::string where = fmt::format("{} -> {} in {}", m_ChangeFrom, key, GetRecipe());
    // Every change on its own, for finding one that a profile of the whole run should be cut to.
    if (std::getenv("DOUGHVALE_BENCH_EACH_CHANGE"))
        std::cerr << fmt::format("{}: the heaviest frame, {:.1f} ms, ended at {:.3f} s of the monotonic clock; {}\n",
                                 where, m_ChangeHeaviest.Whole,
                                 std::chrono::duration<double>(m_ChangeHeaviest.Ended.time_since_epoch()).count(),
                                 m_ChangeHeaviest.Describe());
    if (m_ChangeLongest.Whole > longest.Frame.Whole) {
        longest.Frame = m_ChangeLongest;
        longest.Where = where;
    }
    if (m_ChangeHeaviest.Processor > longest.Heaviest.Processor) {
        longest.Heaviest = m_ChangeHeaviest;
        longest.HeaviestWhere = where;
    }
}

void TouchBench::PlayPass(int pass, const std::vector<std::string>& desserts) {
    // The first pass draws every picture and counts the screen changes; the others are there for the memory.
    m_DrawnEvery = pass == 1 ? 1 : 4;
    m_RecordsChanges = pass == 1;
    for (const std::string& dessert : desserts) {
        SetRecipe(dessert);
        m_Logic.clear();
        m_LogicWhere.clear();
        m_LogicProcessor.clear();
        PlayFromMenu();
        if (HasFatalFailure()) return;
        if (pass == 1) {
            const double percentile = Percentile(m_Logic, 0.99);
            Print(fmt::format("game logic per frame in {}, 99th percentile", dessert), percentile, "ms", LOGIC_TARGET);
            // The frames that make the figure, for finding what a profile should look at.
            if (std::getenv("DOUGHVALE_BENCH_SLOW_FRAMES")) {
                const double processor = Percentile(m_LogicProcessor, 0.99);
                std::cerr << fmt::format("{}: game logic at the 99th percentile {:.2f} ms of the clock, {:.2f} ms of "
                                         "the main thread's processor time\n",
                                         dessert, percentile, processor);
                for (size_t frame = 0; frame < m_Logic.size(); ++frame)
                    if (m_Logic[frame] >= percentile || m_LogicProcessor[frame] >= processor)
                        std::cerr << fmt::format("{}: frame {} of {}, game logic {:.2f} ms, {:.2f} of the processor: "
                                                 "{}\n",
                                                 dessert, frame, m_Logic.size(), m_Logic[frame],
                                                 m_LogicProcessor[frame], m_LogicWhere[frame]);
            }
            std::cerr << fmt::format("{}: {}", dessert, m_Peak.TakePart());
        }
    }
}

void TouchBench::VisitBook() {
    m_DrawnEvery = 1;
    m_RecordsChanges = true;
    SetRecipe("the book");
    StepSeconds(2);
    const double before = ResidentMiB("VmRSS");
    const double anonymousBefore = ResidentMiB("RssAnon");
    const Ref<Engine::SceneObject> button =
        Engine::SceneObject::Find("MainMenu/Interface/RecipeBookAnchor/RecipeBookButton");
    ASSERT_TRUE(button) << "no recipe book on the menu";
    Tap(Vector2(button->GetPosition()));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
    StepSeconds(2);
    const double open = ResidentMiB("VmRSS");
    const double anonymousOpen = ResidentMiB("RssAnon");
    const Ref<Kelto::Baking::RecipeBookManager> book =
        GetFlow()->GetCurrentView()->GetObject().GetComponent<Kelto::Baking::RecipeBookManager>();
    const size_t cards = book ? book->GetRecipeData().size() : 0;
    // A scroll down the cards and back, as a child looks through them, with the finger on the cards the whole time;
    // then a tap on the card that shows in the middle of the book's window, wherever the scroll left them.
    Drag({0, -250}, {0, 200}, 0.6f);
    StepSeconds(1);
    Drag({0, 200}, {0, -250}, 0.6f);
    StepSeconds(2);
    const Ref<Engine::SceneObject> window = Engine::SceneObject::Find("RecipeBook/Book");
    ASSERT_TRUE(window) << "no book on the screen";
    const Vector2 middle(window->GetPosition());
    Ref<Engine::SceneObject> box;
    for (const Ref<Engine::SceneObject>& card : window->FindChild("Cards")->GetChildren())
        if (card->GetName().starts_with("Box") && card->IsActiveInHierarchy() &&
            (!box || std::abs(card->GetPosition().y - middle.y) < std::abs(box->GetPosition().y - middle.y)))
            box = card;
    ASSERT_TRUE(box) << "the book shows no card";
    Tap({middle.x, box->GetPosition().y});
    // The card may take some frames to open after the tap; the bench waits for it as a child would.
    const auto getCard = [&] { return GetFlow()->GetCurrentView().As<FinalStepView>(); };
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(getCard()); }, 10))
        << "the book's card never opened; the game shows " << GetViewKey();
    WaitForFlow();
    const Ref<FinalStepView> card = getCard();
    ASSERT_TRUE(card) << "the book's card closed again at once";
    StepSeconds(2);
    // A card opened from the book leads back to it, and the book's home button to the menu.
    const Ref<Engine::SceneObject> back = card->GetObject().FindChild("BackButton");
    ASSERT_TRUE(back && back->IsActiveInHierarchy()) << "the book's card has no way back";
    Tap(Vector2(back->GetPosition()));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "RECIPE_BOOK") << "the card never led back to the book";
    StepSeconds(1);
    Tap({-440, 290});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "MAIN_MENU") << "the book never led back to the menu";
    SettleAtTheMenu();
    const double after = ResidentMiB("VmRSS");
    const double anonymousAfter = ResidentMiB("RssAnon");
    std::cerr << "Once the book is left:\n" << MemoryPeak::DescribeNow();
    Print(fmt::format("the recipe book with {} cards, resident beside the menu", cards), open - before, "MiB",
          "+20 MiB");
    Print("the same once the book is left", after - before, "MiB", "0 MiB");
    // The resident pages of files, the software renderer's compiler above all, come and go by tens of MiB as it
    // compiles and as the game lets go of its code: the game's own memory is the anonymous part.
    Print("the book's anonymous memory beside the menu", anonymousOpen - anonymousBefore, "MiB", "+20 MiB");
    Print("the same once the book is left", anonymousAfter - anonymousBefore, "MiB", "0 MiB");
}

void TouchBench::SettleAtTheMenu() {
    // Seconds of the clock rather than of the game: the game hands back memory after a quiet while by the clock. The
    // menu has settled once what it hands back has gone, on the background thread as well, and no picture is still on
    // its way in: read before then, the memory would count what is leaving or arriving, by how the frames fell.
    const Clock::time_point start = Clock::now();
    static_cast<void>(StepUntilReal([] { return false; }, 4));
    const int decoding = Engine::PictureDecoding::CountInFlight();
    const bool isSettled =
        StepUntilReal([] { return !Engine::HeapReturn::IsDue() && Engine::PictureDecoding::CountInFlight() == 0; }, 20);
    Engine::BackgroundWork::Finish();
    std::cerr << fmt::format("The menu settled after {:.1f} s{}; {} pictures were being decoded at 4 s\n",
                             MillisecondsSince(start) / 1000, isSettled ? "" : ", or had not yet", decoding);
}

void TouchBench::MeasureIdle(const std::string& figure) {
    const double before = ProcessorSeconds();
    const Clock::time_point start = Clock::now();
    Application::RunUntil([&] { return MillisecondsSince(start) > 5000; });
    const double used = ProcessorSeconds() - before;
    Print(figure, 100 * used / (MillisecondsSince(start) / 1000), "% of a core", "50 % of a core");
}

void TouchBench::MeasureMinimised() {
    // The real loop as the window's event leaves it when minimised; a quit event ends it, and the game with it.
    Application::SetPaused(true);
    const double before = ProcessorSeconds();
    const Clock::time_point start = Clock::now();
    std::thread quitter([] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
    });
    Application::Run();
    quitter.join();
    Application::SetPaused(false);
    Print("processor use while minimised", 100 * (ProcessorSeconds() - before) / (MillisecondsSince(start) / 1000),
          "% of a core", "1 % of a core");
}

void TouchBench::TestBody() {
    Engine::FrameLoop::Append(Engine::ePhase::LAYOUT, typeid(TouchBench), Engine::Unowned([this] {
                                  m_LogicEnd = Clock::now();
                                  m_LogicEndProcessor = ThreadUse::Now().Processor;
                              }));
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15)) << "no menu after the title";
    WaitForFlow();
    // The first launch's card over the menu, left alone a while as a child may, once it has settled.
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "NEW_DESSERTS_POPUP"; }, 2)) << "no new desserts card";
    WaitForFlow();
    StepSeconds(1);
    MeasureIdle("processor use with the new desserts card showing and untouched");
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    m_Whole.clear();
    StepSeconds(10);
    Print("whole frame at the menu, 99th percentile", Percentile(m_Whole, 0.99), "ms", "16.7 ms");
    Print("resident memory at the menu", ResidentMiB("VmRSS"), "MiB", "200 MiB");
    std::cerr << fmt::format("The launch: {}", m_Peak.TakePart());

    std::vector<std::string> desserts = Testing::GetMenuDesserts();
    if (const char* only = std::getenv("DOUGHVALE_BENCH_DESSERTS"); only && *only)
        std::erase_if(desserts,
                      [&](const std::string& name) { return std::string(only).find(name) == std::string::npos; });
    std::vector<double> residentAfterPass;
    std::vector<double> dessertFrames;
    for (int pass = 1; pass <= m_Passes && !HasFatalFailure(); ++pass) {
        m_Whole.clear();
        PlayPass(pass, desserts);
        if (pass == 1) dessertFrames = m_Whole;
        // The menu as a child finds it a moment after the last dessert, once it has settled.
        SettleAtTheMenu();
        residentAfterPass.push_back(ResidentMiB("VmRSS"));
        const struct mallinfo2 heap = mallinfo2();
        std::cerr << fmt::format("After pass {}: {:.1f} MiB in use on the heap, {:.1f} MiB held by it, {:.1f} MiB "
                                 "mapped\n",
                                 pass, heap.uordblks / 1048576.0, heap.arena / 1048576.0, heap.hblkhd / 1048576.0);
        std::cerr << MemoryPeak::DescribeNow();
        Print(fmt::format("resident memory at the menu after pass {} through the {} desserts", pass, desserts.size()),
              residentAfterPass.back(), "MiB", "200 MiB");
    }
    if (HasFatalFailure()) return;
    Print("game logic per frame under a finger on the icing, 99th percentile", Percentile(m_IcingLogic, 0.99), "ms",
          LOGIC_TARGET);
    if (std::getenv("DOUGHVALE_BENCH_SLOW_FRAMES")) {
        const double icingClock = Percentile(m_IcingLogic, 0.99);
        const double icingProcessor = Percentile(m_IcingProcessor, 0.99);
        std::cerr << fmt::format("Under a finger on the icing: {} frames, the 99th percentile {:.2f} ms of the main "
                                 "thread's processor time\n",
                                 m_IcingProcessor.size(), icingProcessor);
        for (size_t frame = 0; frame < m_IcingLogic.size(); ++frame)
            if (m_IcingLogic[frame] >= icingClock || m_IcingProcessor[frame] >= icingProcessor)
                std::cerr << fmt::format("Under a finger on the icing: frame {}, game logic {:.2f} ms, {:.2f} of the "
                                         "processor: {}\n",
                                         frame, m_IcingLogic[frame], m_IcingProcessor[frame], m_IcingWhere[frame]);
    }
    Print("resident memory at its peak in the desserts", m_Peak.GetPeakMiB(), "MiB", "250 MiB");
    std::cerr << m_Peak.Describe();
    if (residentAfterPass.size() >= 3)
        Print("growth from the first to the third pass",
              100 * (residentAfterPass[2] - residentAfterPass[0]) / residentAfterPass[0], "%", "1 %");

    static_cast<void>(m_Peak.TakePart());
    ASSERT_NO_FATAL_FAILURE(VisitBook());
    std::cerr << fmt::format("The book: {}", m_Peak.TakePart());
    Print("resident memory at its peak, the book after the desserts", m_Peak.GetPeakMiB(), "MiB", "250 MiB");
    std::cerr << m_Peak.Describe();
    for (const eChange change : {eChange::CARD, eChange::BOOK, eChange::STEP_ENTRY, eChange::MENU}) {
        const Longest& longest = m_Longest[change];
        Print(fmt::format("longest frame: {}", GetChangeName(change)), longest.Frame.Whole, "ms", FRAME_TARGET);
        std::cerr << fmt::format("The longest frame of {}: {}; {}\n", GetChangeName(change), longest.Where,
                                 longest.Frame.Describe());
        std::cerr << fmt::format("The heaviest frame of {}, {:.1f} ms: {}; {}\n", GetChangeName(change),
                                 longest.Heaviest.Whole, longest.HeaviestWhere, longest.Heaviest.Describe());
    }
    Print("whole frame in the desserts, 99th percentile", Percentile(dessertFrames, 0.99), "ms", "16.7 ms");
    // Their frames count among the frames above; on the screen, the picture before each stayed up one frame longer.
    Print("pictures held back while a new screen readied its own", Engine::PictureHold::CountHeld(), "pictures");
    MeasureIdle("processor use with the menu showing and untouched");
    MeasureMinimised();
    Engine::FrameLoop::Remove(Engine::ePhase::LAYOUT, typeid(TouchBench));
}

/// Failures go to the error output with their place; the figures alone go to the standard output.
class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed())
            std::cerr << fmt::format("{}:{}: {}\n", result.file_name() ? result.file_name() : "", result.line_number(),
                                     result.summary());
    }
};

}

int PlayByTouch(int passes) {
    testing::RegisterTest("Bench", "TouchPlay", nullptr, nullptr, __FILE__, __LINE__,
                          [passes]() -> TouchBench* { return new TouchBench(passes); });
    int count = 1;
    const char* name = "doughvale_bench";
    char* values[] = {const_cast<char*>(name), nullptr};
    testing::InitGoogleTest(&count, values);
    GTEST_FLAG_SET(filter, "Bench.TouchPlay");
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    return RUN_ALL_TESTS() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}
