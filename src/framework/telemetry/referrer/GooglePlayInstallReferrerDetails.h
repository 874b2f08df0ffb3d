#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Analytics {

/// How the app came to be installed, as the store tells it.
struct GooglePlayInstallReferrerDetails {
    /// None for a text that is no such JSON object.
    static std::optional<GooglePlayInstallReferrerDetails> FromJson(std::string_view json);

    std::string ToString() const;

    bool GooglePlayInstant = false;
    std::int64_t InstallBeginTimestampSeconds = 0;
    std::string InstallReferrer;
    std::int64_t ReferrerClickTimestampSeconds = 0;
};

}
