/*
 * Opens web pages in a native Android view and carries its events back to the code that asked for
 * the page. Opening registers the caller's callbacks, sends options and domain lists to the native
 * controller, shows the page and suspends the interface's event systems. Events come back as text
 * to HandleWebViewCallback, pass through the Native table to a handler of the manager, and from
 * there through the User table to the caller. Closing undoes the suspension, restores multitouch
 * and empties the User table. The worker keeps the saved multitouch setting and makes the bridge
 * calls.
 */
#include "framework/gates/webviews/NativeWebViewManager.h"

#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/platform/Bridge.h"
#include "engine/scene/Messages.h"
#include "engine/ui/EventSystem.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/dialogs/DialogBuilder.h"

namespace Kelto::WebViews {

REGISTER_TYPE(NativeWebViewConfiguration, FilterableConfiguration);
REGISTER_TYPE(NativeWebViewManager, SingletonComponentBase);
REGISTER_TYPE(WebViewsInitializer, ModuleInitializer);

namespace {

// The list is dereferenced without a check, so callers must first make sure that FindList finds
// one under this key.
std::vector<std::string> ReadDomains(const Hashtable& values, const char* key) {
    std::vector<std::string> domains;
    Log::Write(eLogLevel::INFO, NativeWebViewConfiguration::Tag,
               fmt::format("Loading NativeWebView {} from Config.", key));
    for (const JsonValue& entry : *FindList(values, key)) {
        // One bad entry must not cost the rest of the document.
        if (const std::string* text = entry.AsText())
            domains.push_back(*text);
        else
            Log::Error("NativeWebView: an entry of \"{}\" is not text and is skipped.", key);
    }
    return domains;
}

// Entries are separated by a comma without a space: "a" and "b" give "a,b", and an empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

}

void NativeWebViewConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // A document without one of the lists leaves that list as it was; a list that is present
    // replaces the old one entirely.
    if (FindList(values, "Whitelist")) _whiteList = ReadDomains(values, "Whitelist");
    if (FindList(values, "Blacklist")) _blackList = ReadDomains(values, "Blacklist");
}

std::string NativeWebViewConfiguration::GetWhitelist() const { return Join(_whiteList); }

std::string NativeWebViewConfiguration::GetBlacklist() const { return Join(_blackList); }

void NativeWebViewTelemetry::LogOpenURLTelemetry(const std::string& url) {
    // Only an exact match with the privacy policy address is logged. The empty check keeps an
    // empty url from matching an address that was not set.
    if (!PrivacyPolicyUrl.empty() && url == PrivacyPolicyUrl)
        KeltoTelemetry::LogEvent("MainMenu_PrivacyPolicy", {}, false);
}

void NativeWebViewManager::Describe(Fields<NativeWebViewManager>& fields) {
    // Makes the handler reachable by name, which is how CloseView addresses it in its message.
    fields.Method(CallbackMethodName, &NativeWebViewManager::HandleWebViewCallback);
}

// The table is allocated once and not deleted, so it stays usable even while other static objects
// are being destroyed at exit. User() works the same way.
CallbackHandler<NativeWebViewCallbackKey>& NativeWebViewManager::Native() {
    static auto* const handler = new CallbackHandler<NativeWebViewCallbackKey>;
    return *handler;
}

CallbackHandler<NativeWebViewOptionType>& NativeWebViewManager::User() {
    static auto* const handler = new CallbackHandler<NativeWebViewOptionType>;
    return *handler;
}

void NativeWebViewManager::Initialize() {
    SingletonComponent::Initialize();
    if (!_configuration) {
        _configuration = DynamicConfiguration::Create<NativeWebViewConfiguration>();
        _configuration->Load();
    }
    // The table is static and outlives a manager instance. Clearing it first drops handlers bound
    // to an earlier instance before this one registers its own.
    Native().Clear();
    Native().Register(NativeWebViewCallbackKey::Close, {this, &NativeWebViewManager::OnClose});
    Native().Register(NativeWebViewCallbackKey::Timeout, {this, &NativeWebViewManager::OnTimeout});
    Native().Register(NativeWebViewCallbackKey::PageLoad, {this, &NativeWebViewManager::OnPageLoad});
}

