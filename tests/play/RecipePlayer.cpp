/*
 * Plays one dessert through the running game as a child would, from the main menu back to the main
 * menu, and checks what is shown and heard on the way. PlayFromMenu is the heart of it: each turn
 * of its loop reads the current view and chooses an appliance, answers a question, goes home or
 * plays a step. A step goes to the first registered touch script that takes it, else to the plain
 * wait for the next button. A fatal assertion returns only from the function it stands in, so
 * callers must test HasFatalFailure or wrap the call before they go on. A view's Ref turns false
 * once the view is gone, which is why the waits test it first.
 */
#include "RecipePlayer.h"

#include "DrawnPlacement.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/Shadow.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/recipe/voice/VOData.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "support/Drawn.h"
#include "support/MenuDesserts.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Testing {

using namespace Kelto::Baking;
using Doughvale::MainMenu::MainMenuDessert;
using Doughvale::MainMenu::MainMenuView;
using Engine::Ref;
using Engine::Vector2;

namespace {

// What one call of AddTouchScript brings. The second script may be empty and is then passed over,
// but the first is called untested and so must be set.
struct ScriptEntry {
    TouchScript play;
    TouchScript beginning;
};

// The list is built at the first call, not at namespace scope, so that a script added while
// another file's statics are being initialised finds it ready.
std::vector<ScriptEntry>& GetScripts() {
    static std::vector<ScriptEntry> scripts;
    return scripts;
}

}

// Scripts are asked in the order they were added, and the first to answer true keeps the step from
// the later ones. The constant result lets a call stand as the initialiser of a static.
bool AddTouchScript(TouchScript play, TouchScript beginning) {
    GetScripts().push_back({std::move(play), std::move(beginning)});
    return true;
}

namespace {

/// The language that the players play in: `DOUGHVALE_LOCALE`, such as "fr-FR", else the tests' own English.
std::string GetPlayedLocale() {
    // An unset variable and an empty one give the same empty string, on which TestBody leaves the
    // locale setting alone.
    const char* locale = std::getenv("DOUGHVALE_LOCALE");
    return locale && *locale ? locale : "";
}

/// The screen that the players play on: `DOUGHVALE_SCREEN`, such as "1560x720", else the tests' own.
std::optional<Engine::Vector2Int> GetPlayedScreen() {
    const char* screen = std::getenv("DOUGHVALE_SCREEN");
    int width = 0;
    int height = 0;
    // Both numbers must be read and be above zero: "1560x720" gives 1560 by 720, while "1560" and
    // "0x720" give nothing and leave the window's size as it was.
    if (!screen || std::sscanf(screen, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return std::nullopt;
    return Engine::Vector2Int(width, height);
}

}

// A locale given to this player wins over the one from the environment.
std::string RecipePlayer::GetLocale() const { return m_Locale.empty() ? GetPlayedLocale() : m_Locale; }

void RecipePlayer::TestBody() {
    // The locale and the window's size are settled before the game boots, so that it starts with
    // them.
    if (const std::string locale = GetLocale(); !locale.empty()) Engine::SettingsFile::Set("device.locale", locale);
    // Replaces even a size that a derived player set before calling this, as PopBitesPlayer does.
    if (const auto screen = GetPlayedScreen()) Options.WindowSize = *screen;
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15)) << "no menu after the title";
    WaitForFlow();
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    // Not wrapped in an assertion, so that the warnings in the log are still reported when play
    // itself has failed.
    PlayFromMenu();
    // Play warns of nothing, however restless: a warning here is a fault of the content or the code. A player who
    // leaves steps half-way may finish one while the screen it asked for is still coming, and the step says that it
    // waits for it.
    for (const Engine::LogEntry& entry : GetLog()) {
        if (m_GoHome && entry.Message.starts_with("Recipe wanted to proceed to next step but Flow Manager was busy."))
            continue;
        EXPECT_LT(entry.Level, Engine::eLogLevel::WARNING) << "play warned: " << entry.GetText();
    }
}

