/*
 * The constructor and a loaded document both go through ReadAddresses, so an address missing from
 * the document goes back to the settings file's text instead of keeping its earlier value.
 */
#include "framework/data/server/DataServerClientConfiguration.h"

#include "engine/platform/SettingsFile.h"
#include "framework/foundation/BuildInfo.h"

namespace Kelto {

const std::string& DataServerClientConfiguration::GetUrl() const {
    return BuildInfo::IsDevelopmentBuild() ? m_DevelopmentURL : m_ProductionURL;
}

void DataServerClientConfiguration::ReadAddresses(const Hashtable& values) {
    m_ProductionURL = GetValue(values, "ProductionURL", SettingsFile::GetText("servers.configuration"));
    m_DevelopmentURL = GetValue(values, "DevelopmentURL", SettingsFile::GetText("servers.configurationDevelopment"));
}

}
