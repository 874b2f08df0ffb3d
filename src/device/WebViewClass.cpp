#include "device/Plugins.h"
#include "device/panels/DialogPanel.h"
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

/// The domain lists handed on for the next page. A whitelist wins over a blacklist.
struct DomainLists {
    std::optional<std::vector<std::string>> Whitelist;
    std::optional<std::vector<std::string>> Blacklist;
};

DomainLists& GetLists() {
    static DomainLists lists;
    return lists;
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
    const DomainLists& lists = GetLists();
    if (lists.Whitelist) return IsUnder(host, *lists.Whitelist);
    if (lists.Blacklist) return !IsUnder(host, *lists.Blacklist);
    return true;
}

/// The desktop has no page view of its own: a card stands for the page, and says which address it would show.
void ShowWebView(const std::string& url) {
    const bool isAllowed = IsAllowed(url);
    GetLists() = {};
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
    DialogPanel::Content content;
    content.Title = "Web page";
    content.Message = url;
    content.Buttons = {"Close"};
    // Only the button reports the close; a back key that shut the card quietly would leave the game without input.
    content.IsCancellable = false;
    content.OnPressed = [](int) { Report("Close"); };
    std::make_shared<DialogPanel>(std::move(content))->Show();
    Report("PageLoad");
}

std::vector<std::string> SplitDomains(const std::string& domains) { return Strings::Split(domains, ','); }

}

void InstallWebViewClass() {
    BridgeObject& controller = Bridge::DefineClass(WEB_VIEW_CLASS);
    controller.Define("ShowWebView", [](const std::string& url) { ShowWebView(url); });
    controller.Define("SetupDomainWhitelist",
                      [](const std::string& domains) { GetLists().Whitelist = SplitDomains(domains); });
    controller.Define("SetupDomainBlacklist",
                      [](const std::string& domains) { GetLists().Blacklist = SplitDomains(domains); });
}

}
