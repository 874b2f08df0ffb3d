#include "device/Plugins.h"
#include "device/panels/PagePanel.h"
#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "engine/net/Network.h"
#include "engine/scene/Messages.h"

#include <optional>

namespace DesktopDevice {

namespace {

constexpr const char* WEB_VIEW_CLASS = "com.kelto.webviews.NativeWebViewController";
constexpr const char* RECEIVER = "NativeWebViewManager";
constexpr const char* RECEIVER_METHOD = "HandleWebViewCallback";

/// What is handed on for the next page: the domain lists (a whitelist wins over a blacklist), its script and what the
/// reader may do with it. Each page takes them and leaves the defaults for the next.
struct PageSettings {
    std::optional<std::vector<std::string>> Whitelist;
    std::optional<std::vector<std::string>> Blacklist;
    std::string Script;
    bool AllowsScrolling = true;
    bool AllowsZooming = false;
};

PageSettings& GetSettings() {
    static PageSettings settings;
    return settings;
}

/// The address of the page that shows; empty while none does.
std::string& GetCurrentUrl() {
    static std::string url;
    return url;
}

void Report(const char* message) { Messages::Send(RECEIVER, RECEIVER_METHOD, message); }

/// A host matches a domain that is itself or one it lies under.
bool IsUnder(const std::string& host, const std::vector<std::string>& domains) {
    for (const std::string& domain : domains) {
        const std::string wanted = Strings::ToLower(Strings::Trim(domain));
        if (wanted.empty()) continue;
        if (host == wanted || (host.size() > wanted.size() && host.ends_with("." + wanted))) return true;
    }
    return false;
}

bool IsAllowed(const std::string& url) {
    const auto uri = Uri::TryParse(url);
    if (!uri || uri->GetHost().empty()) return false;
    const std::string host = Strings::ToLower(uri->GetHost());
    const PageSettings& settings = GetSettings();
    if (settings.Whitelist) return IsUnder(host, *settings.Whitelist);
    if (settings.Blacklist) return !IsUnder(host, *settings.Blacklist);
    return true;
}

std::string DescribePage(const std::string& url) {
    return url + "\n\nOn a phone or a tablet this page opens here, in the device's own page view. This computer has "
                 "none, so this card stands in for the page: it shows where the page leads, and it scrolls and zooms "
                 "as the page allows.";
}

/// A page's script runs once the page has loaded. The stand-in page has no script engine to run it in, so it says so.
void RunPageScript(const std::string& script) {
    if (script.empty()) return;
    Log::Write(eLogLevel::INFO, "WebViews",
               fmt::format("The page's script ({} characters) is not run: this page view has no script engine.",
                           Strings::DecodeUtf8(script).size()));
}

/// The desktop has no page view of its own: a card stands for the page, and says which address it would show.
void ShowWebView(const std::string& url) {
    const bool isAllowed = IsAllowed(url);
    const PageSettings settings = std::exchange(GetSettings(), {});
    if (!isAllowed) {
        Report("Close");
        return;
    }
    if (Network::GetStatus() == NetworkStatus::NotReachable) {
        // Without a connection the page times out, and the page view then closes, so input comes back.
        Report("Timeout");
        Report("Close");
        return;
    }
    PagePanel::Content content;
    content.Address = url;
    content.Text = DescribePage(url);
    content.AllowsScrolling = settings.AllowsScrolling;
    content.AllowsZooming = settings.AllowsZooming;
    // Only the button reports the close; a back key that shut the page quietly would leave the game without input.
    content.OnClosed = [] {
        GetCurrentUrl().clear();
        Report("Close");
    };
    std::make_shared<PagePanel>(std::move(content))->Show();
    GetCurrentUrl() = url;
    RunPageScript(settings.Script);
    Report("PageLoad");
}

std::vector<std::string> SplitDomains(const std::string& domains) { return Strings::Split(domains, ','); }

}

void InstallWebViewClass() {
    BridgeObject& controller = Bridge::DefineClass(WEB_VIEW_CLASS);
    controller.Define("ShowWebView", [](const std::string& url) { ShowWebView(url); });
    controller.Define("SetupDomainWhitelist",
                      [](const std::string& domains) { GetSettings().Whitelist = SplitDomains(domains); });
    controller.Define("SetupDomainBlacklist",
                      [](const std::string& domains) { GetSettings().Blacklist = SplitDomains(domains); });
    controller.Define("SetupPageLoadJavascript", [](const std::string& script) { GetSettings().Script = script; });
    controller.Define("SetupAllowScrolling", [](bool isAllowed) { GetSettings().AllowsScrolling = isAllowed; });
    controller.Define("SetupAllowZooming", [](bool isAllowed) { GetSettings().AllowsZooming = isAllowed; });
    controller.Define("GetCurrentURL", [] { return GetCurrentUrl(); });
}

}
