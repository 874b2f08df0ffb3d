/*
 * Lets the notice's buttons, logo and rich text open legal documents. A tap must pass a
 * connectivity check and, when asked for, an age gate before its click is counted and the page
 * opens. Buttons carry their own address, gate flag and tag, which LegalLink fills from one
 * configured item, while the logo reads them from the configuration at each press. Rich text
 * instead looks the tapped id up among the configured links. Both paths feed the click counts that
 * the notice reports when it is confirmed.
 */
#include "framework/gates/legal/LegalLinks.h"

#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/platform/IPlatformService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/webviews/NativeWebViewManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::Legal::UI {

REGISTER_TYPE(OpenLinkButtonEffect, Kelto::UI::KUIButtonEffect);
REGISTER_TYPE(ESRBButtonEffect, OpenLinkButtonEffect);
REGISTER_TYPE(TelemetryEventButtonEffect, Kelto::UI::KUIButtonEffect);
REGISTER_TYPE(LegalLink, Component);
REGISTER_TYPE(LinkHandler, Component);

using LinkTag = LegalPopupConfiguration::LinkTag;

namespace {

/// Offline, the network notice shows and nothing else happens.
bool IsOnline() { return Kelto::UI::NetworkReachabilityDialog::EvaluateConnectivity({}, {}); }

/// Runs `open` once a grown-up has answered, or at once.
void OpenBehindGate(bool useAgeGate, Callback<> open) {
    // Without a gate the link opens inside the press itself, before this function returns.
    if (!useAgeGate) {
        open();
        return;
    }
    Kelto::AgeGates::AgeGateBuilder builder;
    // The callback moves into the listener because the gate's answer can come after this function
    // has returned.
    builder.Closed.Add(Unowned([open = std::move(open)](Kelto::AgeGates::AgeGateChallengeResult result) {
        // Closing the gate or failing it leaves the link unopened, and nothing tells the caller.
        if (result == Kelto::AgeGates::AgeGateChallengeResult::Success) open();
    }));
    builder.ShowAgeGate();
}

}

void OpenLinkButtonEffect::Describe(Fields<OpenLinkButtonEffect>& fields) {
    fields.Optional("text", &OpenLinkButtonEffect::_text);
    fields.Optional("url", &OpenLinkButtonEffect::_url);
    fields.Optional("useAgeGate", &OpenLinkButtonEffect::_useAgeGate);
    fields.Optional("tag", &OpenLinkButtonEffect::_tag);
}

void OpenLinkButtonEffect::OnButtonPressed(Kelto::UI::IKUIButton& button) {
    KUIButtonEffect::OnButtonPressed(button);
    if (!IsOnline()) return;
    // Connectivity is settled first, so nobody answers a gate for a page that cannot load. OpenURL
    // is virtual, so a derived effect's version runs here.
    OpenBehindGate(_useAgeGate, {this, &OpenLinkButtonEffect::OpenURL});
}

void OpenLinkButtonEffect::OpenURL() {
    LogTelemetry();
    // A button without a kind still opens its page but adds nothing to the click counts.
    if (_tag != LinkTag::Undefined) LegalRequirementsManager::AddClick(_tag);
    WebViews::NativeWebViewManager::Instance()->OpenNativeWebView(_url);
}

void OpenLinkButtonEffect::LogTelemetry() {
    // The parameters live on between presses, so the label is written again each time, and entries
    // added from outside go out with it.
    TelemetryParameters["Link"] = _text ? _text->GetValue() : "";
    LegalPopupTelemetry::LogEvent("Link", TelemetryParameters);
}

void ESRBButtonEffect::OnButtonPressed(Kelto::UI::IKUIButton& button) {
    const auto& configuration = LegalRequirementsManager::GetConfiguration();
    // A logo that may not be tapped returns before the base press handling too, so the button
    // gives no press effect either.
    if (!configuration || !configuration->GetEsrbLogo().CanTap) return;
    // Address and gate flag are taken afresh on each press, which overrides whatever the fields or
    // setters left there.
    _url = configuration->GetEsrbLogo().Url;
    _useAgeGate = configuration->GetEsrbLogo().UseAgeGate;
    OpenLinkButtonEffect::OnButtonPressed(button);
}

