/*
 * Fills the cloud settings from a table of values and picks the server address by build type. The
 * constructor passes an empty table and loading passes the file's, so both take the same defaults.
 */
#include "framework/data/cloud/CloudConfiguration.h"

#include "engine/platform/SettingsFile.h"
#include "framework/foundation/BuildInfo.h"

namespace Kelto::Saving {

const std::string& CloudConfiguration::GetTargetUrl() const {
    return BuildInfo::IsDevelopmentBuild() ? m_StagingUrl : m_Url;
}

// A key that is absent returns to its default, not to its earlier value. The members have no
// initializers, so a new one must be set here.
void CloudConfiguration::ReadValues(const Hashtable& values) {
    m_Enabled = GetValue(values, "Enabled", false);
    m_DistributeNewIDs = GetValue(values, "DistributeNewIDs", false);
    m_BatchTime = GetValue(values, "BatchTime", 30.0f);
    m_BatchLimit = GetValue(values, "BatchLimit", 5);
    m_Url = GetValue(values, "Url", "https://" + SettingsFile::GetText("servers.account") + "/live/login");
    m_StagingUrl = GetValue(values, "StagingUrl",
                            "https://" + SettingsFile::GetText("servers.accountStaging") + "/staging/framework");
    m_AccountTable = GetValue(values, "AccountTable", "KeltoAccountIDs");
    m_DebugLogging = GetValue(values, "DebugLogging", false);
}

}
