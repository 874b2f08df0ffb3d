/*
 * Puts the ways into the settings on screen: buttons that open them, and small labels for a rating
 * tag, the version and an internal-device notice. The buttons ignore presses while an ad shows,
 * then either trigger their flow action directly or ask for an age gate and trigger it on success.
 * The labels here set themselves when created, and the rating tag also follows later configuration
 * updates. The configuration comes from SettingsInitializer and may be null, so each reader checks
 * it.
 */
#include "framework/gates/settings/entry/SettingsEntry.h"

#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/platform/IApplicationService.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/gates/settings/SettingsConfiguration.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::Settings::UI {

REGISTER_TYPE(KUISettingsButton, Kelto::UI::KUIButton);
REGISTER_TYPE(InfoMenuButton, Kelto::UI::Components::UIButton);
REGISTER_TYPE(ESRBTag, Component);
REGISTER_TYPE(SettingsVersionText, Component);
REGISTER_TYPE(InternalDeviceText, Component);
REGISTER_TYPE(SettingsNotchDodger, Component);

namespace {

using Initialization::SettingsInitializer;

// With no configuration the answer is yes, so a press before it has loaded still meets the gate.
bool ShouldUseAgeGate() {
    const auto& configuration = SettingsInitializer::GetConfiguration();
    return !configuration || configuration->ShouldUseAgeGate;
}

void TriggerEntry(const std::string& action) {
    if (action.empty() || FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(action, {}, {}, eLoadMode::ADDITIVE);
}

// Closed passes on a result that need not be success, so the handler has to check it before
// opening anything.
void RequestGate(AgeGates::AgeGateChallengeType type, bool showLeavingAgeGate,
                 Callback<void(AgeGates::AgeGateChallengeResult)> onClosed) {
    AgeGates::AgeGateBuilder builder;
    builder.ChallengeType = type;
    builder.ShowLeavingAgeGate = showLeavingAgeGate;
    builder.Closed.Add(std::move(onClosed));
    builder.ShowAgeGate();
}

}

void KUISettingsButton::Describe(Fields<KUISettingsButton>& fields) {
    fields.Optional("ageGateChallengeType", &KUISettingsButton::_ageGateChallengeType);
    fields.Optional("showLeavingAgeGate", &KUISettingsButton::_showLeavingAgeGate);
}

void KUISettingsButton::OnPointerUp(PointerEventData& event) {
    KUIButton::OnPointerUp(event);
    if (!SettingsHooks::IsShowingAd()) ButtonPressed();
}

// Does not look for a running ad: OnPointerUp does that first, and any other caller would have to
// do the same.
void KUISettingsButton::ButtonPressed() {
    if (!ShouldUseAgeGate()) {
        TriggerEntry(ActionKey);
        return;
    }
    RequestGate(_ageGateChallengeType, _showLeavingAgeGate, &KUISettingsButton::OnAgeGateClosed);
}

void KUISettingsButton::OnAgeGateClosed(AgeGates::AgeGateChallengeResult result) {
    if (result == AgeGates::AgeGateChallengeResult::Success) TriggerEntry(ActionKey);
}

void InfoMenuButton::Describe(Fields<InfoMenuButton>& fields) {
    fields.Optional("ageGateChallengeType", &InfoMenuButton::_ageGateChallengeType);
    fields.Optional("showLeavingAgeGate", &InfoMenuButton::_showLeavingAgeGate);
}

void InfoMenuButton::OnButtonFire() {
    UIButton::OnButtonFire();
    if (SettingsHooks::IsShowingAd()) return;
    if (!ShouldUseAgeGate()) {
        TriggerEntry(ActionKey);
        return;
    }
    // Set before the gate is requested and only on the gated path; a direct entry adds neither
    // property.
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPoint, "Settings");
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::AppName, "Settings");
    // The callback holds its own copy of ActionKey, taken when the gate is requested. Any result
    // but success triggers nothing.
    RequestGate(_ageGateChallengeType, _showLeavingAgeGate,
                {this, [action = ActionKey](AgeGates::AgeGateChallengeResult result) {
                     if (result == AgeGates::AgeGateChallengeResult::Success) TriggerEntry(action);
                 }});
}

void ESRBTag::Describe(Fields<ESRBTag>& fields) { fields.Optional("tag", &ESRBTag::_tag); }

void ESRBTag::WhenCreated() {
    if (const auto& configuration = SettingsInitializer::GetConfiguration())
        configuration->Updated.Add(this, &ESRBTag::OnConfigurationUpdated);
    // Applies the present state at once, without waiting for an update.
    Refresh();
}

void ESRBTag::WhenDestroyed() {
    // Undoes the subscription from WhenCreated, so a later update does not call a destroyed
    // component.
    if (const auto& configuration = SettingsInitializer::GetConfiguration())
        configuration->Updated.Remove(this, &ESRBTag::OnConfigurationUpdated);
}

void ESRBTag::OnConfigurationUpdated(DynamicConfiguration&) { Refresh(); }

void ESRBTag::Refresh() {
    const auto& configuration = SettingsInitializer::GetConfiguration();
    // Without a configuration the tag keeps the visibility it already has.
    if (_tag && configuration) _tag->GetObject().SetActive(configuration->ShowESRB);
}

void SettingsVersionText::Describe(Fields<SettingsVersionText>& fields) {
    fields.Optional("text", &SettingsVersionText::_text);
}

void SettingsVersionText::WhenCreated() {
    if (!_text) return;
    const auto application = CoreServices::Get<Platforms::IApplicationService>();
    const std::string version = application ? Strings::Trim(application->GetVersion()) : "";
    const std::string revision = application ? Strings::Trim(application->GetRevision()) : "";
    // "1.2" with "45" shows "1.2 45", while a blank in either place shows "dev". A missing
    // application service leaves both parts empty, so the branch that uses the pointer is not
    // reached.
    _text->SetValue(version.empty() || revision.empty() ? "dev"
                                                        : application->GetVersion() + " " + application->GetRevision());
}

void InternalDeviceText::Describe(Fields<InternalDeviceText>& fields) {
    fields.Optional("text", &InternalDeviceText::_text);
}

void InternalDeviceText::WhenCreated() {
    if (!_text) return;
    const auto authentication = CoreServices::Get<IAuthenticationService>();
    // Decided once at creation, so signing in later does not bring the notice up. In the editor it
    // stays hidden even for an authenticated user.
    const bool isInternal = !DeviceFacts::IsEditor() && authentication && authentication->IsAuthenticated();
    _text->SetValue(isInternal ? "This is an internal device" : "");
    if (!isInternal) GetObject().SetActive(false);
}

}
