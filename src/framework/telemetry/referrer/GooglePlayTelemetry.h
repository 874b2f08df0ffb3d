#pragma once

#include "framework/telemetry/referrer/GooglePlayInstallReferrerClient.h"

namespace Kelto::Analytics {

/// Logs "InstallReferral" once the store's details are known.
class GooglePlayTelemetry {
public:
    void LogInstallReferrerDetails();

private:
    static void OnInstallReferrerDetailsReceived(const GooglePlayInstallReferrerDetails& details);

    GooglePlayInstallReferrerClient _client;
};

}