// Plays until the menu is reached again after the card, or until a fatal failure. The counters
// start afresh at each call, while the sound listeners are added only at the first, or a second
// call would note each line twice.
void RecipePlayer::PlayFromMenu() {
    if (m_ListensToEachStep && !std::exchange(m_IsListening, true)) {
        const Ref<Kelto::Audio::AudioManager> audio = Kelto::Audio::AudioManager::Instance();
        audio->VOSFXStarted.Add(Engine::Unowned([this, audio](const std::string& line) {
            const auto clip = Kelto::Audio::AudioManager::FindVO(line, audio->GetUseLocalizedVO());
            // The step's address serves only to tell steps apart. A line without a clip gets
            // length 0, so that it can never count as cut.
            m_Heard.push_back({RecipeManager::Instance()->GetCurrentRecipeStep().get(), line, Engine::Time::Now(),
                               clip ? clip->GetLength() : 0});
        }));
        // Every line that starts stops the one before; one stopped before its end while its step is current was cut.
        // The checks are made while the step goes on, so a line that its step's end stops still counts.
        audio->VOSFXComplete.Add(Engine::Unowned([this] {
            if (m_Heard.empty()) return;
            HeardLine& last = m_Heard.back();
            // The tenth of a second forgives a line that completes a little early: one of 2
            // seconds is cut if it stops after 1.5, but not after 1.95.
            if (Engine::Time::Now() - last.start < last.length - 0.1f &&
                RecipeManager::Instance()->GetCurrentRecipeStep().get() == last.step)
                last.cut = true;
        }));
    }
    m_StepCount = 0;
    m_ReachedCard = false;
    m_HasWatchedNudge = false;
    m_WentHomeFrom.clear();
    m_NoHomeButton.clear();
    ASSERT_NO_FATAL_FAILURE(TapDessert());
    // The view is read again on each turn, since a tap or a script may have led anywhere; the
    // branches run from the screens that are no step to the steps themselves.
    while (!HasFatalFailure()) {
        const std::string key = GetViewKey();
        if (key == "MAIN_MENU" && m_GoHome && !m_ReachedCard) {
            // The child found the way home on its own: the dessert starts again.
            StepSeconds(0.5f);
            AtMenu();
            m_StepCount = 0;
            ASSERT_NO_FATAL_FAILURE(TapDessert());
            continue;
        }
        // Ends play for a child who has seen the card, and also for one who does not go home,
        // however early the menu came; the checks after the loop then judge the count of steps.
        if (key == "MAIN_MENU") break;
        if (key == "APPLIANCE_MENU") {
            ASSERT_NO_FATAL_FAILURE(ChooseAppliance());
            continue;
        }
        if (key == "DIALOG_PROMPT") {
            // The question "leave the bakery?" that the back key asks at the menu: no.
            const Ref<Engine::SceneObject> no = Engine::SceneObject::Find("DialogPrompt/Canvas/Card/Buttons/Cancel");
            ASSERT_TRUE(no && no->IsActiveInHierarchy()) << "a question with no way to say no";
            Tap(no->GetComponent<Engine::RectTransform>()->GetWorldRect().GetCenter());
            WaitForFlow();
            ASSERT_NE(GetViewKey(), "DIALOG_PROMPT") << "no leaves the question open";
            continue;
        }
        const Ref<RecipeStepViewBase> view = GetStepView();
        // Only a missing recipe makes this a stray screen. With a recipe under way, a view that is
        // no step fails the assertion below.
        if (!view && m_GoHome && !RecipeManager::Instance()->GetRecipe()) {
            // The child wandered from the menu to another of its screens: the back key returns.
            PressKey(Engine::eKey::BACK);
            WaitForFlow();
            ASSERT_NE(GetViewKey(), key) << "the back key does not leave " << key;
            continue;
        }
        ASSERT_TRUE(view) << "the recipe left its steps for " << key;
        // A view that goes away while it is awaited also ends the wait, so that its state is not
        // asked of a lost object.
        ASSERT_TRUE(StepUntil([&] { return !view || view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }))
            << "the step " << key << " never began";
        if (const auto recipe = RecipeManager::Instance()->GetRecipe();
            m_GoHome && recipe && recipe->GetRecipeName() != m_Recipe) {
            // The child's mashing took it home and into another dessert: it leaves that one too, and its steps count
            // for nothing.
            if (HasHomeButton()) {
                ASSERT_NO_FATAL_FAILURE(GoHome(key));
                continue;
            }
            PlayStep(view, key);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(StepUntil([&] { return !view; }, 20)) << "the step " << key << " never ended";
            WaitForFlow();
            continue;
        }
        // The count rises only here, so appliance menus and another dessert's steps take no
        // number. It leads the name with two digits, 03 for the third step, and also identifies
        // the step in the two sets below.
        const std::string name = fmt::format("{:02}-{}", ++m_StepCount, view->GetRecipeStep()->GetStepName());
        // The eating step takes the home button away: the child leaves it by the next button only.
        if (m_GoHome && !view.As<FinalStepView>() && !HasHomeButton()) m_NoHomeButton.insert(m_StepCount);
        // The insertion comes last, so only a step that can be left is recorded, and it succeeds
        // once for each number. With three steps before the card, the child leaves step 1, then
        // plays 1 and leaves 2, then plays 1 and 2 and leaves 3, then plays all through to the
        // card.
        if (m_GoHome && !view.As<FinalStepView>() && !m_NoHomeButton.contains(m_StepCount) &&
            m_WentHomeFrom.insert(m_StepCount).second) {
            ASSERT_NO_FATAL_FAILURE(GoHomeMidStep(view, name));
            continue;
        }
        Shot(name, "1-start");
        // Watched before anything is touched, as a nudge comes only to a child who does nothing. A
        // step with nothing to nudge leaves the flag down, and the next step is tried.
        if (m_WatchesNudge && !m_HasWatchedNudge && !view.As<FinalStepView>()) {
            ASSERT_NO_FATAL_FAILURE(WatchNudge(view, name));
        }
        // Noted before the card is played, because leaving it leads to the menu, which would
        // otherwise look like a way home found too early.
        if (view.As<FinalStepView>()) {
            m_ReachedCard = true;
        } else if (m_ListensToEachStep) {
            ASSERT_NO_FATAL_FAILURE(ListenToStep(view, name));
        }
        // Playing must bring about the end of the step: the view has 20 seconds to go away once
        // this returns.
        PlayStep(view, name);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(StepUntil([&] { return !view; }, 20))
            << "the step " << name << " never ended: " << DescribeStuckStep(view);
        WaitForFlow();
    }
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
    EXPECT_GE(m_StepCount, 2);
    EXPECT_TRUE(!m_WatchesNudge || m_HasWatchedNudge) << "no step of " << m_Recipe << " nudged an item";
    AtMenu();
    if (m_GoHome) {
        // The count is that of the last run, card included. With five steps the two sets together
        // must hold 1 to 4, which makes four, the count less one.
        std::set<int> left = m_WentHomeFrom;
        left.insert(m_NoHomeButton.begin(), m_NoHomeButton.end());
        EXPECT_EQ(static_cast<int>(left.size()), m_StepCount - 1) << "every step but the card";
    }
}

