/*
 * Connects the rest of the game with the tray: calls from screens pass through here to the
 * controller and the UI, and the tray's events come back out as the drawer's own.
 * CrossPromoInitializer calls Load, which builds the tray, asks for the configuration and counts
 * the launch. The configuration's first update then sets the ready flag and raises
 * ConfigurationUpdated. Until Load has run and an enabled configuration is present, Enable ends in
 * Disable.
 */
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"

#include "framework/crosspromo/drawer/CrossPromoUI.h"
#include "framework/data/saving/SaveManager.h"

#include <limits>

namespace Kelto::CrossPromo {

REGISTER_TYPE(CrossPromoDrawer, SingletonComponentBase);
REGISTER_TYPE(CrossPromoInitializer, ModuleInitializer);

void CrossPromoDrawer::Load(const Ref<CrossPromoController>& crossPromoController) {
    if (crossPromoController) {
        _crossPromoController = Instantiate(crossPromoController);
        if (_crossPromoController) {
            _crossPromoController->GetObject().SetParent(GetObject(), eKeep::WORLD_POSE);
            _crossPromoUI =
                _crossPromoController->GetObject().GetComponentInChildren<CrossPromoUI>(eSearch::INCLUDE_INACTIVE);
            _crossPromoController->Init(_crossPromoUI);
            _crossPromoController->CrossPromoClosed.Add(this, &CrossPromoDrawer::OnControllerClosed);
            if (_crossPromoUI) {
                _crossPromoUI->TrayOpened.Add(this, &CrossPromoDrawer::OnTrayOpened);
                _crossPromoUI->TrayClosed.Add(this, &CrossPromoDrawer::OnTrayClosed);
                // Until a screen enables it at its place, the drawer waits under the bottom edge without its tab,
                // where it shows nothing and takes no touch: the network may never bring it any app.
                _crossPromoUI->SetToAnchor(eScreenPosition::BOTTOM);
                _crossPromoUI->Hide(true, true, false);
            }
        }
    }
    // A configuration handed in earlier through SetConfiguration is kept, and then no update is
    // awaited. Otherwise the handler is connected before Load, so an update raised during that
    // call is not missed.
    if (!m_Configuration) {
        m_Configuration = DynamicConfiguration::Create<CrossPromoConfiguration>();
        m_Configuration->Updated.Add(this, &CrossPromoDrawer::OnConfigurationUpdated);
        m_Configuration->Load();
    }
    IncrementAndSaveCounter(LaunchCountKey);
}

void CrossPromoDrawer::OnConfigurationUpdated(DynamicConfiguration& configuration) {
    // Unsubscribing first keeps later updates from announcing the configuration again. The flag is
    // set before the event, so a listener that asks IsReady gets true.
    configuration.Updated.Remove(this, &CrossPromoDrawer::OnConfigurationUpdated);
    s_IsReady = true;
    ConfigurationUpdated(*m_Configuration);
}

void CrossPromoDrawer::WhenDestroyed() {
    if (m_Configuration) m_Configuration->Updated.Remove(this, &CrossPromoDrawer::OnConfigurationUpdated);
    SingletonComponent::WhenDestroyed();
}

void CrossPromoDrawer::IncrementAndSaveCounter(const std::string& saveKey) {
    const Ref<Saving::SaveManager> saves = Saving::SaveManager::Instance();
    int value = saves->Load(saveKey, 0);
    // A missing counter goes from 0 to 1. The test comes before the addition, so the addition
    // cannot overflow: the largest int less 2 still grows by one, the next call gives 0, and a
    // negative saved value also restarts at 0.
    value = value >= std::numeric_limits<int>::max() - 1 || value < 0 ? 0 : value + 1;
    saves->Save(saveKey, value, true);
}

void CrossPromoDrawer::Enable(const std::string& location) {
    // A refused location turns the tray off instead of leaving the previous location's tray up,
    // and Disable also clears the exit gate suppression.
    if (!m_Configuration || !m_Configuration->Enabled || ShouldSkipLocation(location) || !_crossPromoUI) {
        Disable();
        return;
    }
    if (_crossPromoController) _crossPromoController->Enable(location, *m_Configuration);
}

void CrossPromoDrawer::Disable() {
    m_SuppressExitGate = false;
    if (_crossPromoController) _crossPromoController->Disable();
}

void CrossPromoDrawer::SetVisible(bool visible, bool instant) {
    if (_crossPromoUI) _crossPromoUI->SetVisible(visible, instant);
}

bool CrossPromoDrawer::ShouldSkipLocation(const std::string& locationName) const {
    if (!m_Configuration) return false;
    const auto& locations = m_Configuration->GetLocations();
    const auto found = locations.find(locationName);
    if (found == locations.end()) return false;
    // With SkipUntilSessionCount at 3, launches 1 and 2 are skipped and launch 3 is not.
    return Saving::SaveManager::Instance()->Load(LaunchCountKey, 1) < found->second.SkipUntilSessionCount;
}

// Sets the flag and answers nothing: CrossPromoItem calls it after a passed gate, and while the
// flag holds, taps go straight to the store.
void CrossPromoDrawer::ShouldSuppressExitGate() {
    if (m_Configuration) m_SuppressExitGate = m_Configuration->SuppressExitGate;
}

std::string CrossPromoDrawer::GetCurrentLocationName() const {
    return _crossPromoController ? _crossPromoController->GetCurrentLocationName() : std::string();
}

CrossPromoLocation* CrossPromoDrawer::GetCurrentLocation() const {
    return _crossPromoController ? _crossPromoController->GetCurrentLocation() : nullptr;
}

bool CrossPromoDrawer::IsActive() const { return _crossPromoController && _crossPromoController->IsActive(); }

CrossPromoController::eState CrossPromoDrawer::GetCurrentState() const {
    return _crossPromoController ? _crossPromoController->GetCurrentState()
                                 : CrossPromoController::eState::HIDE_WITHOUT_TRAY_BUTTON;
}

bool CrossPromoDrawer::IsVisible() const { return _crossPromoUI && _crossPromoUI->IsVisible(); }

void CrossPromoInitializer::Describe(Fields<CrossPromoInitializer>& fields) {
    fields.Optional("crossPromoControllerTemplate", &CrossPromoInitializer::_crossPromoControllerTemplate);
}

void CrossPromoInitializer::InitializeModule() {
    // Success is reported once Load returns, without waiting for the configuration;
    // ConfigurationUpdated and IsReady tell when that has come.
    CrossPromoDrawer::Instance()->Load(_crossPromoControllerTemplate);
    OnSuccess();
}

}
