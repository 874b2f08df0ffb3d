#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/services/SingletonComponent.h"

#include <any>

namespace Engine {
class EventSystem;
}

namespace Kelto::WebViews {

enum class NativeWebViewOptionType {
    CloseCallback = 0,
    TimeoutCallback = 1,
    PageLoadedCallback = 2,
    Javascript = 3,
    IsScrollable = 4,
    IsZoomable = 5
};

/// What the device's page view reports.
enum class NativeWebViewCallbackKey { Close = 0, Timeout = 1, PageLoad = 2 };
ENUM_NAMES(NativeWebViewCallbackKey, Close, Timeout, PageLoad)

/// One option of an opening: a callback, a script or a switch.
class NativeWebViewOption {
public:
    static NativeWebViewOption OnClose(Callback<> onClose) { return {NativeWebViewOptionType::CloseCallback, onClose}; }
    static NativeWebViewOption OnTimeout(Callback<> onTimeout) {
        return {NativeWebViewOptionType::TimeoutCallback, onTimeout};
    }
    static NativeWebViewOption OnPageLoad(Callback<> onPageLoaded) {
        return {NativeWebViewOptionType::PageLoadedCallback, onPageLoaded};
    }
    static NativeWebViewOption Javascript(std::string source) {
        return {NativeWebViewOptionType::Javascript, std::move(source)};
    }
    static NativeWebViewOption SetScrollable(bool isScrollable) {
        return {NativeWebViewOptionType::IsScrollable, isScrollable};
    }
    static NativeWebViewOption SetZoomable(bool isZoomable) {
        return {NativeWebViewOptionType::IsZoomable, isZoomable};
    }

    NativeWebViewOptionType GetOptionType() const { return _type; }
    const std::any& GetOptionValue() const { return _value; }
    /// Throws `std::bad_any_cast` for a value of another type.
    template <class T>
    T OptionAs() const {
        return std::any_cast<T>(_value);
    }

private:
    NativeWebViewOption(NativeWebViewOptionType type, std::any value) : _type(type), _value(std::move(value)) {}

    NativeWebViewOptionType _type;
    std::any _value;
};

/// The callbacks of the page that is up, by key.
template <class T>
class CallbackHandler {
public:
    /// A key that is there already is replaced: a second opening speaks for the page now.
    void Register(T key, Callback<> callback) { _nativeCallbacks[key] = std::move(callback); }
    void Unregister(T key) { _nativeCallbacks.erase(key); }
    void Invoke(T key) const {
        const auto found = _nativeCallbacks.find(key);
        if (found != _nativeCallbacks.end()) found->second();
    }
    void Clear() { _nativeCallbacks.clear(); }
    bool Contains(T key) const { return _nativeCallbacks.contains(key); }

private:
    OrderedMap<T, Callback<>> _nativeCallbacks;
};

/// The remote "NativeWebView" document: the domains a page may or may not visit.
class NativeWebViewConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* Tag = "NativeWebViewConfiguration";

    std::string GetKey() const override { return "NativeWebView"; }

    /// Joined with ",".
    std::string GetWhitelist() const;
    std::string GetBlacklist() const;
    bool HasWhitelist() const { return !_whiteList.empty(); }
    bool HasBlacklist() const { return !_blackList.empty(); }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    std::vector<std::string> _whiteList;
    std::vector<std::string> _blackList;
};

struct NativeWebViewTelemetry {
    /// The settings area stores its privacy address here, so that opening it can be counted.
    static inline std::string PrivacyPolicyUrl;

    static void LogOpenURLTelemetry(const std::string& url);
};

/// Shows pages inside the app in the device's page view, over the game, whose input waits until the page closes.
class NativeWebViewManager : public SingletonComponent<NativeWebViewManager> {
public:
    static constexpr const char* CallbackMethodName = "HandleWebViewCallback";

    static void Describe(Fields<NativeWebViewManager>& fields);

    static CallbackHandler<NativeWebViewCallbackKey>& Native();
    static CallbackHandler<NativeWebViewOptionType>& User();

    void OpenNativeWebView(const std::string& url, const std::vector<NativeWebViewOption>& parameters = {});
    /// The device's message: "Close", "Timeout" or "PageLoad". Anything else is ignored.
    void HandleWebViewCallback(const std::string& callbackName);

    static void NativeWebViewShowView(const std::string& url) { Instance()->OpenNativeWebView(url); }
    /// The page alone: no options, no domain lists and no pause of input.
    static void OpenUrlInNativeWebView(const std::string& url);
    static void CloseNativeWebView();
    static void CloseCurrentWebView(const std::string& message);
    static std::string GetCurrentURL();
    /// For the next page only, as the options of an opening are.
    static void SetupPageLoadJavascript(const std::string& javascriptSource);
    static void SetupDomainWhitelist(const std::string& domainWhitelist);
    static void SetupDomainBlacklist(const std::string& domainBlacklist);
    static void SetupAllowScrolling(bool allowScrolling);
    static void SetupAllowZooming(bool allowZooming);

    bool IsInputSuspended() const { return _suspendedEventSystems.has_value(); }
    const std::shared_ptr<NativeWebViewConfiguration>& GetConfiguration() const { return _configuration; }

protected:
    void Initialize() override;

private:
    void OnClose();
    void OnTimeout();
    void OnPageLoad();
    void Cleanup();

    std::shared_ptr<NativeWebViewConfiguration> _configuration;
    std::optional<std::vector<Ref<Engine::EventSystem>>> _suspendedEventSystems;
};

/// Drives the device's page view plug-in.
struct NativeWebViewWorker {
    static constexpr const char* ControllerClass = "com.kelto.webviews.NativeWebViewController";

    static void OpenURL(const std::string& url);
    /// Restores multi-touch and reports the close, as the plug-in would.
    static void CloseView();
    static void SetupDomainWhitelist(const std::string& domains);
    static void SetupDomainBlacklist(const std::string& domains);
    static void SetupPageLoadJavascript(const std::string& source);
    static void SetupAllowScrolling(bool allowScrolling);
    static void SetupAllowZooming(bool allowZooming);
    static std::string GetCurrentURL();
    /// Puts back the multi-touch setting of before the first page; called on every close.
    static void RestoreMultitouch();

private:
    static inline std::optional<bool> s_inputMultitouchEnabledValue;
};

class WebViewsInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override { OnSuccess(); }
    bool IsModuleInitialized() const override { return true; }
};

}
