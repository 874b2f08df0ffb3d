#include "device/Plugins.h"
#include "engine/core/Uri.h"
#include "engine/platform/UrlOpener.h"

#include <optional>

namespace DesktopDevice {

namespace {

constexpr const char* SHARING_CLASS = "com.kelto.email.SharingManager";

/// The desktop's mail program gets the message as a mailto address. Such an address cannot carry a file, so the body
/// ends with the attachment's path instead.
void SendEmail(const std::string& receivers, const std::string& subject, std::string body, bool hasAttachment,
               const std::optional<std::string>& path, const std::optional<std::string>& name) {
    if (hasAttachment && path) body += "\n\n" + name.value_or("Attachment") + ": " + *path;
    UrlOpener::Open("mailto:" + Uri::EscapeDataString(receivers) + "?subject=" + Uri::EscapeDataString(subject) +
                    "&body=" + Uri::EscapeDataString(body));
}

}

void InstallSharingClass() {
    Bridge::DefineClass(SHARING_CLASS)
        .Define("SendEmail", [](const std::string& receivers, const std::string& subject, const std::string& body,
                                bool hasAttachment, const std::optional<std::string>& path,
                                const std::optional<std::string>& name, const std::optional<std::string>& /*mimeType*/,
                                bool /*isHtml*/) { SendEmail(receivers, subject, body, hasAttachment, path, name); });
}

}
