/*
 * Forwards an e-mail's parts through the bridge to the Android class that sends it.
 */
#include "framework/gates/email/EmailManager.h"

#include "engine/platform/Bridge.h"

namespace Kelto::Email {

namespace {

const Engine::BridgeHandle& GetAndroidJavaClass() {
    // Looked up on first use and then reused. If the lookup throws, the static stays uninitialised
    // and the next call tries again.
    static const Engine::BridgeHandle s_androidJavaClass = Engine::Bridge::GetClass(EmailManager::SharingManagerClass);
    return s_androidJavaClass;
}

}

void EmailManager::SendEmail(const std::string& receivers, const std::string& subject, const std::string& body,
                             bool hasAttachment, const std::optional<std::string>& attachmentPath,
                             const std::optional<std::string>& attachmentName,
                             const std::optional<std::string>& attachmentMimeType, bool isHtml) {
    // The call goes by name, so the argument order must match the Java method.
    GetAndroidJavaClass()->Call("SendEmail", receivers, subject, body, hasAttachment, attachmentPath, attachmentName,
                                attachmentMimeType, isHtml);
}

}
