/*
 * Opens store pages and asks for ratings. A rating request either calls the Android review wrapper
 * or shows the app's own dialog, whose confirm button passes through a gate when one is
 * configured. RateApp then hands over to RateThisAppManager, which comes back here through
 * OpenProductPage. The configuration is static and shared by the platforms, so Create has to run
 * before ShowPrompt can see its gate setting.
 */
#include "framework/gates/ratings/AppDistributionPlatform.h"

#include "engine/core/Strings.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/UrlOpener.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/ratings/RateThisAppConfiguration.h"
#include "framework/gates/ratings/RateThisAppManager.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/dialogs/DialogPromptView.h"

#include <regex>

namespace Kelto::Ratings::Distribution {

REGISTER_HOOK(ENGINE_STOP, AppDistributionPlatform::Forget);

std::unique_ptr<AppDistributionPlatform>
AppDistributionPlatform::Create(const std::shared_ptr<Configurations::RateThisAppConfiguration>& config) {
    if (!config) throw ArgumentError("config");
    s_config = config;
    return std::make_unique<GooglePlay>(config->GetUrl());
}

std::string AppDistributionPlatform::ToQueryString(const Parameters& parameters) {
    if (parameters.empty()) return "";
    std::string query = "?";
    for (const auto& [key, value] : parameters)
        query += fmt::format("{}={}&", key, value);
    // Each pair leaves a "&" behind it: id=x and hl=en build "?id=x&hl=en&", and the last
    // character is dropped here.
    query.pop_back();
    return query;
}

void GooglePlay::OpenProductPage(const std::string& appIdentifier, Parameters parameters) {
    // The store reads "id" whatever its case, so an "ID" given by the caller is the same entry.
    Parameters query;
    // With an appIdentifier of "b", the entries ID=a and hl=en leave only hl=en here, and id=b is
    // added below, so the address carries a single id.
    for (const auto& [key, value] : parameters)
        if (!Strings::EqualsIgnoreCase(key, "id")) query[key] = value;
    query["id"] = appIdentifier;
    UrlOpener::Open(GetBaseProductPageUri() + ToQueryString(query));
}

void GooglePlay::TriggerRating() {
    RateThisAppManager::SendRateThisAppEvent();
    if (!DeviceFacts::IsAndroid()) {
        ShowPrompt();
        return;
    }
    // Whether the sheet shows is the store's decision; no answer comes back.
    Bridge::New(ReviewWrapperClass)->Call("TryRate");
}

void AppDistributionPlatform::ShowPrompt() {
    RateThisAppDialogBuilder builder;
    // Without a configuration, before Create or after Forget, the dialog goes without a gate,
    // although the builder's own default is to use one.
    builder.UseAgeGate = s_config && s_config->GetUseAgeGate();
    builder.MaxAgeGateAttempts = 2;
    builder.Show();
}

void AmazonAppStore::OpenProductPage(const std::string& appIdentifier, Parameters parameters) {
    parameters["p"] = appIdentifier;
    UrlOpener::Open(GetBaseProductPageUri() + ToQueryString(parameters));
}

void AppleAppStore::OpenProductPage(const std::string& appIdentifier, Parameters parameters) {
    if (std::ranges::find(s_activeAppIdentifiers, appIdentifier) != s_activeAppIdentifiers.end()) {
        Log::Warning("Cannot open {} product page due to it already opening or being open.", appIdentifier);
        return;
    }
    // A cleanup still waiting from an earlier page would empty the shared lookup after it is
    // refilled below, so it is cancelled first.
    DelayCall::CancelWithTag(DelayTag);
    _lookup->AppIdentifier = appIdentifier;
    s_activeAppIdentifiers.push_back(appIdentifier);
    parameters["bundleId"] = appIdentifier;
    _lookup->Query = parameters;
    const auto request = HttpRequest::Get(LookupUri + ToQueryString(parameters));
    request->Completed.Add(Unowned([lookup = _lookup, base = GetBaseProductPageUri()](HttpRequest& answer) {
        if (answer.GetResult() != HttpResult::Success || answer.GetBody().empty()) return;
        // Takes the digits straight after the first matching "trackId": in the body, so
        // "trackId":123 with a base ending in "/id" opens a page ending in "/id123" plus the
        // query.
        static const std::regex trackId("\"trackId\":(\\d+)");
        std::smatch found;
        const std::string& body = answer.GetBody();
        if (!std::regex_search(body, found, trackId) || found[1].length() == 0) return;
        UrlOpener::Open(base + found[1].str() + ToQueryString(lookup->Query));
        // The identifier stays listed for half a second after the page opens, so a quick second
        // request for the same app is refused.
        DelayCall::BySeconds(0.5f, Unowned([lookup] {
                                 lookup->Query.clear();
                                 // The erase reads AppIdentifier, so it has to come before the
                                 // clear; the other way round it would look for an empty name and
                                 // leave the app listed.
                                 std::erase(s_activeAppIdentifiers, lookup->AppIdentifier);
                                 lookup->AppIdentifier.clear();
                             }),
                             DelayTag);
    }));
    request->Send();
}

void RateThisAppDialogBuilder::Show() {
    UI::DialogBuilder dialog;
    dialog.IsLocalized = true;
    dialog.TitleText = "RATE_APP_BTN";
    dialog.MessageText = "RATE_THIS_APP_MSG";
    dialog.ConfirmButtonText = "RATE_THIS_APP_YES";
    dialog.IsInternetEnabled = true;
    // The options are copied into the callback because the confirm press can come after this
    // builder is gone; the one in ShowPrompt is a local.
    dialog.Confirmed.Add(Unowned([useAgeGate = UseAgeGate, attempts = MaxAgeGateAttempts] {
        if (useAgeGate)
            ShowAgeGate(attempts, &RateThisAppDialogBuilder::CloseView, &RateThisAppDialogBuilder::RateApp);
        else
            RateApp();
    }));
    dialog.Closed.Add(Unowned([closed = Closed] { closed(); }));
    dialog.ShowDialog();
}

void RateThisAppDialogBuilder::ShowAgeGate(int maxAttempts, Callback<> onFailed, Callback<> onSucceeded) {
    AgeGates::AgeGateBuilder gate;
    gate.MaxAttempts = maxAttempts;
    gate.Failed.Add(std::move(onFailed));
    gate.Succeeded.Add(std::move(onSucceeded));
    gate.ShowAgeGate();
}

void RateThisAppDialogBuilder::RateApp() {
    if (RateThisAppManager::IsInstanceNull()) return;
    // The press is handled before the dialog closes, because its telemetry reads the key of the
    // view in front at that moment.
    RateThisAppManager::Instance()->HandleRateItPressed();
    CloseView();
}

void RateThisAppDialogBuilder::CloseView() {
    if (FlowManager::IsInstanceNull()) return;
    // Behind a gate the dialog closes by itself once the gate has gone, so a "CLOSE" then would take down the screen
    // beneath it. Only a dialog still in front is closed here.
    const Ref<View> top = FlowManager::Instance()->GetCurrentView();
    if (top && dynamic_cast<UI::DialogPromptView*>(top.Get())) FlowManager::Instance()->TriggerAction("CLOSE");
}

}