void NativeWebViewManager::OpenNativeWebView(const std::string& url,
                                             const std::vector<NativeWebViewOption>& parameters) {
    NativeWebViewTelemetry::LogOpenURLTelemetry(url);
    for (const NativeWebViewOption& option : parameters) {
        switch (option.GetOptionType()) {
        case NativeWebViewOptionType::CloseCallback:
        case NativeWebViewOptionType::TimeoutCallback:
        case NativeWebViewOptionType::PageLoadedCallback:
            // The pointer form of any_cast gives null for a value of another type, so such an
            // option is skipped instead of throwing.
            if (const auto* callback = std::any_cast<Callback<>>(&option.GetOptionValue()))
                User().Register(option.GetOptionType(), *callback);
            break;
        case NativeWebViewOptionType::Javascript:
            // An empty script is not passed on to the controller.
            if (const std::string source = option.OptionAs<std::string>(); !source.empty())
                NativeWebViewWorker::SetupPageLoadJavascript(source);
            break;
        case NativeWebViewOptionType::IsScrollable:
            NativeWebViewWorker::SetupAllowScrolling(option.OptionAs<bool>());
            break;
        case NativeWebViewOptionType::IsZoomable:
            NativeWebViewWorker::SetupAllowZooming(option.OptionAs<bool>());
            break;
        }
    }
    if (_configuration) {
        // The two lists are never both sent from here: the blacklist counts only when there is no
        // whitelist.
        if (_configuration->HasWhitelist())
            NativeWebViewWorker::SetupDomainWhitelist(_configuration->GetWhitelist());
        else if (_configuration->HasBlacklist())
            NativeWebViewWorker::SetupDomainBlacklist(_configuration->GetBlacklist());
    }
    // Callbacks, options and domain lists are set before the page is shown, so they are in place
    // when its first events arrive.
    NativeWebViewWorker::OpenURL(url);
    // A page opened over another keeps the list of the first: those are the systems to switch back on.
    if (_suspendedEventSystems) return;
    // Set even if no event system turns out to be enabled, since its presence marks a page as
    // open.
    _suspendedEventSystems.emplace();
    for (const Ref<EventSystem>& system : FindComponents<EventSystem>())
        if (system->IsEnabled()) {
            // Only systems that are enabled now are recorded, so one that was already off is not
            // switched on by OnClose.
            _suspendedEventSystems->push_back(system);
            system->SetEnabled(false);
        }
}

// Accepts the name of a key or its number: "Close" is matched by name, "1" through the number. A
// number outside 0 to 2 or any other text is ignored.
void NativeWebViewManager::HandleWebViewCallback(const std::string& callbackName) {
    std::optional<NativeWebViewCallbackKey> key = ParseEnum<NativeWebViewCallbackKey>(callbackName);
    if (!key)
        if (const auto number = Strings::ParseInt(callbackName); number && *number >= 0 && *number <= 2)
            key = static_cast<NativeWebViewCallbackKey>(*number);
    if (key) Native().Invoke(*key);
}

void NativeWebViewManager::OnClose() {
    // The caller's callback has to run before Cleanup, which empties the table it is stored in.
    User().Invoke(NativeWebViewOptionType::CloseCallback);
    NativeWebViewWorker::RestoreMultitouch();
    if (_suspendedEventSystems) {
        // An event system may have been destroyed while the page was open, so each is tested
        // first. The reset afterwards lets the next page collect a fresh list.
        for (const Ref<EventSystem>& system : *_suspendedEventSystems)
            if (system) system->SetEnabled(true);
        _suspendedEventSystems.reset();
    }
    Cleanup();
}

void NativeWebViewManager::OnTimeout() {
    UI::DialogBuilder dialog;
    // The texts here are localization keys, so the dialog has to translate them.
    dialog.IsLocalized = true;
    dialog.MessageText = "NO_INTERNET_POPUP_MSG";
    dialog.PictureTexture = UI::NetworkReachabilityDialog::PICTURE;
    dialog.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
    dialog.IsCloseButtonActive = false;
    dialog.Confirmed.Add([] { UI::DialogBuilder::TriggerFlowAction("CLOSE"); });
    dialog.ShowDialog();
    // Runs right after ShowDialog is called. The callbacks are not cleared here, so the close
    // callback can still follow.
    User().Invoke(NativeWebViewOptionType::TimeoutCallback);
}

