#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::Saving {

/// Cloud saving is off until the configuration server says otherwise, in this very run.
class CloudConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* ConfigFilename = "CloudSaving";

    CloudConfiguration() { ReadValues({}); }

    std::string GetKey() const override { return ConfigFilename; }
    bool IsCacheEnabled() const override { return false; }

    bool IsEnabled() const { return m_Enabled; }
    /// Whether the server may give a public id to a private id that it does not know.
    bool GetDistributeNewIDs() const { return m_DistributeNewIDs; }
    /// Seconds between sends, and how many changed keys go out at once.
    float GetBatchTime() const { return m_BatchTime; }
    int GetBatchLimit() const { return m_BatchLimit; }
    const std::string& GetTargetUrl() const;
    /// The server table that pairs private and public ids.
    const std::string& GetAccountTable() const { return m_AccountTable; }
    bool GetDebugLogging() const { return m_DebugLogging; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override { ReadValues(jsonFile.GetValues()); }

private:
    void ReadValues(const Hashtable& values);

    bool m_Enabled;
    bool m_DistributeNewIDs;
    float m_BatchTime;
    int m_BatchLimit;
    std::string m_Url;
    std::string m_StagingUrl;
    std::string m_AccountTable;
    bool m_DebugLogging;
};

}
