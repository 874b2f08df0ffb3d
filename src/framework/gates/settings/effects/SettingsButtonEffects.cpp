/*
 * Decides what follows the release of a settings button: a precondition check, an optional age
 * gate, then the button's own job in OnAgeGateSuccess. AgeGateButtonEffect::OnButtonReleased
 * drives that sequence, and subclasses change it through virtual hooks. Link buttons take an
 * address from the configuration and hand it to the virtual OpenUrl, which picks the web view or
 * the platform's handler. That configuration has to arrive through SetConfiguration first, except
 * for the rating logo, which reads the initializer's configuration on each use.
 */
#include "framework/gates/settings/effects/SettingsButtonEffects.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/platform/IPlatformService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/ratings/RateThisAppManager.h"
#include "framework/gates/webviews/NativeWebViewManager.h"
#include "framework/ui/KeltoUIConfiguration.h"
#include "framework/ui/dialogs/DialogBuilder.h"

namespace Kelto::Settings::ButtonEffects {

REGISTER_TYPE(AgeGateButtonEffect, UI::KUIButtonEffect);
REGISTER_TYPE(OpenUrlButtonEffect, AgeGateButtonEffect);
// The direct base of this and the next three, UrlAltPopupButtonEffect, is abstract and not
// registered, so they name the nearest registered ancestor.
REGISTER_TYPE(PrivacyPolicyButtonEffect, OpenUrlButtonEffect);
REGISTER_TYPE(UserAgreementButtonEffect, OpenUrlButtonEffect);
REGISTER_TYPE(HelpAndFaqOpenUrlButtonEffect, OpenUrlButtonEffect);
REGISTER_TYPE(ESRBButtonEffect, OpenUrlButtonEffect);
REGISTER_TYPE(MoreAppsButtonEffect, AgeGateButtonEffect);
REGISTER_TYPE(RateThisAppButtonEffect, AgeGateButtonEffect);

void AgeGateButtonEffect::Describe(Fields<AgeGateButtonEffect>& fields) {
    fields.Optional("ageGateFlowAction", &AgeGateButtonEffect::_ageGateFlowAction);
    fields.Optional("challengeType", &AgeGateButtonEffect::_challengeType);
    fields.Optional("showLeavingAgeGate", &AgeGateButtonEffect::_showLeavingAgeGate);
    fields.Optional("useAgeGate", &AgeGateButtonEffect::_useAgeGate);
}

void AgeGateButtonEffect::SetConfiguration(
    const std::shared_ptr<Configurations::SettingsConfiguration>& configuration) {
    // A null configuration is ignored, so the one set earlier stays in use.
    if (!configuration) return;
    _configuration = configuration;
    _ageGateFlowAction = configuration->GetAgeGateFlowAction();
}

void AgeGateButtonEffect::OnConfigurationUpdated(UI::KeltoUIConfiguration& configuration) {
    const UI::ButtonEffectsSettings* settings = configuration.Find(ConfigID);
    if (!settings) return;
    if (!settings->FlowAction.empty()) _ageGateFlowAction = settings->FlowAction;
    settings->UseAgeGate(_useAgeGate);
}

void AgeGateButtonEffect::OnButtonReleased(UI::IKUIButton& button) {
    UI::KUIButtonEffect::OnButtonReleased(button);
    // Checked before the gate, so an offline user is not put through a challenge that leads
    // nowhere. With the gate off, success is reported at once, and subclasses need only
    // OnAgeGateSuccess for both routes.
    if (!ArePreconditionsSatisfied()) return;
    if (!_useAgeGate) {
        OnAgeGateSuccess();
        return;
    }
    AgeGates::AgeGateBuilder builder;
    builder.ChallengeType = _challengeType;
    builder.ShowLeavingAgeGate = _showLeavingAgeGate;
    builder.Cancelled.Add(this, &AgeGateButtonEffect::OnAgeGateCancellation);
    builder.Failed.Add(this, &AgeGateButtonEffect::OnAgeGateFailure);
    builder.Succeeded.Add(this, &AgeGateButtonEffect::OnAgeGateSuccess);
    builder.ShowAgeGate();
}

bool AgeGateButtonEffect::IsInternetReachable() { return UI::NetworkReachabilityDialog::EvaluateConnectivity({}, {}); }

void OpenUrlButtonEffect::Describe(Fields<OpenUrlButtonEffect>& fields) {
    fields.Optional("urlType", &OpenUrlButtonEffect::_urlType);
    fields.Optional("useNativeWebView", &OpenUrlButtonEffect::_useNativeWebView);
    fields.Optional("javascriptSource", &OpenUrlButtonEffect::_javascriptSource);
}

void OpenUrlButtonEffect::OnAgeGateSuccess() {
    // Without a configuration the address is empty and the base OpenUrl does nothing. The call is
    // still made, because an override may supply its own address, as ESRBButtonEffect does.
    OpenUrl(_configuration ? _configuration->GetUrl(_urlType) : "", _useNativeWebView);
}

void OpenUrlButtonEffect::OpenUrl(const std::string& url, bool useNativeView) {
    if (url.empty()) return;
    if (useNativeView) {
        // ProcessJavascript runs only when the asset has text, so what a subclass adds to the
        // script is not sent on its own.
        if (!_javascriptSource || _javascriptSource->GetText().empty())
            WebViews::NativeWebViewManager::Instance()->OpenNativeWebView(url);
        else
            WebViews::NativeWebViewManager::Instance()->OpenNativeWebView(
                url, {WebViews::NativeWebViewOption::Javascript(ProcessJavascript(_javascriptSource->GetText()))});
        return;
    }
    const auto platform = CoreServices::Get<Platforms::IPlatformService>();
    if (const auto handler = platform ? platform->GetUriHandler() : nullptr) handler->Open(url);
}

void OpenUrlButtonEffect::TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters) {
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

void UrlAltPopupButtonEffect::OpenAlternatePopup() {
    UI::DialogBuilder dialog;
    dialog.IsLocalized = false;
    dialog.TitleText = GetTitle();
    if (IsMessageTextScrollable)
        dialog.ScrollMessageText = GetText();
    else
        dialog.MessageText = GetText();
    // Both handlers capture nothing and call a static method, so they do not depend on this button
    // still existing when the dialog closes.
    dialog.Confirmed.Add([] { OpenUrlButtonEffect::TriggerFlowAction(FlowActions::Close); });
    dialog.Cancelled.Add([] { OpenUrlButtonEffect::TriggerFlowAction(FlowActions::Close); });
    dialog.ShowDialog();
}

// Each input character is looked at once, so added backslashes are not escaped again: a'b becomes
// a\'b, and a tab becomes \x09.
std::string HelpAndFaqOpenUrlButtonEffect::EscapeScriptString(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
        case '\\': escaped += "\\\\"; break;
        case '\'': escaped += "\\'"; break;
        case '"': escaped += "\\\""; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        // Keeps a "</script>" inside the text from ending an inline script block.
        case '<': escaped += "\\x3C"; break;
        default:
            // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would
            // be negative, compare below 0x20 and be split into separate escapes.
            if (static_cast<unsigned char>(character) < 0x20)
                escaped += fmt::format("\\x{:02X}", static_cast<unsigned char>(character));
            else
                escaped += character;
        }
    }
    return escaped;
}

