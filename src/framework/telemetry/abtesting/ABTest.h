#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {
class DynamicConfiguration;
}

namespace Kelto::Analytics {

class ABTestConfiguration;

/// Where A/B testing starts. The configuration server assigns the groups; the device describes the user to it in
/// the parameter "ab" of every configuration request, and keeps the group it is given.
class ABTest {
public:
    /// Once. Until it has run, the configuration client holds its requests back.
    static void Initialize();
    static bool IsInitialized() { return s_IsInitialized; }
    static const std::shared_ptr<ABTestConfiguration>& GetConfiguration() { return s_Configuration; }

    /// Logs "ABTest_DetailsSent" at every call.
    static std::string ParameterJsonContent(bool humanReadable, bool keysAlphabetical);
    static std::string ParameterUriContent(bool humanReadable, bool keysAlphabetical);
    static void SetIsUserEligible(bool isUserEligible);
    static bool IsAbInformationAvailable();

    /// Forgets the configuration, so that the next `Initialize` starts over.
    static void Reset();

private:
    static void ServerResponseReceived(DynamicConfiguration& configuration);

    static inline bool s_IsInitialized = false;
    static inline std::shared_ptr<ABTestConfiguration> s_Configuration;
};

class ABTestingInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return ABTest::IsInitialized(); }
};

}