void ESRBButtonEffect::LogTelemetry() {
    // Stands in for the "Link" event of the base class, which calls this from OpenURL, thus only
    // after the gate has passed.
    TelemetryParameters["Logo"] = "ESRB";
    LegalPopupTelemetry::LogEvent("Logo", TelemetryParameters);
}

void TelemetryEventButtonEffect::OnButtonReleased(Kelto::UI::IKUIButton& button) {
    KUIButtonEffect::OnButtonReleased(button);
    LegalPopupTelemetry::LogEvent(LegalPopupTelemetry::ConfirmPressed);
}

void LegalLink::Describe(Fields<LegalLink>& fields) {
    fields.Optional("text", &LegalLink::_text);
    fields.Optional("buttonEffect", &LegalLink::_buttonEffect);
}

void LegalLink::Setup(const LegalPopupConfiguration::PopupItem& item) {
    if (_text) _text->SetLocalizationKey(item.GetTextKey());
    if (!_buttonEffect) return;
    // The address is resolved here and kept as plain text, so it stays the same until Setup runs
    // again.
    _buttonEffect->SetURL(item.GetUrlMap().GetUrl());
    _buttonEffect->SetUseAgeGate(item.GetUseAgeGate());
    _buttonEffect->SetTag(item.GetTag());
}

void LinkHandler::Describe(Fields<LinkHandler>& fields) {
    fields.Optional("text", &LinkHandler::_text);
    fields.Optional("localizationKey", &LinkHandler::_localizationKey);
    fields.Optional("useWebView", &LinkHandler::_useWebView);
    fields.Optional("clickSound", &LinkHandler::_clickSound);
}

void LinkHandler::WhenCreated() {
    Component::WhenCreated();
    if (!_text) throw MissingObjectError("LinkHandler: the text asset is missing.");
    // With an empty key or no localization service the text keeps the words it already has.
    if (!_localizationKey.empty() && CoreServices::Get<Localization::ILocalizationService>())
        _text->SetLocalizationKey(_localizationKey);
}

std::optional<LegalPopupConfiguration::PopupItem> LinkHandler::FindLink(const std::string& id) {
    const auto& configuration = LegalRequirementsManager::GetConfiguration();
    if (!configuration) return std::nullopt;
    // When two links share a text key the first in the list wins. The result is a copy, so it does
    // not depend on the list staying unchanged.
    for (const LegalPopupConfiguration::PopupItem& item : configuration->GetLinks())
        if (item.GetTextKey() == id) return item;
    return std::nullopt;
}

void LinkHandler::OnPointerClick(PointerEventData& event) {
    if (!_text) return;
    const std::string id = _text->FindLinkAt(event.Position);
    // The sound comes before the connectivity check, so a tap on a link is answered even offline.
    if (!id.empty() && _clickSound && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlayUISFX(_clickSound, true);
    if (!IsOnline() || id.empty()) return;
    // A link that names no configured document opens nothing rather than some other document.
    const auto item = FindLink(id);
    if (!item) {
        Log::Warning("LegalPopup: the link \"{}\" names no configured link; nothing opens.", id);
        return;
    }
    const auto& configuration = LegalRequirementsManager::GetConfiguration();
    // The gate follows the setting for all rich text links, not the item's own flag. The link is
    // captured by value because the gate may finish long after this call.
    OpenBehindGate(configuration->GetLinksUseAgeGate(), Callback<>(this, [this, link = *item] { OpenLink(link); }));
    // Records the tap itself, whether or not the gate is passed afterwards.
    LegalPopupTelemetry::LogEvent("Link", {{"Link", EnumName(item->GetTag())}});
}

void LinkHandler::OpenLink(const LegalPopupConfiguration::PopupItem& item) const {
    const std::string url = item.GetUrlMap().GetUrl();
    // Counts every kind, Undefined included, unlike the button effect.
    LegalRequirementsManager::AddClick(item.GetTag());
    if (_useWebView) {
        WebViews::NativeWebViewManager::Instance()->OpenNativeWebView(url);
        return;
    }
    const auto platform = CoreServices::Get<Platforms::IPlatformService>();
    // Without a platform service or a handler nothing opens, though the click has been counted.
    if (const auto handler = platform ? platform->GetUriHandler() : nullptr) handler->Open(url);
}

}
