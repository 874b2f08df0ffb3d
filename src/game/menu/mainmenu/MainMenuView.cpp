/*
 * Runs the home menu from the moment its view loads until it closes, as a view plus a chain of
 * states held by a context. MainMenuView loads, reveals the screen and picks the first state: rest
 * after a launch, the marketing moment otherwise. Each state marks itself done and names its
 * successor through the scene, so the order of the chain is data, not code. The states reach the
 * view and the touch blocker through the context, which AssignContext must hand them before
 * OnBegin runs. Much of the branching hangs on the last active view's key, read afresh from
 * FlowManager each time, while the orders and progression services carry the result of a finished
 * recipe from the payoff state into the saved data.
 */
#include "game/menu/mainmenu/MainMenuView.h"

#include "engine/core/MainThread.h"
#include "engine/resources/HeapReturn.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/promo/PromotionalVideoService.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/debugging/DisplayDebugButtons.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/ratings/RateThisAppManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/DoughvaleUtilities.h"
#include "game/menu/MarketingUtilities.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/menu/mainmenu/NewDessertsPopup.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/voice/BakingVOController.h"

#include <array>

namespace Doughvale::MainMenu {

using HubButtonManager = Kelto::KeltoNetwork::Hub::Button::KeltoNetworkHubButtonManager;

// The second name of each pair is the type's direct base, so a change of base in the header has to
// be made here too.
REGISTER_TYPE(MainMenuContext, Context);
REGISTER_TYPE(MainMenuState, State);
REGISTER_TYPE(MainMenuMarketingState, MainMenuState);
REGISTER_TYPE(MainMenuPayoffBaseState, MainMenuState);
REGISTER_TYPE(MainMenuPayoffState, MainMenuPayoffBaseState);
REGISTER_TYPE(MainMenuPayoffState_Debug, MainMenuPayoffBaseState);
REGISTER_TYPE(MainMenuIdleState, MainMenuState);
REGISTER_TYPE(MainMenuView, View);

namespace {

// The service is looked up by its interface and cast to the concrete type. The result is null when
// there is none or when another implementation is registered, which is why its users test the
// pointer first.
std::shared_ptr<DoughvaleOrdersService> FindOrdersService() {
    return std::dynamic_pointer_cast<DoughvaleOrdersService>(CoreServices::Get<IBakingOrdersService>());
}

// Covers a missing flow manager, so that callers can compare the key without a test of their own.
std::string GetLastActiveViewKey() {
    return FlowManager::IsInstanceNull() ? "" : FlowManager::Instance()->GetLastActiveViewKey();
}

}

void MainMenuContext::Describe(Fields<MainMenuContext>& fields) {
    fields.Required("mainMenuView", &MainMenuContext::m_MainMenuView);
    fields.Optional("touchBlocker", &MainMenuContext::m_TouchBlocker);
    fields.Optional("desserts", &MainMenuContext::m_Desserts);
}

// States of other kinds in the context are passed over: the cast gives null for them.
void MainMenuContext::Initialize() {
    for (const Ref<State>& state : States)
        if (const Ref<MainMenuState> menuState = state.As<MainMenuState>()) menuState->Initialize();
}

void MainMenuContext::TouchBlockerSetActive(bool isActive) {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(isActive);
}

void MainMenuState::Describe(Fields<MainMenuState>& fields) {
    fields.Required("id", &MainMenuState::m_ID);
    fields.Optional("nextState", &MainMenuState::m_NextState);
}

// The id from the scene has to be set here, because the context finds states by it and the
// preceding state reads it in GetNextStateId. With a context of another type both references stay
// null, so the states test them before use.
void MainMenuState::AssignContext(Ref<Context> context) {
    State::AssignContext(context);
    SetStateId(m_ID);
    m_MainMenuContext = context.As<MainMenuContext>();
    m_MainMenuView = m_MainMenuContext ? m_MainMenuContext->GetMainMenuView() : nullptr;
}

// The last state of a chain has no successor set and answers with an empty id.
std::string MainMenuState::GetNextStateId() { return m_NextState ? m_NextState->GetStateId() : ""; }

void MainMenuMarketingState::AssignContext(Ref<Context> context) {
    MainMenuState::AssignContext(context);
    const std::string previous = GetLastActiveViewKey();
    // The final step is tested before the steps in general, since "STEP_FINAL" also contains
    // "STEP_" and would otherwise be prepared as "HomeButton". OnBegin keeps the same order and
    // the same place names, so a change to one needs the other.
    if (previous == Updates)
        MarketingUtilities::PreloadAd("Launch");
    else if (previous == FinalStepView)
        MarketingUtilities::PreloadAd("MainMenu");
    else if (previous.find(StepViewConstant) != std::string::npos)
        MarketingUtilities::PreloadAd("HomeButton");
}

void MainMenuMarketingState::OnBegin() {
    State::OnBegin();
    // Listens before the advertisement is asked for, so that its end cannot come before there is
    // anyone to hear it.
    MarketingUtilities::OnAdEnded.Add({this, &MainMenuMarketingState::EndState});
    const std::string previous = GetLastActiveViewKey();
    std::string location;
    if (previous == Updates) {
        Advertising::AdvertisementHelper::PreloadAdvertisement("Launch", false);
        location = "Launch";
    } else if (previous == FinalStepView) {
        // A rating asked for takes the place of the advertisement.
        location = Ratings::RateThisAppManager::Instance()->TriggerPopup() ? "" : "MainMenu";
    } else if (previous.find(StepViewConstant) != std::string::npos) {
        location = "HomeButton";
    }
    // With an advertisement under way, EndState finishes the state later. Without one no such call
    // is to be expected, so the state has to finish itself or the chain would stop here.
    if (!MarketingUtilities::IsTriggeringAd(location)) SetDone(true);
}

void MainMenuMarketingState::OnEnd() {
    // Without this, the end of some later advertisement would mark a state done that is no longer
    // running.
    MarketingUtilities::OnAdEnded.Remove({this, &MainMenuMarketingState::EndState});
    State::OnEnd();
}

// Both services are fetched once and kept. Either may be null, and the methods below then do
// without it.
void MainMenuPayoffBaseState::AssignContext(Ref<Context> context) {
    MainMenuState::AssignContext(context);
    m_OrdersService = FindOrdersService();
    m_ProgressionService = DoughvaleServices::Get<Progression::ProgressionService>();
}

// Lifts the blocker that a payoff may have raised, as the debug one does in TryStartPayoffs, so
// that the menu takes touches again however the payoff ended.
void MainMenuPayoffBaseState::OnEnd() {
    State::OnEnd();
    if (m_MainMenuContext) m_MainMenuContext->TouchBlockerSetActive(false);
}

// At level 3 this gives 4. Without a progression service the player counts as being at level 1,
// which gives 2.
int MainMenuPayoffBaseState::GetNextLevel() const {
    return (m_ProgressionService ? m_ProgressionService->GetCurrentLevel() : 1) + 1;
}

void MainMenuPayoffBaseState::ClearOrder() {
    if (m_MainMenuView && m_MainMenuView->GetSettingsHideAnchor())
        m_MainMenuView->GetSettingsHideAnchor()->SetActive(true);
    // This is a virtual call, so it runs the derived state's version. An override of ClearOrder
    // that ends by calling this one must have let go of its order first, or the two would call
    // each other without end.
    TryStartPayoffs();
}

void MainMenuPayoffBaseState::WhenDestroyed() {
    m_PayoffSequence.Stop();
    MainMenuState::WhenDestroyed();
}

void MainMenuPayoffState::AssignContext(Ref<Context> context) {
    MainMenuPayoffBaseState::AssignContext(context);
    if (m_OrdersService)
        m_LastActiveOrder = std::dynamic_pointer_cast<DoughvaleOrder>(m_OrdersService->GetLastActiveOrder());
    // The level is noted before GainLevels can raise it in ClearOrder. HasLevelledUp and the
    // reward range measure from this mark.
    if (m_ProgressionService) m_PayoffStartLevel = m_ProgressionService->GetCurrentLevel();
}

// Turns false once ClearOrder has let the order go, so the view has to ask before the payoff state
// runs.
bool MainMenuPayoffState::WillPlayPayoff() const { return m_LastActiveOrder && m_LastActiveOrder->IsInPayoff(); }

bool MainMenuPayoffState::HasLevelledUp() const {
    return m_ProgressionService && m_PayoffStartLevel < m_ProgressionService->GetCurrentLevel();
}

std::vector<Progression::Reward> MainMenuPayoffBaseState::GetRewardsOfLevel(int level) const {
    return m_ProgressionService ? m_ProgressionService->GetRewardsByLevel(level) : std::vector<Progression::Reward>{};
}

std::vector<Progression::Reward> MainMenuPayoffState::GetRewardsForLevel() const {
    return GetRewardsOfLevel(GetNextLevel());
}

// Covers the levels gained since the context was assigned. Starting at 3 and now at 5, it asks for
// 4 to 5. With no level gained it asks for 4 with an upper bound of 0, which lies below the lower
// one.
std::vector<Progression::Reward> MainMenuPayoffState::GetRewardsForLevelRange() const {
    if (!m_ProgressionService) return {};
    const int level = m_ProgressionService->GetCurrentLevel();
    return m_ProgressionService->GetRewardsForLevelRange(m_PayoffStartLevel + 1, HasLevelledUp() ? level : 0);
}

void MainMenuPayoffState::OnBegin() {
    State::OnBegin();
    TryStartPayoffs();
}

// Runs twice when there is an order. The first pass calls ClearOrder, whose base part calls back
// here; by then the order is gone, so the second pass only starts the music and marks the state
// done. Control then returns to the first pass, which does both again.
void MainMenuPayoffState::TryStartPayoffs() {
    if (m_LastActiveOrder) ClearOrder();
    BakingAudioManager::Instance()->PlayBackgroundTheme(MENU_MUSIC);
    SetDone(true);
}

// Needs an order in hand, which TryStartPayoffs has checked, because the pointer is used without a
// test. The steps run from marking to saving to levelling, and the base part comes last because it
// starts the payoffs again.
void MainMenuPayoffState::ClearOrder() {
    if (m_OrdersService) m_OrdersService->SetLastActiveOrder(nullptr);
    m_LastActiveOrder->SetIsCompleted(true);
    m_LastActiveOrder->SetInPayoff(false);
    // Has to happen before the base call at the end, since TryStartPayoffs takes a held order as
    // one still to be cleared.
    m_LastActiveOrder.reset();
    if (m_OrdersService) {
        // Saved only after the order has been marked completed and out of its payoff, so that the
        // saved state shows it as settled.
        m_OrdersService->SaveOrders();
        m_OrdersService->SaveEventOrders();
    }
    if (m_ProgressionService) {
        // Levels are gained before the save, so the new level is what gets stored. From here on
        // HasLevelledUp can answer true.
        m_ProgressionService->GainLevels();
        m_ProgressionService->SaveProgress();
    }
    UpdateAvailableOrders();
    MainMenuPayoffBaseState::ClearOrder();
}

void MainMenuPayoffState::UpdateAvailableOrders() {
    if (m_OrdersService) m_OrdersService->UpdateAvailableOrders();
}

// Catches a state that ends with its order still held: the order must not count as in payoff on
// the next arrival. After ClearOrder the pointer is null and the last line does nothing.
void MainMenuPayoffState::OnEnd() {
    MainMenuPayoffBaseState::OnEnd();
    if (m_OrdersService) m_OrdersService->SetLastActiveOrder(nullptr);
    if (m_LastActiveOrder) m_LastActiveOrder->SetInPayoff(false);
}

void MainMenuPayoffState::SaveProgress() {
    if (m_OrdersService) m_OrdersService->SaveOrders();
    if (m_ProgressionService) m_ProgressionService->SaveProgress();
}

// Saves even if the payoff never ran. The base part stops the sequence but keeps the service
// pointers, so the save can follow it.
void MainMenuPayoffState::WhenDestroyed() {
    MainMenuPayoffBaseState::WhenDestroyed();
    SaveProgress();
}

// Done at once, without going through TryStartPayoffs; the touch blocker therefore stays as it is
// on this path.
void MainMenuPayoffState_Debug::OnBegin() {
    State::OnBegin();
    SetDone(true);
}

// Unlike the base version it adds nothing: at level 3 it gives 3, so the rewards asked for are
// those of the level already reached.
int MainMenuPayoffState_Debug::GetNextLevel() const {
    return m_ProgressionService ? m_ProgressionService->GetCurrentLevel() : 1;
}

void MainMenuPayoffState_Debug::TryStartPayoffs() {
    // OnEnd of the base state takes the blocker off again.
    if (m_MainMenuContext) m_MainMenuContext->TouchBlockerSetActive(true);
    SetDone(true);
}

std::vector<Progression::Reward> MainMenuPayoffState_Debug::GetRewardsForLevel() const {
    return GetRewardsOfLevel(GetNextLevel());
}

std::vector<Progression::Reward> MainMenuPayoffState_Debug::GetRewardsForLevelRange() const {
    return GetRewardsForLevel();
}

// Starts the rest at once, or leaves that to the video's Closed event. Only an arrival from a
// launch tries for a video and, later, for the new desserts' card.
void MainMenuIdleState::OnBegin() {
    State::OnBegin();
    m_OffersNewDesserts = MainMenuView::IsFromLaunch();
    if (m_OffersNewDesserts) {
        if (const auto videos = CoreServices::Get<PromoVideos::PromotionalVideoService>()) {
            // Subscribed before Show, so that no closing can go unheard. If it turns out that
            // there is nothing to play, OnIdleStarted below takes the subscription off again.
            videos->Closed.Add(this, &MainMenuIdleState::OnIdleStarted);
            m_IsWaitingForVideo = true;
            videos->Show();
            // Content after Show means that a video is up. The music pauses under it, and
            // OnIdleStarted resumes the sound when the video closes.
            if (videos->GetContent()) {
                AudioManager::Instance()->PauseMusic();
                return;
            }
        }
    }
    OnIdleStarted();
}

// Reached either straight from OnBegin or through the video's Closed event, so it undoes what
// waiting for a video set up, whether or not there was one.
void MainMenuIdleState::OnIdleStarted() {
    AudioManager::Instance()->ResumeAll();
    StopWaitingForVideo();
    if (!BakingVOController::IsInstanceNull()) BakingVOController::Instance()->RemoveWindow(false, false, true);
    if (!m_MainMenuView) return;
    m_MainMenuView->SlideSettingsButton(HubButtonStatus::SLIDING_OUT, MainMenuView::eSide::Left);
    HubButtonManager::Instance()->KeltoNetworkHubButtonStatusChanged.AddOnce(
        this, &MainMenuIdleState::OnHubButtonStatusChanged);
    // The card takes the focus, and the hub button comes when the menu has it back.
    if (std::exchange(m_OffersNewDesserts, false)) {
        // UpdateState takes over from here and decides when the card is due. The exchange has
        // already cleared the offer, so another call of this method would go on to the hub button
        // instead.
        m_IsCardDue = true;
        return;
    }
    RequestHubButton();
}

// Adds up time only in frames where a card is due, the view is fully opened and the flow is idle.
// Other frames pause the count without resetting it: 0.6 seconds seen before an interruption leave
// 0.4 to go after it.
void MainMenuIdleState::UpdateState() {
    MainMenuState::UpdateState();
    if (!m_IsCardDue || !m_MainMenuView || m_MainMenuView->GetState() != ViewStateId::Opened ||
        FlowManager::Instance()->IsBusy())
        return;
    m_CounterSeenSeconds += Time::Delta();
    if (m_CounterSeenSeconds < NEW_DESSERTS_DELAY) return;
    // Cleared before the question is put, so that it is asked once and not in every later frame.
    m_IsCardDue = false;
    // When the card cannot be shown, the menu keeps the focus and nothing else would bring the hub
    // button, so it is requested here. Otherwise it comes from the view's OnFocusGain.
    if (!DessertPopupManager::CanShowNewDesserts()) RequestHubButton();
}

// Callers must have checked the view for null. The view refuses from OnFocusLost until GainFocus,
// which keeps the button from appearing over a popup.
void MainMenuIdleState::RequestHubButton() {
    if (m_MainMenuView->CanLoadHubButton()) HubButtonManager::Instance()->ShowHubButton(HubButtonLocation, nullptr);
}

void MainMenuIdleState::OnHubButtonStatusChanged(HubButtonStatus status) {
    if (m_MainMenuView) m_MainMenuView->SlideSettingsButton(status, MainMenuView::eSide::Left);
}

// OnEnd leaves this listener in place, so it has to come off here, before the object it points to
// is gone. The manager may have been destroyed first, hence the test.
void MainMenuIdleState::WhenDestroyed() {
    if (!HubButtonManager::IsInstanceNull())
        HubButtonManager::Instance()->KeltoNetworkHubButtonStatusChanged.Remove(
            this, &MainMenuIdleState::OnHubButtonStatusChanged);
    MainMenuState::WhenDestroyed();
}

// The flag makes this harmless to call twice, as happens when the video closes first and the state
// ends afterwards.
void MainMenuIdleState::StopWaitingForVideo() {
    if (!m_IsWaitingForVideo) return;
    m_IsWaitingForVideo = false;
    if (const auto videos = CoreServices::Get<PromoVideos::PromotionalVideoService>())
        videos->Closed.Remove(this, &MainMenuIdleState::OnIdleStarted);
}

void MainMenuIdleState::OnEnd() {
    // Needed when the state ends while the video is still up; its closing would otherwise start
    // the idle work of a finished state.
    StopWaitingForVideo();
    State::OnEnd();
}

void MainMenuView::Describe(Fields<MainMenuView>& fields) {
    fields.Required("recipeBookButton", &MainMenuView::m_RecipeBookButton);
    fields.Required("scroller", &MainMenuView::m_Scroller);
    fields.Required("mainMenuContext", &MainMenuView::m_MainMenuContext);
    fields.Optional("settingsRepositionAnchor", &MainMenuView::m_SettingsRepositionAnchor);
    fields.Optional("giftRepositionAnchor", &MainMenuView::m_GiftRepositionAnchor);
    fields.Optional("settingsButton", &MainMenuView::m_SettingsButton);
    fields.Optional("settingsHideAnchor", &MainMenuView::m_SettingsHideAnchor);
    fields.Optional("debugCanvas", &MainMenuView::m_DebugCanvas);
    fields.Optional("backgroundCharacters", &MainMenuView::m_BackgroundCharacters);
}

// Compares whole keys, not beginnings. The answer is not stored, so it can change during one
// visit: once the new desserts' card has been the last active view, it is false.
bool MainMenuView::IsFromLaunch() {
    // The legal notice's step stands between the title and the menu at every launch, and the notice, when it shows,
    // leads to the menu itself.
    static constexpr std::array<std::string_view, 6> launchViews = {
        "UPDATES", "LANDING_PAGE", "SPLASH", "ADVERTISEMENT_INTRO_VIDEO", "LEGAL", "LEGAL_PROMPT"};
    return std::ranges::find(launchViews, GetLastActiveViewKey()) != launchViews.end();
}

// The debug payoff does not count, because it shares only the base class with MainMenuPayoffState.
bool MainMenuView::IsInPayoff() const {
    return m_MainMenuContext && m_MainMenuContext->GetCurrentState().As<MainMenuPayoffState>();
}

void MainMenuView::WhenCreated() {
    SaveManager::Instance()->SyncCloudService();
    m_OrdersService = FindOrdersService();
    if (m_OrdersService) m_OrdersService->SetIsGeneratingEventOrder(false);
    m_MainMenuTelemetry.SetStartTime();
    View::WhenCreated();
}

void MainMenuView::WhenStarted() {
    View::WhenStarted();
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->StopSFX();
    if (m_RecipeBookButton) m_RecipeBookButton->ButtonFiredResponse.Add(this, &MainMenuView::GoToRecipeBook);
    if (m_SettingsButton) m_SettingsButton->ButtonFiredResponse.Add(this, &MainMenuView::OnSettingsFired);
}

// Takes off what WhenStarted added, so that no button calls into a destroyed view.
void MainMenuView::WhenDestroyed() {
    if (m_RecipeBookButton) m_RecipeBookButton->ButtonFiredResponse.Remove(this, &MainMenuView::GoToRecipeBook);
    if (m_SettingsButton) m_SettingsButton->ButtonFiredResponse.Remove(this, &MainMenuView::OnSettingsFired);
    m_OrdersService.reset();
    View::WhenDestroyed();
}

// Only the loss of focus is passed on; coming back needs nothing from the orders here.
void MainMenuView::WhenAppFocused(bool isFocused) {
    if (!isFocused && m_OrdersService) m_OrdersService->AppLostFocus();
}

void MainMenuView::EachFrame() { m_MainMenuTelemetry.UpdateTimer(); }

void MainMenuView::CloseView(const FlowParameters& parameters) {
    if (!HubButtonManager::IsInstanceNull()) HubButtonManager::Instance()->RemoveKeltoNetworkHubButton(true);
    // The last action tells why the view closes. GoToRecipeBook triggers this key, and leaving by
    // another way logs nothing here.
    if (!FlowManager::IsInstanceNull() && FlowManager::Instance()->GetLastUsedActionKey() == GO_TO_RECIPE_BOOK_KEY)
        m_MainMenuTelemetry.LogEvent("recipe_book", "NONE");
    View::CloseView(parameters);
}

void MainMenuView::OnViewLoaded(const FlowParameters& parameters) {
    // Orders have to be generated before the background characters are laid out below, because
    // their layout depends on whether the list is empty.
    if (m_OrdersService) m_OrdersService->GenerateOrders(-1);
    // The neighbours come by to look in while there is baking to be done.
    if (m_BackgroundCharacters)
        m_BackgroundCharacters->SetActiveLayout(m_OrdersService && !m_OrdersService->GetAvailableOrders().empty());
    if (!RecipeManager::IsInstanceNull()) RecipeManager::Instance()->Dispose();
    // The templates of the dessert, the book or the card that the menu follows, and the atlases that only they held,
    // go once the scenes that used them are gone, which is by the next frame.
    MainThread::Post(Unowned([] { Resources::UnloadUnusedTemplates(); }));
    // The menu stays a while: the pictures of the dessert, the book or the card that it follows, and the drawing
    // programs compiled for them, go back to the system once it has settled, and come again if they are drawn again.
    HeapReturn::GiveBackWithProgramsSoon();
    // On the way home from a dessert, what only its screens drew goes before the menu's own pictures are handed to
    // the device.
    if (GetValue<std::string>(parameters, "FROM", "").starts_with("STEP_")) HeapReturn::GiveBackUnshownPictures();
    View::OnViewLoaded(parameters);
    // Kept until OnViewOpened, which goes on to that recipe if one was named.
    m_RecipeToLoad = GetValue<std::string>(parameters, DEBUG_RECIPE_PARAMETER);
    if (m_MainMenuContext) m_MainMenuContext->Initialize();
}

// The reveal is set up before the first state is chosen, because RevealThen asks whether a payoff
// is waiting and the payoff state clears that answer as it runs. The state does not wait for the
// reveal to finish.
void MainMenuView::StartOpeningSequence() {
    ActivateDebugButton();
    RevealThen(&MainMenuView::RunOpeningSequence);
    if (m_MainMenuContext)
        m_MainMenuContext->SetCurrentState(IsFromLaunch() ? eMainMenuStateID::IDLE : eMainMenuStateID::MARKETING);
}

// Three cases. With a payoff waiting, the next step runs first and a covered screen then opens
// from the middle with no callback. With no payoff and a covered screen, the next step waits for
// the reveal to end. With the screen already visible it runs at once.
void MainMenuView::RevealThen(void (MainMenuView::*next)()) {
    const auto payoff =
        m_MainMenuContext ? m_MainMenuContext->GetState(eMainMenuStateID::PAYOFF).As<MainMenuPayoffState>() : nullptr;
    // Read before the next step runs, so that nothing this step does to the transition can change
    // the choice.
    const bool isCovered = Transitions::SceneTransitionManager::Instance()->IsScreenHidden();
    if (payoff && payoff->WillPlayPayoff()) {
        (this->*next)();
        if (isCovered) Transitions::SceneTransitionManager::Instance()->ShowScreenPomette(Vector3(0), nullptr);
    } else if (isCovered) {
        // The menu counts as open only once the child can see it.
        ShowScreenPomette({this, next});
    } else {
        (this->*next)();
    }
}

// RevealThen takes a member pointer, and one to the virtual StartOpeningSequence would lead back
// to this class's override and start over. This plain method names the base version outright;
// RunFocusGain does the same for OnFocusGain.
void MainMenuView::RunOpeningSequence() { View::StartOpeningSequence(); }

void MainMenuView::RunFocusGain() { View::OnFocusGain(); }

void MainMenuView::ShowScreenPomette(Callback<> onDone) {
    using Transitions::SceneTransitionManager;
    const Vector3 position = GetValue(m_Parameters, SceneTransitionManager::POMETTE_TRANSITION_POS, Vector3(0));
    const auto color =
        GetValue(m_Parameters, SceneTransitionManager::POMETTE_TRANSITION_COLOR, Transitions::eTransitionColor::Black);
    SceneTransitionManager::Instance()->ShowScreenPomette(position, std::move(onDone),
                                                          SceneTransitionManager::DEFAULT_TRANSITION_TIME, color);
}

void MainMenuView::OnViewOpened() {
    View::OnViewOpened();
    // Music carried over from the launch screens is stopped before the menu's own theme starts.
    if (IsFromLaunch()) AudioManager::Instance()->StopMusic(false);
    BakingAudioManager::Instance()->PlayBackgroundTheme(MENU_MUSIC);
    if (m_OrdersService) m_OrdersService->SetIsFreePlay(false);
    if (!m_RecipeToLoad.empty()) DoughvaleUtilities::LoadRecipe(m_RecipeToLoad);
}

void MainMenuView::OnFocusLost() {
    View::OnFocusLost();
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->StopVOSFX();
    // Lowered before the button is removed, so that a request from the idle state cannot bring it
    // back while the menu is without focus.
    m_CanLoadHubButton = false;
    if (!HubButtonManager::IsInstanceNull()) HubButtonManager::Instance()->RemoveKeltoNetworkHubButton(true);
}

void MainMenuView::GainFocus(const FlowParameters& parameters) {
    View::GainFocus(parameters);
    Transitions::CircleTransitionManager::Instance()->ShowScreen(nullptr);
    // A popup can hand back a callback under "PARAMETER", which runs only if its action was
    // "SUCCESS". The pointer form of any_cast gives null for a value of another type instead of
    // throwing, and the second test passes over an empty callback.
    const auto callback = parameters.find("PARAMETER");
    if (callback != parameters.end() && GetValue<std::string>(parameters, "ACTION") == "SUCCESS")
        if (const auto* invoke = std::any_cast<Callback<>>(&callback->second); invoke && *invoke) (*invoke)();
    m_CanLoadHubButton = true;
    // Once the new desserts' card has closed, they fly to their stations.
    if (GetLastActiveViewKey() == NEW_DESSERTS_POPUP_VIEW)
        if (const auto reveal = GetObject().GetComponentInChildren<DessertPopupRevealSequence>()) {
            reveal->PopupSetup();
            reveal->ShowDesserts();
        }
}

void MainMenuView::OnFocusGain() {
    ActivateDebugButton();
    RevealThen(&MainMenuView::RunFocusGain);
    // Brings back the button that OnFocusLost removed. It is asked for at once, even if the reveal
    // is still running.
    TryEnableKnButton();
}

void MainMenuView::TryEnableKnButton() {
    if (!HubButtonManager::Instance()->IsKeltoNetworkHubButtonVisible())
        HubButtonManager::Instance()->ShowHubButton(MORE_APPS_LOCATION, nullptr);
}

// The left side moves the gift anchor and the right side the settings anchor, whatever the
// method's name suggests. A side without an anchor in the scene is skipped.
void MainMenuView::SlideSettingsButton(HubButtonStatus status, eSide side) {
    const Ref<SceneObject> target = side == eSide::Left ? m_GiftRepositionAnchor : m_SettingsRepositionAnchor;
    if (!target) return;
    switch (status) {
    case HubButtonStatus::HIDDEN:
        // Running moves are stopped first in each case; otherwise an earlier slide would go on
        // pulling the anchor towards its old target.
        Tween::StopAll(target);
        target->SetLocalPosition(Vector3(0));
        break;
    case HubButtonStatus::SLIDING_OUT:
        Tween::StopAll(target);
        Tween::MoveLocal(target, Vector3(0), 0.5f).Ease(eEase::IN_OUT_QUAD);
        break;
    case HubButtonStatus::SLIDING_IN: {
        Tween::StopAll(target);
        const float width = HubButtonManager::Instance()->GetKeltoNetworkHubButtonWidth();
        // On the left the shift follows the hub button's width plus a margin. For a width of 200,
        // a screen ratio of 16:9 or less gives 220 and a greater one gives 310. On the right it is
        // a fixed -210, whatever the width.
        const float x =
            side == eSide::Left ? width + (GenericFunctions::GetScreenRatio() > RATIO_16_9 ? 110.0f : 20.0f) : -210.0f;
        Tween::MoveLocal(target, Vector3(x, 0, 0), 0.3f).Ease(eEase::IN_OUT_QUAD);
        break;
    }
    // Any other status leaves the anchor where it is, along with a move already under way.
    default: break;
    }
}

void MainMenuView::OnSettingsFired() { GenericFunctions::ShowAgeGate({this, &MainMenuView::GoToSettings}); }

// Any result but success ends here, and the menu stays as it was.
void MainMenuView::GoToSettings(AgeGates::AgeGateChallengeResult result) {
    if (result != AgeGates::AgeGateChallengeResult::Success) return;
    if (!BakingVOController::IsInstanceNull()) {
        // The callbacks go before the window does, so that none is left to be called when it is
        // removed.
        BakingVOController::Instance()->ClearCallbacks();
        BakingVOController::Instance()->RemoveWindow(false, false, true);
    }
    FlowManager::Instance()->TriggerAction(GO_TO_SETTINGS_MENU_KEY);
}

void MainMenuView::GoToRecipeBook() { FlowManager::Instance()->TriggerAction(GO_TO_RECIPE_BOOK_KEY); }

// Called at the opening and at each gain of focus, so a switch changed in between takes effect
// when the menu comes back.
void MainMenuView::ActivateDebugButton() {
    // The switch is on unless a tester turned it off, so a player's build never shows the canvas at all.
    if (m_DebugCanvas)
        m_DebugCanvas->SetActive(BuildInfo::IsDevelopmentBuild() && DisplayDebugButtons::GetDisplayDebugButton());
}

}
