/*
 * Runs a tray of app icons as a small state machine. Enable picks a location from the
 * configuration, and EvaluateStartState turns a saved count into a first state. From then on
 * button presses, the auto-open timer, reachability and arriving icons go through ChangeState,
 * which ends in Show or Hide. Show calls DownloadTextures, whose OnDownloadComplete refreshes the
 * items and may call ChangeState again. EachFrame drives the scrolling and the auto-open timer.
 * Close telemetry has to go out before the hide, because Hide empties the list of taps that it
 * counts.
 */
#include "framework/crosspromo/drawer/CrossPromoController.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture2D.h"
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/crosspromo/drawer/CrossPromoItem.h"
#include "framework/crosspromo/drawer/CrossPromoUI.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/crosspromo/network/KeltoNetworkNativeUtilities.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/downloads/requests/BulkRequest.h"
#include "framework/downloads/requests/ContentProvider.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/behaviours/MomentumScrollBehaviour.h"

namespace Kelto::CrossPromo {

REGISTER_TYPE(CrossPromoController, Component);

namespace {

constexpr const char* Tag = "CrossPromo";
// Upper limit on how long EachFrame keeps steering the scroll speed towards m_ScrollSpeed after
// one StartScroll.
constexpr float AccelerationSeconds = 2;

// Asked for on each use and not kept, so a service that appears late is still picked up. The
// result is null until then, and the callers check for it.
std::shared_ptr<Downloads::Requests::ContentProvider> MediaProvider() {
    const auto service = CoreServices::Get<KeltoNetwork::ICrossPromotionService>();
    return service ? service->GetMediaProvider() : nullptr;
}

}

void CrossPromoController::Describe(Fields<CrossPromoController>& fields) {
    fields.Optional("scrollItemController", &CrossPromoController::m_ScrollItemController);
    fields.Optional("padding", &CrossPromoController::_padding);
    fields.Optional("scrollSpeed", &CrossPromoController::m_ScrollSpeed);
    fields.Optional("scrollTouchController", &CrossPromoController::m_ScrollTouchController);
}

void CrossPromoController::Init(Ref<CrossPromoUI> crossPromoUI) {
    // Comes before the UI check, so it happens without a UI too. DownloadTextures later answers it
    // with CompleteCachedAssetDeclarations.
    if (const auto provider = MediaProvider()) provider->RequiresCachedAssetCleanup();
    _crossPromoUI = crossPromoUI;
    if (!_crossPromoUI) return;
    _crossPromoUI->TrayScaleChange.Add(this, &CrossPromoController::OnTrayScaleChange);
    _crossPromoUI->Visible.Add(this, &CrossPromoController::OnSetVisible);
    _crossPromoUI->Invisible.Add(this, &CrossPromoController::OnSetInvisible);
    _crossPromoUI->TrayButtonFired.Add(this, &CrossPromoController::OnTrayButtonFired);
    _crossPromoUI->HideButtonFired.Add(this, &CrossPromoController::OnHideButtonFired);
    m_IsSubscribedToUI = true;
}

void CrossPromoController::WhenStarted() {
    if (m_ScrollItemController) m_ScrollItemController->SetScrollVelocity(m_ScrollSpeed);
    KeltoInternetReachability::Instance()->ReachabilityChanged.Add(
        this, &CrossPromoController::OnInternetReachabilityChanged);
}

void CrossPromoController::WhenDestroyed() {
    // Tested first so that teardown does not call Instance() when the singleton is already gone.
    if (!KeltoInternetReachability::IsInstanceNull())
        KeltoInternetReachability::Instance()->ReachabilityChanged.Remove(
            this, &CrossPromoController::OnInternetReachabilityChanged);
    UnsubscribeFromUI();
}

void CrossPromoController::UnsubscribeFromUI() {
    // The flag makes a second call harmless and skips the removals when Init never got as far as
    // subscribing.
    if (!m_IsSubscribedToUI || !_crossPromoUI) return;
    _crossPromoUI->TrayScaleChange.Remove(this, &CrossPromoController::OnTrayScaleChange);
    _crossPromoUI->Visible.Remove(this, &CrossPromoController::OnSetVisible);
    _crossPromoUI->Invisible.Remove(this, &CrossPromoController::OnSetInvisible);
    _crossPromoUI->TrayButtonFired.Remove(this, &CrossPromoController::OnTrayButtonFired);
    _crossPromoUI->HideButtonFired.Remove(this, &CrossPromoController::OnHideButtonFired);
    m_IsSubscribedToUI = false;
}

// A borrowed pointer, null while there is no drawer or no configuration. It is fetched anew by
// each user and not stored.
CrossPromoConfiguration* CrossPromoController::GetDrawerConfiguration() {
    if (CrossPromoDrawer::IsInstanceNull()) return nullptr;
    return CrossPromoDrawer::Instance()->GetConfiguration().get();
}

bool CrossPromoController::IsInternetReachable() {
    return KeltoInternetReachability::Instance()->IsInternetReachable();
}

// Null as soon as m_IsActive is false, even while the name is still set. The pointer leads into
// the location map, so do not hold it across a change to SHOW, which reloads the configuration.
CrossPromoLocation* CrossPromoController::GetCurrentLocation() const {
    if (!m_IsActive) return nullptr;
    auto* config = GetDrawerConfiguration();
    if (!config) return nullptr;
    auto& locations = config->GetLocations();
    auto found = locations.find(m_CurrentLocationName);
    return found == locations.end() ? nullptr : &found.value();
}

// Enabling and the start state

void CrossPromoController::Enable(const std::string& location, CrossPromoConfiguration& config) {
    auto& locations = config.GetLocations();
    // An empty name is treated as unknown without a lookup and ends in the error below.
    const auto found = location.empty() ? locations.end() : locations.find(location);
    if (found == locations.end()) {
        Vevazez::LogErrorFormat(Tag,
                                "Location '{0}' was triggered to be Enabled but that location was not found in "
                                "the CrossPromo.json",
                                location);
        return;
    }
    if (m_IsActive && m_CurrentLocationName == location) {
        Vevazez::LogErrorFormat(
            Tag,
            "Location '{0}' has already been Enabled and another Enable on this location was attempted. Make sure to "
            "call Disable() before trying to Enable another location.",
            location);
        return;
    }
    if (m_IsActive) {
        Vevazez::LogWarningFormat(
            Tag,
            "Location '{0}' has already been Enabled and an Enable on location {1} was attempted. "
            "Calling Disable() on Location '{0}'. Make sure to Disable a location before Enabling "
            "another.",
            m_CurrentLocationName, location);
        Disable();
    } else if (!found->second.Enabled) {
        Disable();
        return;
    }

    // Set only after the Disable above, which clears both fields, and before EvaluateStartState,
    // because GetCountValue finds its location through them.
    m_IsActive = true;
    m_CurrentLocationName = location;
    CrossPromoLocation& current = locations.find(location).value();
    if (_crossPromoUI) _crossPromoUI->SetToAnchor(current.TrayOrientation);

    // A maximum of 0 means no limit. With a maximum of 2, the first two calls raise the count to 1
    // and 2, and the third stops here because 2 >= 2.
    if (current.MaxCountTrayAvailablePerSession != 0 &&
        current.CurrentCountTrayWasAvailable >= current.MaxCountTrayAvailablePerSession)
        return;
    // Counted before the reachability test, so enabling while offline uses up one turn as well.
    // When the connection comes back, OnInternetReachabilityChanged carries on, since m_IsActive
    // is already set.
    ++current.CurrentCountTrayWasAvailable;
    if (!IsInternetReachable()) return;

    _pauseAutoOpen = false;
    EvaluateStartState(current.TrayCanStartOpen(), GetCountValue(), current.TrayClosedUntilCount,
                       current.TrayHiddenUntilCount, current.TrayOpenFrequency);
}

void CrossPromoController::EvaluateStartState(bool trayCanStartOpen, int currentCount, int closedUntilCount,
                                              int hiddenUntilCount, int configFrequency) {
    // The thresholds are tested from the lowest stage up. With hiddenUntilCount 2,
    // closedUntilCount 5 and a frequency of 3, counts 0 and 1 hide everything, 2 to 4 show only
    // the button, and 5, 8 and 11 open the tray if it may start open. Counts such as 6 or 7 match
    // no branch and leave the state as it is.
    if (currentCount < hiddenUntilCount) {
        ChangeState(eState::HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON, false);
    } else if (currentCount < closedUntilCount) {
        ChangeState(eState::HIDE_WITH_TRAY_BUTTON, false);
    } else if (trayCanStartOpen && IsFrequencyValid(configFrequency, currentCount - closedUntilCount)) {
        // Written before ChangeState, because SHOW reloads the configuration and would leave this
        // pointer stale.
        if (auto* location = GetCurrentLocation()) ++location->CurrentCountTrayStartedOpen;
        SendTrayOpenTelemetry(eTelemetryOpenReason::startOpen);
        ChangeState(eState::SHOW, false);
    }
}

bool CrossPromoController::IsFrequencyValid(int configFrequency, int currentFrequency) {
    // A frequency of 0 means never, and testing it first also keeps the remainder from dividing by
    // zero. With a frequency of 3, a distance of 0 or 6 passes and 7 fails, since 7 % 3 is 1.
    return configFrequency != 0 && currentFrequency % configFrequency == 0;
}

// Gives 0 without a current location or a saved value, which EvaluateStartState reads as the very
// start of the count.
int CrossPromoController::GetCountValue() const {
    const auto* location = GetCurrentLocation();
    if (!location) return 0;
    switch (location->FrequencyCountType) {
    case CrossPromoLocation::FrequencyType::GAME_LOOPS:
        return Saving::SaveManager::Instance()->Load(CrossPromoDrawer::GameLoopsCountKey, 0);
    case CrossPromoLocation::FrequencyType::LAUNCHES:
        return Saving::SaveManager::Instance()->Load(CrossPromoDrawer::LaunchCountKey, 0);
    }
    return 0;
}

// States

void CrossPromoController::ChangeState(eState newState, bool forceChange) {
    const Ref<Flow::View> view =
        FlowManager::IsInstanceNull() ? Ref<Flow::View>() : FlowManager::Instance()->GetCurrentView();
    // Outside the listed views a request is dropped, not queued: m_CurrentState keeps its old
    // value, and forceChange does not get past this test.
    if (!view || std::ranges::find(_validViews, view->GetKey()) == _validViews.end()) {
        Vevazez::Log("DEFAULT", "Unsupported scene");
        return;
    }
    if (newState == m_CurrentState && !forceChange) return;
    // Stored before Show or Hide runs, because Show leads to OnDownloadComplete, which reads the
    // state and may call back into this method.
    m_CurrentState = newState;
    switch (newState) {
    case eState::HIDE_WITH_TRAY_BUTTON: Hide(false, false); break;
    case eState::HIDE_IMMEDIATE_WITH_TRAY_BUTTON: Hide(true, false); break;
    case eState::HIDE_WITHOUT_TRAY_BUTTON: Hide(false, true); break;
    case eState::HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON: Hide(true, true); break;
    case eState::SHOW: Show(); break;
    }
}

void CrossPromoController::Hide(bool hideImmediately, bool hideTrayButton) {
    // Each hide starts a full new wait for the automatic opening.
    _autoOpenTimer = 0;
    SetPauseScrolling(true);
    if (_crossPromoUI) _crossPromoUI->Hide(hideImmediately, hideTrayButton, TrayHasContent());
    // Taken out of the member before the event is raised, so handlers get a fixed list and later
    // taps start a new one. The clear() is needed because a moved-from vector has unspecified
    // contents.
    const std::vector<std::string> tapped = std::move(_currentAppNamesTapped);
    _currentAppNamesTapped.clear();
    // Raised on every hide, so handlers must expect an empty list when nothing was tapped.
    CrossPromoClosed(tapped);
}

void CrossPromoController::Show() {
    // Refreshes the items first, since the content test below depends on its result. Without a
    // configuration this throws and nothing is shown.
    DownloadTextures();
    // The refresh may have found no icon and, for an active location, already moved the state to
    // hidden. Going on would bring in the tray against that state.
    if (!TrayHasContent()) return;
    const auto* config = GetDrawerConfiguration();
    SetPauseScrolling(!(config && config->AutoScrollingEnabled));
    if (_crossPromoUI) _crossPromoUI->Show();
    // Only the first successful showing asks for this reset. Later ones come from a change of
    // scale or of the displayed icons.
    if (_hasScrollControllerReset) return;
    _hasScrollControllerReset = true;
    ResetScrollerNowOrWhenVisible();
}

void CrossPromoController::ResetScrollerNowOrWhenVisible() {
    if (_crossPromoUI && _crossPromoUI->IsVisible()) {
        if (m_ScrollItemController) m_ScrollItemController->ResetScrollController();
    } else {
        // Kept as a request that OnSetVisible carries out and clears. Several requests made while
        // hidden lead to a single reset.
        _resetScrollControllerUponVisible = true;
    }
}

bool CrossPromoController::TrayHasContent() const {
    const auto* config = GetDrawerConfiguration();
    // Pictures matter only if the configuration hides an empty tray. Without that setting, or
    // without a configuration, the answer is true even with no icon loaded.
    return !(config && config->HideTrayIfNoContent) || _trayHasContent;
}

// Scrolling

void CrossPromoController::SetPauseScrolling(bool pause) {
    // Lifting the pause starts nothing by itself: EachFrame begins scrolling once its idle time
    // has run out.
    _pauseScrolling = pause;
    if (pause) StopScrolling();
}

void CrossPromoController::StopScrolling() {
    _accelerateScroll = false;
    if (m_ScrollItemController) m_ScrollItemController->StopScroll();
    // Makes the next automatic scroll wait the whole ScrollTimeout again.
    _scrollTimer = 0;
}

void CrossPromoController::StartScroll() {
    if (!m_ScrollItemController || !m_ScrollItemController->IsScrollable()) return;
    // Automatic scrolling is started only for the momentum behaviour. The cast also gives null
    // when there is no current behaviour, so that case returns here too.
    if (!dynamic_cast<UI::Scrollers::MomentumScrollBehaviour*>(
            m_ScrollItemController->GetCurrentScrollBehaviour().get()))
        return;
    _accelerateScroll = true;
    _accelerateScrollDuration = 0;
}

void CrossPromoController::EachFrame() {
    const float delta = Time::Delta();
    const bool uiVisible = _crossPromoUI && _crossPromoUI->IsVisible();
    const auto& scroller = m_ScrollItemController;
    // Idle time is gathered only while the tray is visible, unpaused and at rest, with something
    // to scroll. After more than ScrollTimeout seconds of it, StartScroll is called and the count
    // begins again.
    if (!_pauseScrolling && uiVisible && scroller && scroller->IsScrollable() && !scroller->IsScrolling()) {
        _scrollTimer += delta;
        if (_scrollTimer > ScrollTimeout) {
            StartScroll();
            _scrollTimer = 0;
        }
    } else if (_accelerateScroll && _accelerateScrollDuration < AccelerationSeconds) {
        if (_pauseScrolling || (_crossPromoUI && !_crossPromoUI->IsVisible())) _accelerateScroll = false;
        _accelerateScrollDuration += delta;
        if (_accelerateScrollDuration > AccelerationSeconds) _accelerateScroll = false;
        if (scroller && scroller->GetCurrentScrollBehaviour()) {
            const auto& behaviour = scroller->GetCurrentScrollBehaviour();
            const float velocity = behaviour->ScrollVelocity;
            // Closes half of the remaining speed difference per second, in steps scaled by the
            // frame time. From 0 towards 50 with a delta of 0.02 the new velocity is 0 + 50 * 0.5
            // * 0.02 = 0.5. The sign of m_ScrollSpeed gives the direction.
            behaviour->ScrollLoop(velocity + (m_ScrollSpeed - velocity) * 0.5f * delta, m_ScrollSpeed >= 0);
        }
    }

    const auto* config = GetDrawerConfiguration();
    // An AutoOpenTime of 0 turns automatic opening off. The timer stands still while the tray is
    // shown or _pauseAutoOpen is set, so time spent offline or disabled does not count.
    if (config && config->AutoOpenTime != 0 && !_pauseAutoOpen && m_CurrentState != eState::SHOW) {
        _autoOpenTimer += delta;
        if (_autoOpenTimer > config->AutoOpenTime) {
            // Reset here as well as in Hide, because ChangeState may refuse the view. The wait
            // then starts over instead of firing on every frame.
            _autoOpenTimer = 0;
            SendTrayOpenTelemetry(eTelemetryOpenReason::automatic);
            ChangeState(eState::SHOW, false);
        }
    }
}

// Items and their pictures

std::shared_ptr<Texture2D> CrossPromoController::GetTexture(const std::optional<std::string>& path) const {
    // Missing and empty are different cases: no value throws, while an empty path simply yields no
    // picture.
    if (!path) throw ArgumentNullError("path");
    return GetRemoteTexture(*path);
}

std::shared_ptr<Texture2D> CrossPromoController::GetRemoteTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    const auto provider = MediaProvider();
    const std::string uri = KeltoNetwork::UriExtensions::BuildAssetUri(path);
    // Before the network service is there a creative has no address, and so no picture yet.
    if (!provider || uri.empty()) return nullptr;
    auto texture = provider->GetTextureForUri(uri);
    // A texture without width counts as not loaded yet, so callers have just one test to make, for
    // null.
    return texture && texture->GetWidth() > 0 ? texture : nullptr;
}

