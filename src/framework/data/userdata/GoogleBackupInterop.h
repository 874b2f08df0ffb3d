#pragma once

#include <string>

namespace Kelto::Saving {

/// Android's backup service, and the preferences file of our older telemetry library. Bridge errors pass through.
class GoogleBackupInterop {
public:
    static constexpr const char* JavaClassName = "com.kelto.platforms.android.google.backup.KeltoGoogleBackup";

    static void BackupDataChanged();
    /// Empty when the file does not hold the key.
    static std::string LoadKeltoTelemetrySharedPreferencesValue(const std::string& key);
    static void RemoveKeltoTelemetrySharedPreferencesKey(const std::string& key);
};

}
