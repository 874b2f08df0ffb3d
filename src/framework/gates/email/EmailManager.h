#pragma once

#include <optional>
#include <string>

namespace Kelto::Email {

/// Hands a ready e-mail to the device's sharing plug-in, which sends it. Bridge errors reach the caller unchanged.
class EmailManager {
public:
    static constexpr const char* SharingManagerClass = "com.kelto.email.SharingManager";

    /// `receivers` holds every recipient in one text.
    static void SendEmail(const std::string& receivers, const std::string& subject, const std::string& body,
                          bool hasAttachment, const std::optional<std::string>& attachmentPath,
                          const std::optional<std::string>& attachmentName,
                          const std::optional<std::string>& attachmentMimeType, bool isHtml);
};

}