void CrossPromoController::DownloadTextures() {
    auto* config = GetDrawerConfiguration();
    if (!config) throw Downloads::Requests::NotSupportedError("CrossPromoConfiguration cannot be null.");
    if (const auto provider = MediaProvider()) {
        const std::string baseUri = KeltoNetwork::KeltoNetworkService::GetUri();
        for (const std::string& uri : config->GetTextureUris()) {
            if (uri.empty()) continue;
            // An icon that arrives later joins the tray then.
            Callback<> completed;
            // A picture that is already available gets an empty callback, because the
            // OnDownloadComplete at the end of this method picks it up anyway.
            if (!provider->IsAssetAvailable(uri)) completed = Callback<>(this, &CrossPromoController::OnIconDownloaded);
            provider->Download(
                uri, completed,
                std::make_shared<Downloads::Requests::ContentProvider::CleanupCacheRequestInfo>(baseUri));
        }
        // Has to follow the loop, since it tells the provider that every asset to keep has been
        // named. The exchange lets it happen once per controller. Without a provider the flag
        // stays false, and a later call makes the declaration.
        if (!std::exchange(m_HasDeclaredCachedAssets, true)) provider->CompleteCachedAssetDeclarations();
    }
    // Runs without a provider as well, so items and tray state are brought up to date even when no
    // picture can be had.
    OnDownloadComplete();
}

