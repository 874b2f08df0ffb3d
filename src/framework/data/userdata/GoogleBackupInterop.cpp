/*
 * Forwards calls over the bridge to one Java class. The class and its methods are named by text,
 * so a rename on the Java side shows up when the call runs, not when this code is compiled.
 */
#include "framework/data/userdata/GoogleBackupInterop.h"

#include "engine/platform/Bridge.h"

namespace Kelto::Saving {

void GoogleBackupInterop::BackupDataChanged() { Engine::Bridge::GetClass(JavaClassName)->Call("backupDataChanged"); }

std::string GoogleBackupInterop::LoadKeltoTelemetrySharedPreferencesValue(const std::string& key) {
    return Engine::Bridge::GetClass(JavaClassName)->Call<std::string>("loadKeltoTelemetrySharedPreferencesValue", key);
}

void GoogleBackupInterop::RemoveKeltoTelemetrySharedPreferencesKey(const std::string& key) {
    Engine::Bridge::GetClass(JavaClassName)->Call("removeKeltoTelemetrySharedPreferencesKey", key);
}

}