// Tells where play hangs, for the message of a failed wait. The view may have ended between the
// failure and this call, so it is tested first.
std::string RecipePlayer::DescribeStuckStep(const Ref<RecipeStepViewBase>& view) {
    if (!view) return "it has ended since";
    const Ref<Kelto::View> current = GetFlow()->GetCurrentView();
    const auto step = RecipeManager::Instance()->GetCurrentRecipeStep();
    const Ref<Engine::SceneObject> next = view->GetNextButton() ? &view->GetNextButton()->GetObject() : nullptr;
    std::vector<std::string> warnings;
    for (const Engine::LogEntry& entry : GetLog())
        if (entry.Level >= Engine::eLogLevel::WARNING) warnings.push_back(entry.GetText());
    // Only the last three warnings are kept, the ones nearest to the moment play stopped.
    if (warnings.size() > 3) warnings.erase(warnings.begin(), warnings.end() - 3);
    return fmt::format("its state {}, the next button {}, the flow {}, showing {}, the recipe at {}; last warnings: {}",
                       static_cast<int>(view->GetStepState()),
                       !next                         ? "missing"
                       : next->IsActiveInHierarchy() ? "showing"
                                                     : "hidden",
                       GetFlow()->IsBusy() ? "busy" : "idle", current ? current->GetKey() : "nothing",
                       step ? step->GetStepName() : "no step", warnings);
}

// Asks whether the step offers a way home at all, not whether the button can be tapped yet: the
// panel may still be hidden, and GoHome waits for it to come down.
bool RecipePlayer::HasHomeButton() {
    if (BakingPausePanelController::IsInstanceNull()) return false;
    const Ref<Engine::SceneObject> container = BakingPausePanelController::Instance()->GetPausePanelContainer();
    const Ref<DoughvalePausePanelController> home =
        container ? container->GetComponent<DoughvalePausePanelController>() : nullptr;
    return home && home->GetHomeButton() && home->GetHomeButton()->GetObject().IsActiveSelf();
}

Ref<RecipeStepViewBase> RecipePlayer::GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }

// Brings a step to a state worth leaving it in. The first script whose beginning answers true has
// done so; if none does, a second of plain waiting stands in.
void RecipePlayer::BeginMidStep(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    for (const ScriptEntry& script : GetScripts())
        if (script.beginning && script.beginning(*this, view, name)) return;
    StepSeconds(1);
}

// Leaves a step half-way. A failure in the beginning stops here, before a tap on the home button
// could blur its cause.
void RecipePlayer::GoHomeMidStep(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    BeginMidStep(view, name);
    if (HasFatalFailure()) return;
    WaitForFlow();
    // The child may have left the step on its own, onwards or home: the next turn of the loop follows.
    if (!view) return;
    GoHome(name);
}