// Each late picture repeats the whole refresh, so OnDownloadComplete must give the same result
// however often it runs.
void CrossPromoController::OnIconDownloaded() {
    if (GetDrawerConfiguration()) OnDownloadComplete();
}

void CrossPromoController::OnDownloadComplete() {
    auto* config = GetDrawerConfiguration();
    if (!config) return;
    // Goes first because it rebuilds the locations: whatever was looked up before this point is
    // stale, and everything below reads the fresh data.
    config->Load();
    config->SaveAppCycleSettings();
    // Creates items for newly listed apps, which the loop below expects to find.
    UpdateScrollData(*config);

    // Read before the flag is cleared, so that the end of this method can tell a first picture
    // from one more.
    const bool hadContent = TrayHasContent();
    _trayHasContent = false;
    std::vector<std::string> displayed;
    bool missedAnIcon = false;
    const auto mask = GetRemoteTexture(config->MaskImagePath);
    const auto highlight = GetRemoteTexture(config->HighlightImagePath);
    for (const auto& [code, app] : config->GetAppDetails()) {
        const auto found = _crossPromoItems.find(code);
        CrossPromoAppData* record = config->Item(code);
        if (found == _crossPromoItems.end() || !found->second || !record) continue;
        const Ref<CrossPromoItem>& item = found->second;
        item->SetStore(record->GetStoreKey().value_or(""));
        record->CalculateWeightedCreative();
        // The fallback to an empty string keeps GetTexture from throwing for an app that has no
        // icon path.
        const auto icon = GetTexture(record->GetTrayIconImagePath().value_or(""));
        if (icon) _trayHasContent = true;
        item->SetTextures(icon, mask, highlight);
        // With DisableAppButtonUntilLoaded a button works only once its icon is there. Without it
        // the button is enabled either way.
        if (item->GetButton()) item->GetButton()->SetEnabled(!config->DisableAppButtonUntilLoaded || icon != nullptr);
        const Ref<UI::Scrollers::ScrollDataItem> dataItem = item->GetParentScrollDataItem();
        if (!icon) {
            // Kept, hidden and out of the list, until its picture has come.
            missedAnIcon = true;
            if (dataItem) {
                dataItem->SetEnabled(false);
                dataItem->GetObject().SetActive(false);
            }
            continue;
        }
        if (dataItem) {
            dataItem->GetObject().SetActive(true);
            dataItem->SetEnabled(true);
        }
        displayed.push_back(code);
    }
    if (const auto data = m_ScrollItemController ? m_ScrollItemController->GetScrollData() : nullptr)
        data->RefreshComponentList();
    if (config->HideTrayIfNoContent && displayed.empty() && _crossPromoUI) {
        _crossPromoUI->SetVisible(false, true);
        // Remembered so that only a hide made here is undone below. A display that was hidden for
        // another reason stays hidden.
        _isHiddenForWantOfContent = true;
    } else if (!displayed.empty() && std::exchange(_isHiddenForWantOfContent, false) && _crossPromoUI &&
               !_crossPromoUI->IsVisible()) {
        // Left hidden, the tray would slide in with its icons never laid out in their places, and deaf to touches.
        _crossPromoUI->SetVisible(true, true);
    }

    using Activity = KeltoNetwork::DrawerUserActivity;
    Activity::AddTelemetry(Activity::Keys::NbIconsDisplayed, Strings::ToText(displayed.size()));
    Activity::AddTelemetry(Activity::Keys::ListIconsDisplayed, Strings::Join(displayed, ","));
    if (config->HideTrayIfNoContent && missedAnIcon && m_ScrollItemController &&
        m_ScrollItemController->GetScrollData())
        m_ScrollItemController->GetScrollData()->RefreshComponentList();
    // The strip is laid out anew only when the icons that it shows have changed.
    if (displayed != m_DisplayedApps && m_ScrollItemController) ResetScrollerNowOrWhenVisible();
    // The lists are compared in order, so the same icons in a new sequence count as a change too.
    m_DisplayedApps = displayed;

    // While no location is enabled, pictures and items are still prepared, but the tray's state is
    // left alone.
    if (!m_IsActive) return;
    if (TrayHasContent()) {
        // Also what ends the recursion: a forced SHOW below runs this method again, and that inner
        // pass finds content already present and stops here.
        if (hadContent) return;
        const auto* location = GetCurrentLocation();
        // The first picture has just arrived. A tray that is not shown gets its start state worked
        // out again, and one in SHOW is forced through Show once more, so that it appears with its
        // content.
        if (m_CurrentState != eState::SHOW && location)
            EvaluateStartState(location->TrayCanStartOpen(), GetCountValue(), location->TrayClosedUntilCount,
                               location->TrayHiddenUntilCount, location->TrayOpenFrequency);
        else if (m_CurrentState == eState::SHOW)
            ChangeState(eState::SHOW, true);
        return;
    }
    // Sent ahead of the state change, because Hide empties the list of taps that the event counts.
    if (m_CurrentState == eState::SHOW) SendTrayCloseTelemetry(eTelemetryCloseReason::automatic);
    ChangeState(eState::HIDE_WITHOUT_TRAY_BUTTON, false);
}

