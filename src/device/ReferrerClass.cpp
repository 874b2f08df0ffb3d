/*
 * Imitates the Play Store's install referrer service, with the referrer text taken from a setting.
 * The app constructs a client with its proxy, calls `connect` and waits for a callback; the
 * service counts as supported only when the setting is there. The client's methods share one
 * connection state.
 */
#include "device/Plugins.h"
#include "engine/core/MainThread.h"
#include "engine/platform/SettingsFile.h"

namespace DesktopDevice {

namespace {

constexpr const char* REFERRER_CLASS = "com.kelto.analytics.GooglePlayInstallReferrerClient";
constexpr std::string_view REFERRER_SETTING = "device.installReferrer";

enum class eConnection { CLOSED, OPENING, OPEN };

BridgeHandle MakeReferrerClient(const BridgeHandle& proxy) {
    auto client = std::make_shared<BridgeObject>(REFERRER_CLASS);
    const auto state = std::make_shared<eConnection>(eConnection::CLOSED);
    const auto finishConnecting = [=] {
        // A `disconnect` before this runs leaves the state closed, so no callback follows. After
        // two quick calls of `connect`, the first run settles the state and the second stops here,
        // so the proxy is called once.
        if (*state != eConnection::OPENING) return;
        *state = SettingsFile::IsSet(REFERRER_SETTING) ? eConnection::OPEN : eConnection::CLOSED;
        proxy->Call(*state == eConnection::OPEN ? "OnServiceConnected" : "OnFeatureUnsupported");
    };
    client->Define("connect", [=] {
        *state = eConnection::OPENING;
        // Posted, not called directly, so that the callback does not come from inside `connect`.
        MainThread::Post(Unowned(finishConnecting));
    });
    client->Define("disconnect", [=] { *state = eConnection::CLOSED; });
    client->Define("isConnected", [=] { return *state == eConnection::OPEN; });
    client->Define("getReferrerDetailsJSON", [] { return SettingsFile::GetText(REFERRER_SETTING); });
    return client;
}

}

void InstallReferrerClass() {
    Bridge::DefineClass(REFERRER_CLASS).Define(Bridge::Constructor, [](const BridgeHandle& proxy) {
        // Checked here once, as `finishConnecting` uses the proxy without a test.
        if (!proxy) throw BridgeError("The proxy is missing.");
        return MakeReferrerClient(proxy);
    });
}

}