// Goes to the menu and starts the dessert again at once, so that the caller's loop next meets the
// first step.
void RecipePlayer::GoHome(const std::string& name) {
    const Ref<BakingPausePanelController> panel = BakingPausePanelController::Instance();
    ASSERT_TRUE(panel && panel->GetPausePanelContainer()) << "no home button on " << name;
    ASSERT_TRUE(StepUntil([&] { return !panel->IsHidden(); }, 3)) << "the home button never came down on " << name;
    // A child whose first tap went unheard taps again; the ordinary player taps once.
    for (int tap = 0; tap < m_HomeTaps && GetViewKey() != "MAIN_MENU" && panel->GetPausePanelContainer(); ++tap) {
        // Looked up anew for each tap, as the panel's content may have changed since the one
        // before.
        const Ref<DoughvalePausePanelController> home =
            panel->GetPausePanelContainer()->GetComponent<DoughvalePausePanelController>();
        // After a tap the menu has 3 seconds to come if another tap is left, and 10 after the
        // last: with three taps the waits are 3, 3 and 10, with one tap just 10.
        Tap(Vector2(home->GetHomeButton()->GetObject().GetPosition()));
        WaitForFlow();
        (void)StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, tap + 1 < m_HomeTaps ? 3 : 10);
    }
    ASSERT_EQ(GetViewKey(), "MAIN_MENU") << "home from " << name;
    EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
    WaitForFlow();
    StepSeconds(0.5f);
    AtMenu();
    // Numbering starts over with the dessert, while the set of steps already left is kept; without
    // that the child would leave the first step for ever.
    m_StepCount = 0;
    ASSERT_NO_FATAL_FAILURE(TapDessert());
}

// Checks that no looping sound has outlived the dessert. Callers must already be at the menu.
void RecipePlayer::AtMenu() {
    StepSeconds(2); // long enough for a sound to fade out
    for (const auto& [tag, loop] : Kelto::Audio::AudioManager::Instance()->GetLoopingSFXs())
        ADD_FAILURE() << "the looping sound " << tag << " still plays at the menu";
}

// Each way of playing gets a folder of its own, so that its pictures do not replace another's:
// CakePops played going home in fr-FR goes to "CakePops-going-home-fr-FR". A derived player that
// returns an empty name has no pictures saved by Shot.
std::string RecipePlayer::GetShotFolder() const {
    const std::string locale = GetLocale();
    return m_Recipe + (m_GoHome ? "-going-home" : "") + (m_LastAppliances ? "-last-appliances" : "") +
           (locale.empty() ? "" : "-" + locale);
}

// The picture is returned even when no file is wanted, because callers compare two of them.
ScreenPicture RecipePlayer::Shot(const std::string& step, const std::string& moment) {
    const std::string folder = GetShotFolder();
    return folder.empty() ? DrawScreen() : Screenshot(fmt::format("{}/{}-{}", folder, step, moment));
}

// Presses an item and checks that it rises while its shadow stays on the counter. The finger is
// still down on return, lifted or not, and the caller must carry on from there and let go.
void RecipePlayer::PressAndLift(const std::string& step, const RecipeItem& item, const Engine::SceneObject& held) {
    const Vector2 rest(held.GetPosition());
    Press(rest);
    const Ref<Shadow> shadow = item.GetShadow();
    // A shadow of a tool or of a plate goes with what carries it.
    if (!shadow || item.GetObject().FindDescendant("Tool") || item.GetObject().FindDescendant("Plate")) return;
    // Read after the press and before the lift, so that the two heights of the shadow differ by
    // the lift alone.
    const float counter = shadow->GetObject().GetPosition().y;
    MoveTo(rest + Vector2(0, 80), 0.1f);
    Shot(step, "2-lifted");
    // The finger rises by 80, but the item need follow by only a little more than 30, which leaves
    // room for one that trails behind it.
    EXPECT_GT(held.GetPosition().y, rest.y + 30) << "the item is not lifted on " << step;
    EXPECT_NEAR(shadow->GetObject().GetPosition().y, counter, 1) << "the shadow rose with the item on " << step;
    const Ref<Engine::Renderer> picture = shadow->GetComponent<Engine::Renderer>();
    ASSERT_TRUE(picture);
    // The shadow must be neither gone nor at full strength: an alpha of 0.5 passes, while 1 or
    // 0.05 fails.
    const float alpha = picture->GetMaterial()->GetColor().a;
    EXPECT_TRUE(IsDrawn(*picture) && alpha > 0.1f && alpha < 1) << "the shadow does not fade on " << step;
}

// Returns false when the caller has still to play the step, either because it is no eating step or
// because food is left on the canvas. Returns true when the step is done with, and that includes a
// failure, so that nothing more is played on top of it.
bool RecipePlayer::EatAndGoOn(const Ref<RecipeStepViewBase>& view, const std::string& name,
                              const std::function<void(const Ref<DoughvaleEatingStepView>&)>& eat) {
    const Ref<DoughvaleEatingStepView> eating = view.As<DoughvaleEatingStepView>();
    if (!eating) return false;
    eat(eating);
    // The eating may itself have ended the step, and then there is no canvas to ask and no button
    // to tap.
    if (HasFatalFailure() || !eating) return true;
    if (eating->GetCanvas()->IsEnabled()) return false;
    // All eaten: the child goes on.
    TapNextButton(eating, name);
    return true;
}