void CrossPromoController::UpdateScrollData(CrossPromoConfiguration& config) {
    const Ref<SceneObject> itemTemplate = Resources::Load<SceneObject>(ItemTemplate);
    if (!m_ScrollItemController) return;
    Ref<UI::Scrollers::ScrollData> list = m_ScrollItemController->GetScrollData();
    // Falls back to the initial data while the controller has no current list.
    if (!list) list = m_ScrollItemController->InitialScrollData;
    if (!list) return;
    for (const auto& [code, app] : config.GetAppDetails())
        if (!_crossPromoItems.contains(code)) CreateItem(code, list->GetObject(), itemTemplate, config);
    int deactivated = 0;
    for (const auto& [code, item] : _crossPromoItems) {
        if (config.GetAppDetails().contains(code) || !item) continue;
        // Items of apps no longer listed are switched off but stay in the map. If the app returns,
        // its item is reused, and OnDownloadComplete activates it when its icon is there.
        if (const auto dataItem = item->GetParentScrollDataItem()) dataItem->GetObject().SetActive(false);
        ++deactivated;
    }
    // With 5 items in the map and 2 switched off, this gives 3. Both telemetry events report this
    // number.
    _currentNumberOfActiveItems = static_cast<int>(_crossPromoItems.size()) - deactivated;
    list->RefreshComponentList();
}

