/*
 * Turns the store's JSON answer into a plain struct, and the struct into readable text. Parsing
 * and field reads share one `try`, so a `FormatError` from either gives no details rather than a
 * partly filled struct.
 */
#include "framework/telemetry/referrer/GooglePlayInstallReferrerDetails.h"

#include "engine/core/StrictJson.h"
#include "engine/core/Strings.h"

namespace Kelto::Analytics {

std::optional<GooglePlayInstallReferrerDetails> GooglePlayInstallReferrerDetails::FromJson(std::string_view json) {
    try {
        const StrictJson object = StrictJson::Parse(json);
        // Valid JSON can also be a list or a number, which has no named fields to read.
        if (object.GetKind() != StrictJson::Kind::Object) return std::nullopt;
        // Filled by position, so the order must match the struct's fields; swapping the two
        // timestamps would still compile.
        return GooglePlayInstallReferrerDetails{
            object["GooglePlayInstant"].AsBool(), object["InstallBeginTimestampSeconds"].AsInt64(),
            object["InstallReferrer"].AsString(), object["ReferrerClickTimestampSeconds"].AsInt64()};
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::string GooglePlayInstallReferrerDetails::ToString() const {
    return Strings::Format(R"("GooglePlayInstallReferrerDetails" (GooglePlayInstant="{0}" )"
                           R"(InstallBeginTimestampSeconds="{1}" InstallReferrer="{2}" )"
                           R"-(ReferrerClickTimestampSeconds="{3}"))-",
                           GooglePlayInstant, InstallBeginTimestampSeconds, InstallReferrer,
                           ReferrerClickTimestampSeconds);
}

}
