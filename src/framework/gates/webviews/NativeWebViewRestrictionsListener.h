#pragma once

#include "framework/ui/dialogs/NativeListener.h"

namespace Kelto::WebViews {

/// Hears the device say that its web browser is restricted, and tells the grown-up why a page did not open.
class NativeWebViewRestrictionsListener : public UI::NativeListener {
public:
    static constexpr const char* MessageName = "SafariRestrictedMessage";

    static void Describe(Fields<NativeWebViewRestrictionsListener>& fields);

    /// Registers the listener with the device's messages; in the editor there is no device to send them.
    static void Initialize();
    void SafariRestrictedMessage(const std::string& value);
    /// The message's key: the newer wording from system version 12 on.
    static std::string GetMessageKey();

    static void RegisterHandler(const std::string&) {}

private:
    static void RegisterSafariRestrictedHandlerObject(const std::string&) {}
};

}