void CrossPromoController::CreateItem(const std::string& appCode, Ref<SceneObject> parent,
                                      const Ref<SceneObject>& itemTemplate, const CrossPromoConfiguration& config) {
    const Ref<SceneObject> instance = Instantiate(itemTemplate, {.Parent = parent});
    instance->SetLocalScale({1, 1, 1});
    const auto dataItem = instance->GetComponent<UI::Scrollers::ScrollDataItem>();
    if (dataItem) dataItem->SetItemID(appCode);
    // Inactive children are searched as well, so an item that is switched off in the template is
    // still found.
    const Ref<CrossPromoItem> item = instance->GetComponentInChildren<CrossPromoItem>(eSearch::INCLUDE_INACTIVE);
    if (item) {
        // OnDownloadComplete goes through this link to hide or show the entry as a whole.
        if (dataItem) item->SetParentScrollDataItem(dataItem);
        item->ButtonFired.Add(this, &CrossPromoController::OnIconItemFired);
        // Needed only where entries are visible before their icons. With HideTrayIfNoContent the
        // whole entry starts inactive instead.
        if (!config.HideTrayIfNoContent && config.DisableAppButtonUntilLoaded && item->GetButton())
            item->GetButton()->SetEnabled(false);
    }
    instance->SetActive(!config.HideTrayIfNoContent);
    // Stored even when no item component was found, so the next pass does not create a second
    // entry for the same code. Users of the map therefore test for null.
    _crossPromoItems.insert_or_assign(appCode, item);
}