// Waits for the next button, checks that it is seen to breathe and taps it. A view that ends by
// itself during the first wait never fulfils it, so this must not be called for a step that goes
// on without its button.
void RecipePlayer::TapNextButton(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    ASSERT_TRUE(StepUntil([&] { return view && view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 15))
        << "no next button on " << name;
    const Ref<Engine::SceneObject> button = &view->GetNextButton()->GetObject();
    const Ref<Engine::SceneObject> face = button->FindChild("Face");
    ASSERT_TRUE(face);
    // Its breathing, caught at the largest and at the smallest, while the whole button rests at its size.
    std::vector<float> scales;
    std::vector<ScreenPicture> pictures;
    // The largest comes first, so that the first scale less the second is a positive number below.
    for (const bool largest : {true, false}) {
        const bool caught = StepUntil(
            [&] {
                const float scale = face->GetLocalScale().x;
                // The whole button must be within a hundredth of its full size, so that its
                // growing as it appears is not taken for breathing, which shows on the face alone.
                return !view ||
                       (std::abs(button->GetLocalScale().x - 1) < 0.01f && (largest ? scale > 1.04f : scale < 0.96f));
            },
            3);
        ASSERT_TRUE(view);
        EXPECT_TRUE(caught) << "the next button does not breathe on " << name;
        pictures.push_back(Shot(name, largest ? "4-next-largest" : "4-next-smallest"));
        scales.push_back(face->GetLocalScale().x);
    }
    // At the moments caught the two scales lie more than 0.08 apart, 1.04 against 0.96. They are
    // read after the pictures are taken, and the lower limit leaves a little room for that.
    EXPECT_GT(scales[0] - scales[1], 0.07f) << "the next button does not breathe on " << name;
    // Only the button's own part of the screen is compared, so that movement elsewhere cannot pass
    // for its breathing.
    const Engine::Bounds drawn = GetDrawnBounds(*button);
    const Engine::Rect area = Engine::Rect::FromMinMax(Vector2(drawn.GetMin()), Vector2(drawn.GetMax()));
    EXPECT_GT(pictures[0].GetChangeFrom(pictures[1], area), 0.03f)
        << "the pictures of the breathing next button look alike on " << name;
    Tap(Vector2(button->GetPosition()));
}

// Leaves the step alone and measures its first nudge: when it starts, how far it goes, that the
// item is put back, and that a second follows in time. It touches nothing, since a touch would
// disturb the wait.
void RecipePlayer::WatchNudge(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    const InactivityManager* idle = InactivityManager::Instance();
    // An object counts as armed only while it plays and is shown; without one the result is empty.
    const auto findArmed = [&]() -> Ref<InactivityObject> {
        for (const Ref<InactivityObject>& object : idle->GetObjects())
            if (object && object->IsPlaying() && object->GetObject().IsActiveInHierarchy()) return object;
        return nullptr;
    };
    // A step that begins with a choice from its tray, whose items pulse on their own, nudges nothing until the
    // child has chosen: the nudge is watched on the first step that begins with items to use.
    const auto choosesFromTray = [&] {
        const Ref<BakingTrayController> tray = view->GetTrayController();
        return tray && tray->GetObject().IsActiveInHierarchy() &&
               tray->GetTrayState() == BakingTrayController::eState::OPENED;
    };
    // A step with nothing of its own to use, as one that waits on an appliance, has nothing to nudge either.
    ASSERT_TRUE(StepUntil([&] { return !view || (idle->IsActive() && findArmed()); }, 8) || choosesFromTray() ||
                idle->GetObjects().empty())
        << "nothing on " << name << " waits to be nudged";
    ASSERT_TRUE(view);
    // Returns with the flag still down, so that the loop tries the next step. If none will do, the
    // check at the end of play reports it.
    if (!findArmed()) return;
    m_HasWatchedNudge = true;
    // The armed item at rest; a nudge moves it off its place, or swells it, and puts it back.
    struct Rest {
        Ref<InactivityObject> object;
        Engine::Vector3 position;
        Engine::Vector3 scale;
    };
    // The rest of every object is noted, not just of the armed one found, because which of them
    // will move is not known yet.
    std::vector<Rest> rests;
    for (const Ref<InactivityObject>& object : idle->GetObjects())
        if (object)
            rests.push_back({object, object->GetObject().GetLocalPosition(), object->GetObject().GetLocalScale()});
    const auto offset = [](const Rest& rest) {
        if (!rest.object) return 0.0f;
        const Engine::SceneObject& object = rest.object->GetObject();
        const Engine::Vector3 moved = object.GetLocalPosition() - rest.position;
        // Brings moving and swelling to one measure, a hundredth of scale counting as one unit: an
        // item that swells from 1 to 1.05 is off by 5, as is one moved by 3 and 4. The larger of
        // the two counts.
        return std::max(std::hypot(moved.x, moved.y), 100 * std::abs(object.GetLocalScale().x - rest.scale.x));
    };
    const auto nudged = [&]() -> const Rest* {
        for (const Rest& rest : rests)
            if (offset(rest) > 0.5f) return &rest;
        return nullptr;
    };
    const float armed = Engine::Time::Now();
    ASSERT_TRUE(StepUntil([&] { return !view || nudged(); }, 10)) << "no item is nudged on " << name;
    ASSERT_TRUE(view);
    const float first = Engine::Time::Now();
    EXPECT_LT(first - armed, InactivityObject::FIRST_WAIT_DELAY + 0.5f) << "the nudge came late on " << name;
    // Copied, so that the same item is followed to its rest even when nudged() finds nothing, or
    // finds another one.
    const Rest shaken = *nudged();
    // Its widest moment, for the picture.
    float widest = 0;
    // The condition also keeps the widest offset seen, so that the message can tell how far the
    // item came if it falls short.
    const bool wide = StepUntil(
        [&] { return !view || (widest = std::max(widest, offset(shaken))) > InactivityObject::SHAKE_AMOUNT / 2; },
        0.7f);
    ASSERT_TRUE(view);
    EXPECT_TRUE(wide) << "the nudge on " << name << " moves the item only " << widest;
    const ScreenPicture moving = Shot(name, "0-nudge-shaking");
    const Engine::Bounds drawn = GetDrawnBounds(shaken.object->GetObject());
    const Engine::Rect area = Engine::Rect::FromMinMax(Vector2(drawn.GetMin()), Vector2(drawn.GetMax()));
    EXPECT_TRUE(StepUntil([&] { return !view || offset(shaken) < 0.1f; }, 1.5f))
        << "the nudged item is not put back on " << name;
    ASSERT_TRUE(view);
    const ScreenPicture still = Shot(name, "0-nudge-after");
    EXPECT_GT(moving.GetChangeFrom(still, area), 0.01f) << "the pictures of the nudged item look alike on " << name;
    // Left alone still, the next nudge comes after the nudge and another wait.
    const float period = InactivityObject::ANIMATION_DURATION + InactivityObject::FIRST_WAIT_DELAY;
    // Counted from the start of the first nudge, the second must start no later than a second
    // after the period allows, and no earlier than half a second before it.
    EXPECT_TRUE(StepUntil([&] { return !view || nudged(); }, period + 1)) << "no second nudge on " << name;
    ASSERT_TRUE(view);
    EXPECT_GT(Engine::Time::Now() - first, period - 0.5f) << "the nudges come too often on " << name;
    // The child takes over from a resting item.
    (void)StepUntil([&] { return !view || !nudged(); }, 1.5f);
}

// A line that was cut carries a mark after its path, so it no longer equals the path of any cue:
// HeardEach takes it as not heard.
std::vector<std::string> RecipePlayer::GetHeard(const RecipeStep& step) const {
    std::vector<std::string> lines;
    for (const HeardLine& heard : m_Heard)
        if (heard.step == &step) lines.push_back(heard.cut ? heard.line + " (cut)" : heard.line);
    return lines;
}

// True when each group has had at least one of its cues spoken to the end among the lines from the
// given place on. With five lines heard and a start of 3, only the last two count; a start past
// the end looks at none. No groups at all gives true.
bool RecipePlayer::HeardEach(const RecipeStep& step, const std::vector<RecipeStep::VOGroup>& groups,
                             size_t from) const {
    const std::vector<std::string> heard = GetHeard(step);
    return std::ranges::all_of(groups, [&](const RecipeStep::VOGroup& group) {
        return std::any_of(heard.begin() + static_cast<std::ptrdiff_t>(std::min(from, heard.size())), heard.end(),
                           [&](const std::string& line) {
                               return std::ranges::any_of(group, [&](const auto& cue) { return cue.m_VOPath == line; });
                           });
    });
}

// Hears a step's instructions through, then taps the speaker and checks that they are repeated. It
// must run before the step is played, as playing would stop or cut the lines.
void RecipePlayer::ListenToStep(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    // Held by a shared pointer, so that the lines heard can still be listed after the view is
    // gone.
    const std::shared_ptr<RecipeStep> step = view->GetRecipeStep();
    ASSERT_TRUE(step);
    const Ref<BakingVOController> voice = BakingVOController::Instance();
    // Silence alone is not enough: the voice must also be free to start a line, or the next tap
    // could go unheard.
    const auto isQuiet = [&] { return !view || (voice->CanPlayVO() && !voice->IsVOPlaying()); };
    const auto heard = [&] { return fmt::format("{} heard [{}]", name, fmt::join(GetHeard(*step), ", ")); };
    // The drinking screen says its own two lines first.
    const std::vector<RecipeStep::VOGroup> instructions =
        view.As<DoughvaleDrinkStepView>()
            ? std::vector<RecipeStep::VOGroup>{{VOData::DVQS_PROMPT_DRINKING1}, {VOData::DVQS_PROMPT_DRINKING2}}
            : step->GetIntroVOs();
    EXPECT_FALSE(instructions.empty()) << "no instructions on " << name;
    EXPECT_TRUE(StepUntil([&] { return !view || (HeardEach(*step, instructions, 0) && isQuiet()); }, 20))
        << "the instructions were not heard: " << heard();
    ASSERT_TRUE(view);
    ASSERT_FALSE(step->GetRepeatableVOs().empty()) << "nothing for the speaker to repeat on " << name;
    const Ref<Kelto::Baking::VOAnimation> instructor = voice->GetVOAnimation();
    const Ref<Engine::SceneObject> speaker = instructor ? instructor->GetObject().FindChild("Pomette/Repeat") : nullptr;
    ASSERT_TRUE(speaker) << "no speaker on " << name;
    const Ref<Kelto::UI::Components::UIButton> button = speaker->GetComponent<Kelto::UI::Components::UIButton>();
    ASSERT_TRUE(
        StepUntil([&] { return !view || (speaker->IsActiveInHierarchy() && button->IsEnabled && isQuiet()); }, 10))
        << "the speaker never shows on " << name;
    // A tap while she is already speaking, as when a reminder starts with it, is not heard, and a warning that
    // the step says at once cuts what she repeats: the child taps again.
    size_t before = 0;
    bool repeated = false;
    for (int tap = 0; tap < 3 && !repeated; ++tap) {
        ASSERT_TRUE(StepUntil([&] { return !view || isQuiet(); }, 20))
            << "the instructor never falls silent on " << name;
        // Marks the end of what was heard so far. Without it the first hearing of the instructions
        // would pass for the repetition.
        before = GetHeard(*step).size();
        Tap(GetDrawnCentre(*speaker));
        static_cast<void>(StepUntil([&] { return !view || GetHeard(*step).size() > before; }, 1));
        ASSERT_TRUE(view);
        // Some line may have started within the second, but perhaps a reminder. Only the first
        // group of the repeatable lines shows that the tap was heard.
        if (!HeardEach(*step, {step->GetRepeatableVOs().front()}, before)) continue;
        // A line cut on the way keeps this from coming true; the wait runs out after 20 seconds
        // and the next of the three taps is tried.
        repeated =
            StepUntil([&] { return !view || (HeardEach(*step, step->GetRepeatableVOs(), before) && isQuiet()); }, 20);
        ASSERT_TRUE(view);
    }
    EXPECT_TRUE(repeated) << "the speaker did not repeat each group: " << heard();
}

// Finds the dessert on the menu by its id, brings it into reach, taps it and makes sure that it
// opens at its first step. The menu must be the current view.
void RecipePlayer::TapDessert() {
    const Ref<MainMenuView> menu = GetFlow()->GetCurrentView().As<MainMenuView>();
    ASSERT_TRUE(menu);
    for (const Ref<MainMenuDessert>& dessert : menu->GetMainMenuContext()->GetDesserts())
        if (dessert->GetTag()->GetDessertId() == m_Recipe) {
            // The stations further along the strip are off screen: drag the strip until this one is in the middle.
            for (int drag = 0; drag < 30; ++drag) {
                const float x = dessert->GetAssetAnchor()->GetObject().GetPosition().x;
                if (std::abs(x) < 200) break;
                // The finger moves by what is missing to the middle, 400 at most in one drag, and
                // its path is centred on the screen. If the strip follows the finger, a station at
                // 1000 is dragged from 200 to -200 and comes to 600, then to 200, then to 0.
                const float shift = std::clamp(-x, -400.0f, 400.0f);
                const float y = dessert->GetAssetAnchor()->GetObject().GetPosition().y - 220;
                Press(Vector2(-shift / 2, y));
                MoveTo(Vector2(shift / 2, y), 0.5f);
                Release();
                // Lets the strip come to rest, so that the next position read is not one it is
                // still passing through.
                StepSeconds(1);
            }
            Tap(Vector2(dessert->GetAssetAnchor()->GetObject().GetPosition()) + Vector2(0, 20));
            WaitForFlow();
            ASSERT_NE(GetViewKey(), "MAIN_MENU") << "the menu's " << m_Recipe << " started nothing";
            // Also after a play left half-way, the dessert starts again from its beginning.
            const auto step = RecipeManager::Instance()->GetCurrentRecipeStep();
            ASSERT_TRUE(step) << "the menu's " << m_Recipe << " started no step";
            ASSERT_EQ(step->GetStepIndex(), 0) << "the menu's " << m_Recipe << " opened at " << step->GetStepName();
            return;
        }
    // Reached only when no dessert on the menu has the id, since the branch above leaves the
    // function.
    FAIL() << "the menu shows no " << m_Recipe;
}

/// The first of the appliances on offer, or the last.
void RecipePlayer::ChooseAppliance() {
    StepSeconds(0.5f);
    // Numbered as the step that comes next, so that its pictures sort beside that step's, without
    // raising the count itself.
    Shot(fmt::format("{:02}-Appliances", m_StepCount + 1), "1-start");
    const std::vector<Ref<ApplianceButton>> buttons =
        GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<ApplianceButton>();
    ASSERT_FALSE(buttons.empty()) << "an appliance menu with nothing to choose";
    for (const std::string& fault : FindIconsOutOfPlates())
        ADD_FAILURE() << "appliance menu: " << fault;
    for (const std::string& fault : FindItemsUnderPlates())
        ADD_FAILURE() << "appliance menu: " << fault;
    const Vector2 choice = PickAppliance(buttons);
    // A pick that failed has still returned some point, which must not be tapped.
    if (HasFatalFailure()) return;
    Tap(choice);
    WaitForFlow();
}

// The list must not be empty; ChooseAppliance has made sure of that. First and last go by the
// order in which the buttons were found under the view.
Vector2 RecipePlayer::PickAppliance(const std::vector<Ref<ApplianceButton>>& buttons) {
    return Vector2((m_LastAppliances ? buttons.back() : buttons.front())->GetObject().GetPosition());
}

// A script that answers true has taken the whole step upon itself, and no later one is asked. One
// that answers false should have left the step as it was, for the next script starts from there.
void RecipePlayer::PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    for (const ScriptEntry& script : GetScripts())
        if (script.play(*this, view, name)) return;
    PlayNextButton(view, name);
}

