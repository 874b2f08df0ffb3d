/*
 * Answers a message from the device with a dialog box: `Describe` binds the message name to its
 * handler, `Initialize` registers the listener, and each message that arrives has its text key
 * worked out anew.
 */
#include "framework/gates/webviews/NativeWebViewRestrictionsListener.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/flow/platform/IPlatformService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::WebViews {

REGISTER_TYPE(NativeWebViewRestrictionsListener, UI::NativeListener);

void NativeWebViewRestrictionsListener::Describe(Fields<NativeWebViewRestrictionsListener>& fields) {
    fields.Method(MessageName, &NativeWebViewRestrictionsListener::SafariRestrictedMessage);
}

void NativeWebViewRestrictionsListener::Initialize() {
    if (DeviceFacts::IsEditor()) return;
    RegisterListener<NativeWebViewRestrictionsListener>();
}

std::string NativeWebViewRestrictionsListener::GetMessageKey() {
    const auto platform = CoreServices::Get<Platforms::IPlatformService>();
    // Without a platform service or a known version the older key is used. Version 12.0 takes the
    // newer key, 11.4 the older.
    const std::optional<Version> version = platform ? platform->GetVersion() : std::nullopt;
    return version && version->GetMajor() >= 12 ? "SETTINGS_SAFARI_RESTRICTED_FW_12" : "SETTINGS_SAFARI_RESTRICTED";
}

void NativeWebViewRestrictionsListener::SafariRestrictedMessage(const std::string&) {
    BuildDialogBox("CONFIRM_BUTTON_MSG", GetMessageKey());
}

}