void NativeWebViewManager::OnPageLoad() { User().Invoke(NativeWebViewOptionType::PageLoadedCallback); }

void NativeWebViewManager::Cleanup() { User().Clear(); }

// Goes straight to the worker: no options, domain lists, telemetry or suspension of event systems,
// unlike OpenNativeWebView.
void NativeWebViewManager::OpenUrlInNativeWebView(const std::string& url) { NativeWebViewWorker::OpenURL(url); }

void NativeWebViewManager::CloseNativeWebView() { NativeWebViewWorker::CloseView(); }

void NativeWebViewManager::CloseCurrentWebView(const std::string&) { NativeWebViewWorker::CloseView(); }

std::string NativeWebViewManager::GetCurrentURL() { return NativeWebViewWorker::GetCurrentURL(); }

void NativeWebViewManager::SetupPageLoadJavascript(const std::string& javascriptSource) {
    NativeWebViewWorker::SetupPageLoadJavascript(javascriptSource);
}

void NativeWebViewManager::SetupDomainWhitelist(const std::string& domainWhitelist) {
    NativeWebViewWorker::SetupDomainWhitelist(domainWhitelist);
}

void NativeWebViewManager::SetupDomainBlacklist(const std::string& domainBlacklist) {
    NativeWebViewWorker::SetupDomainBlacklist(domainBlacklist);
}

void NativeWebViewManager::SetupAllowScrolling(bool allowScrolling) {
    NativeWebViewWorker::SetupAllowScrolling(allowScrolling);
}

void NativeWebViewManager::SetupAllowZooming(bool allowZooming) {
    NativeWebViewWorker::SetupAllowZooming(allowZooming);
}

void NativeWebViewWorker::OpenURL(const std::string& url) {
    Bridge::GetClass(ControllerClass)->Call("ShowWebView", url);
    // The setting is saved only if none is held yet. A second page would otherwise save the false
    // set by the first, and closing would leave multitouch off.
    if (!s_inputMultitouchEnabledValue) s_inputMultitouchEnabledValue = Input::IsMultiTouchEnabled();
    Input::SetMultiTouchEnabled(false);
}

void NativeWebViewWorker::RestoreMultitouch() {
    // Taking the value out empties the store, so a second call does nothing. That happens on
    // CloseView, where OnClose restores again.
    if (s_inputMultitouchEnabledValue) Input::SetMultiTouchEnabled(*std::exchange(s_inputMultitouchEnabledValue, {}));
}

void NativeWebViewWorker::CloseView() {
    RestoreMultitouch();
    // Sends the text "Close" to the manager, addressed by its type name. It takes the same route
    // as any other event: HandleWebViewCallback, then OnClose, then the caller's close callback.
    Messages::Send(std::string(SimpleTypeName(typeid(NativeWebViewManager))), NativeWebViewManager::CallbackMethodName,
                   "Close");
}

// Expects the domains as one comma-separated string, the form that Join produces.
void NativeWebViewWorker::SetupDomainWhitelist(const std::string& domains) {
    Bridge::GetClass(ControllerClass)->Call("SetupDomainWhitelist", domains);
}

void NativeWebViewWorker::SetupDomainBlacklist(const std::string& domains) {
    Bridge::GetClass(ControllerClass)->Call("SetupDomainBlacklist", domains);
}

void NativeWebViewWorker::SetupPageLoadJavascript(const std::string& source) {
    Bridge::GetClass(ControllerClass)->Call("SetupPageLoadJavascript", source);
}

void NativeWebViewWorker::SetupAllowScrolling(bool allowScrolling) {
    Bridge::GetClass(ControllerClass)->Call("SetupAllowScrolling", allowScrolling);
}

void NativeWebViewWorker::SetupAllowZooming(bool allowZooming) {
    Bridge::GetClass(ControllerClass)->Call("SetupAllowZooming", allowZooming);
}

std::string NativeWebViewWorker::GetCurrentURL() {
    return Bridge::GetClass(ControllerClass)->Call<std::string>("GetCurrentURL");
}

}