// Serves a step that no script takes, one that reaches its next button without being touched.
void RecipePlayer::PlayNextButton(const Ref<RecipeStepViewBase>& view, const std::string& name) {
    StepSeconds(1);
    Shot(name, "2-middle");
    ASSERT_TRUE(StepUntil([&] { return view && view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 15))
        << "no next button on " << name;
    StepSeconds(0.5f);
    Shot(name, "3-end");
    // Some screens move the button out of the way of their tray.
    TapNextButton(view, name);
}

// Reads a range of seeds from the environment: "5-9" gives 5 and 9, and "7" gives 7 twice. A range
// written backwards, "9-5", gives 9 twice, so that the second is never below the first. Unset or
// empty gives 1 and 2.
std::pair<unsigned, unsigned> GetSeeds() {
    const char* text = std::getenv("DOUGHVALE_SEEDS");
    if (!text || !*text) return {1, 2};
    char* end = nullptr;
    const unsigned long first = std::strtoul(text, &end, 10);
    const unsigned long last = *end == '-' ? std::strtoul(end + 1, nullptr, 10) : first;
    return {static_cast<unsigned>(first), static_cast<unsigned>(std::max(first, last))};
}

namespace {

/// The desserts whose appliance menus are also played with their last choice, so that every appliance on offer is
/// played to the end: `ctest -R Play.<recipe>WithLastAppliances`.
constexpr const char* LAST_APPLIANCE_RECIPES[] = {"PrincessCake2",  "ChocolateCake2", "BrowniesSundae2",
                                                  "BerryDoughnuts", "CakePops",       "CrispySquares",
                                                  "BerrySmoothie",  "RainbowSlush"};

/// One row per dessert: `ctest -R Play.<recipe>`, and `PlayGoingHome.<recipe>` for leaving each step half-way.
const bool s_Registered = [] {
    for (const std::string& recipe : GetMenuDesserts()) {
        // The recipe is captured by value, because the player is made only when the test runs,
        // long after this loop. The result is declared as RecipePlayer, since GoogleTest wants one
        // fixture class for all tests of a suite.
        testing::RegisterTest("Play", recipe.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* {
                                  auto* player = new RecipePlayer(recipe, false);
                                  // Listening and nudges are checked on this plain run alone; the
                                  // runs below leave them out.
                                  player->ListenToEachStep();
                                  player->WatchTheFirstNudge();
                                  return player;
                              });
        testing::RegisterTest("PlayGoingHome", recipe.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* { return new RecipePlayer(recipe, true); });
    }
    for (const char* const name : LAST_APPLIANCE_RECIPES) {
        const std::string recipe = name;
        // Joins the same suite under a longer name, such as CakePopsWithLastAppliances, so that it
        // does not clash with the dessert's plain run.
        testing::RegisterTest("Play", (recipe + "WithLastAppliances").c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* {
                                  auto* player = new RecipePlayer(recipe, false);
                                  player->ChooseLastAppliances();
                                  return player;
                              });
    }
    return true;
}();

}

// Gives the place of the first item in the tray with this id, or nothing if the tray has none. It
// is where the item was at the call: once the tray scrolls, it must be asked for again.
std::optional<Engine::Vector2> FindTrayItemAt(const Kelto::Baking::DoughvaleDecoratingStepView& view,
                                              const std::string& id) {
    const auto scroller = view.GetTrayController()->GetTrayDataController()->GetScrollItemController();
    // A place in the scroller may have no container, so each is tested before its id is read.
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
            return Engine::Vector2(container->GetObject().GetPosition());
    return std::nullopt;
}

}
