/*
 * Passes the referrer details from the client on to telemetry as one event, without the
 * `GooglePlayInstant` flag.
 */
#include "framework/telemetry/referrer/GooglePlayTelemetry.h"

#include "engine/core/Strings.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics {

void GooglePlayTelemetry::LogInstallReferrerDetails() {
    // Subscribe before requesting: details cached from an earlier run are raised inside
    // `RequestDetails`, and a later subscriber would miss them.
    _client.DetailsReceived.AddOnce(&OnInstallReferrerDetailsReceived);
    _client.RequestDetails();
}

void GooglePlayTelemetry::OnInstallReferrerDetailsReceived(const GooglePlayInstallReferrerDetails& details) {
    KeltoTelemetry::LogEvent(
        "InstallReferral", {{"InstallBeginTimestampSeconds", Strings::ToText(details.InstallBeginTimestampSeconds)},
                            {"InstallReferrer", details.InstallReferrer},
                            {"ReferrerClickTimestampSeconds", Strings::ToText(details.ReferrerClickTimestampSeconds)}});
}

}