// The variable is declared ahead of the source so that the source can read it. For the system "OS
// 1" and the model "M2" the first line is var keltoFormData='OS 1\nM2'; where \n is a script
// escape, not a real line break.
std::string HelpAndFaqOpenUrlButtonEffect::ProcessJavascript(const std::string& source) const {
    // Both texts come from the device, so each is escaped before it goes between the quotes.
    return "var keltoFormData='" + EscapeScriptString(DeviceFacts::GetOperatingSystem()) + "\\n" +
           EscapeScriptString(DeviceFacts::GetModel()) + "';\n" + OpenUrlButtonEffect::ProcessJavascript(source);
}

namespace {

// Gives the built-in defaults while there is no configuration. It returns a copy and is called
// afresh at each use, so a tap goes by the current values.
Configurations::SettingsConfiguration::ExternalLogo GetLogo() {
    const auto& configuration = Initialization::SettingsInitializer::GetConfiguration();
    return configuration ? configuration->ESRBLogo : Configurations::SettingsConfiguration::Defaults::ESRB();
}

}

void ESRBButtonEffect::WhenCreated() {
    UrlAltPopupButtonEffect::WhenCreated();
    GetObject().SetActive(GetLogo().Show);
}

void ESRBButtonEffect::OnButtonReleased(UI::IKUIButton& button) {
    // A logo that cannot be tapped returns before any base handling. Otherwise its own setting
    // replaces _useAgeGate on each tap, whatever the field held before.
    const auto logo = GetLogo();
    if (!logo.CanTap) return;
    _useAgeGate = logo.UseAgeGate;
    UrlAltPopupButtonEffect::OnButtonReleased(button);
}

// The address passed in is ignored in favour of the logo's own.
void ESRBButtonEffect::OpenUrl(const std::string&, bool useNativeView) {
    UrlAltPopupButtonEffect::OpenUrl(GetLogo().Url, useNativeView);
}

void MoreAppsButtonEffect::OnAgeGateSuccess() {
    Log::Exception(
        InvalidOperationError("MoreApps is no longer supported. Kelto Network code should be invoked here!"));
}

// Reached only after the network check and, when it is on, the age gate.
void RateThisAppButtonEffect::OnAgeGateSuccess() { Ratings::RateThisAppManager::Instance()->HandleRateItPressed(); }

}