// Input

void CrossPromoController::OnTrayButtonFired() {
    if (m_CurrentState != eState::SHOW) {
        SendTrayOpenTelemetry(eTelemetryOpenReason::player);
        ChangeState(eState::SHOW, false);
        return;
    }
    // Closing by this button needs a current location that allows it. Otherwise the press does
    // nothing, and no telemetry is sent.
    if (const auto* location = GetCurrentLocation(); location && location->AllowTrayToClose) {
        SendTrayCloseTelemetry(eTelemetryCloseReason::player);
        ChangeState(eState::HIDE_WITH_TRAY_BUTTON, false);
    }
}

void CrossPromoController::OnHideButtonFired() {
    // Unlike the tray button, this one does not ask AllowTrayToClose.
    SendTrayCloseTelemetry(eTelemetryCloseReason::player);
    ChangeState(eState::HIDE_WITH_TRAY_BUTTON, false);
}

void CrossPromoController::OnIconItemFired(const std::string& appName) {
    if (!appName.empty()) _currentAppNamesTapped.push_back(appName);
    int position = 0;
    // The position counts from 1 in map order and includes items that are switched off. With codes
    // a, b and c, a tap on b gives 2, and a code that is not found gives 0.
    for (int index = 0; const auto& [code, item] : _crossPromoItems) {
        ++index;
        if (code == appName) {
            position = index;
            break;
        }
    }
    const std::string text = Strings::ToText(position);
    using Activity = KeltoNetwork::DrawerUserActivity;
    Activity::AddTelemetry(Activity::Keys::AppPosition, text);
    Activity::AddDrawerAppTappedPosition(text);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::ParentPositionNumber, text);
}

void CrossPromoController::OnSetVisible(bool instant) {
    if (m_ScrollTouchController) m_ScrollTouchController->SetActive(true);
    // Repeats the current state with force, because without it ChangeState would ignore a state
    // that is already set.
    if (!instant) ChangeState(m_CurrentState, true);
    // Comes after the state change, so that a reset requested during it is carried out in the same
    // call.
    if (_resetScrollControllerUponVisible) {
        if (m_ScrollItemController) m_ScrollItemController->ResetScrollController();
        _resetScrollControllerUponVisible = false;
    }
}

void CrossPromoController::OnSetInvisible(bool) {
    StopScrolling();
    if (m_ScrollTouchController) m_ScrollTouchController->SetActive(false);
}

void CrossPromoController::OnTrayScaleChange(float trayScaler) {
    if (!m_ScrollItemController) return;
    // Starts from the unscaled _padding each time, so repeated changes do not add up. A padding of
    // 10 and a scale of 1.5 give 15.
    m_ScrollItemController->SetFixedPadding(_padding * trayScaler);
    ResetScrollerNowOrWhenVisible();
}

void CrossPromoController::OnInternetReachabilityChanged(bool isReachable) {
    if (isReachable) {
        if (m_IsActive) {
            _pauseAutoOpen = false;
            // Goes before the download, so that the refresh has the last word: if an empty tray is
            // to be hidden and no icon is there, it takes the button away again.
            ChangeState(eState::HIDE_WITH_TRAY_BUTTON, false);
        }
        DownloadTextures();
        return;
    }
    // Stops the auto-open timer until the connection returns with a location still enabled.
    _pauseAutoOpen = true;
    _accelerateScroll = false;
    if (m_CurrentState == eState::SHOW) SendTrayCloseTelemetry(eTelemetryCloseReason::automatic);
    ChangeState(eState::HIDE_WITHOUT_TRAY_BUTTON, false);
    KeltoNetwork::KeltoNetworkNativeUtilities::CloseStore();
}

void CrossPromoController::Disable() {
    // Read first, because the steps below change the state and the close event depends on how the
    // tray stood at the start.
    const bool wasShown = m_CurrentState == eState::SHOW;
    // Cleared before the UI calls, so that a refresh they set off no longer evaluates or changes
    // the tray's state.
    m_IsActive = false;
    _pauseAutoOpen = true;
    if (_crossPromoUI && !_crossPromoUI->IsVisible()) _crossPromoUI->SetVisible(true, true);
    if (wasShown) SendTrayCloseTelemetry(eTelemetryCloseReason::automatic);
    ChangeState(eState::HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON, false);
    // Emptied only now, because the close event above still reports the location's name.
    m_CurrentLocationName.clear();
    if (CrossPromoDrawer::IsInstanceNull()) return;
    const Ref<CrossPromoDrawer> drawer = CrossPromoDrawer::Instance();
    // With this setting a disable is final: both this object and the drawer's are destroyed.
    if (const auto& config = drawer->GetConfiguration(); config && config->DestroyCrossPromoOnDisable) {
        GetObject().Destroy();
        drawer->GetObject().Destroy();
    }
}

// Telemetry

void CrossPromoController::SendTrayOpenTelemetry(eTelemetryOpenReason openReason) {
    // Reason and time are kept for SendTrayCloseTelemetry, which reports them when this opening
    // ends.
    _currentOpenReason = openReason;
    _trayOpenTime = Clock::LocalNow();
    KeltoTelemetry::LogEvent("DisplayCrossPromoDrawer",
                             {{"location", m_CurrentLocationName},
                              {"open_reason", EnumName(openReason)},
                              {"nb_icon_displayed", Strings::ToText(_currentNumberOfActiveItems)}});
}

void CrossPromoController::SendTrayCloseTelemetry(eTelemetryCloseReason closeReason) {
    // Measured from the latest open event and sent in whole seconds, so 12.6 seconds are reported
    // as 13.
    const double seconds = (Clock::LocalNow() - _trayOpenTime).GetTotalSeconds();
    KeltoTelemetry::LogEvent("CloseCrossPromoDrawer",
                             {{"location", m_CurrentLocationName},
                              {"duration", Strings::ToText(Math::RoundToInt(seconds))},
                              {"open_reason", EnumName(_currentOpenReason)},
                              {"close_reason", EnumName(closeReason)},
                              {"nb_icon_displayed", Strings::ToText(_currentNumberOfActiveItems)},
                              {"nb_icon_tapped", Strings::ToText(_currentAppNamesTapped.size())}});
}

}
