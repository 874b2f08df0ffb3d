/*
 * Creates the A/B test configuration once and turns its current values into JSON, percent-encoded
 * for the request parameter. The configuration sits in a static pointer that is null before
 * Initialize and after Reset. The eligibility setter and the availability query tolerate null,
 * whereas building the JSON dereferences the pointer and so needs Initialize first. The same pass
 * that builds the JSON reports its values to telemetry, so reading the parameter has a side
 * effect.
 */
#include "framework/telemetry/abtesting/ABTest.h"

#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/abtesting/ABTestConfiguration.h"

namespace Kelto::Analytics {

REGISTER_TYPE(ABTestingInitializer, ModuleInitializer);
REGISTER_HOOK(ENGINE_STOP, ABTest::Reset);

void ABTest::Initialize() {
    if (s_IsInitialized) return;
    s_Configuration = DynamicConfiguration::Create<ABTestConfiguration>();
    s_Configuration->SetName("ABTestConfiguration");
    s_Configuration->ServerResponseReceived.Add(&ABTest::ServerResponseReceived);
    // Filled in before Load, so that a document is compared with the device's own values and laid
    // over them.
    s_Configuration->SetLocalValues();
    s_Configuration->Load();
    s_IsInitialized = true;
    if (!DataServerClient::IsInstanceNull())
        DataServerClient::Instance()->Add(std::make_shared<ABTestParameterProvider>());
    // Comes after the provider is added: this flag releases the client's requests, and an existing
    // client then has "ab" to send with the first of them.
    DataServerClient::SetABTestingInitialized(true);
}

// Hears the first response only, since it detaches itself at the end. The flag it sets stops a
// later failed request from making the user ineligible.
void ABTest::ServerResponseReceived(DynamicConfiguration& configuration) {
    if (auto* abTest = dynamic_cast<ABTestConfiguration*>(&configuration))
        abTest->SetInitialDataServerRequestReceived(true);
    configuration.ServerResponseReceived.Remove(&ABTest::ServerResponseReceived);
}

std::string ABTest::ParameterJsonContent(bool humanReadable, bool keysAlphabetical) {
    const ABTestConfiguration& configuration = *s_Configuration;
    // Only the first group is described. With no groups an empty one stands in: the JSON gets an
    // empty "UserGroups" list and the event gets empty group texts.
    const ABTestUserGroup group =
        configuration.GetUserGroups().empty() ? ABTestUserGroup() : configuration.GetUserGroups().front();
    ArrayList groups;
    if (group.IsComplete())
        groups.push_back(Hashtable{
            {"Name", group.GetName()}, {"Variant", group.GetVariant()}, {"Configs", group.GetConfigsAffected()}});
    const Hashtable content{
        {"StoreLocation", configuration.GetStoreLocation()},
        {"Language", configuration.GetLanguage()},
        {"IsUserNew", configuration.IsUserNew()},
        {"IsUserEligible", configuration.IsUserEligible()},
        {"IsInternal", configuration.IsInternal()},
        {"IsUserReinstall", configuration.IsUserReinstall()},
        {"UserGroups", std::move(groups)},
    };
    std::string json = Json::KeltoJson::JSONEncode(content, humanReadable, keysAlphabetical);

    KeltoTelemetry::LogEvent("ABTest_DetailsSent",
                             {{"StoreLocation", configuration.GetStoreLocation()},
                              {"Language", configuration.GetLanguage()},
                              {"IsUserNew", Strings::ToText(configuration.IsUserNew())},
                              {"IsUserEligible", Strings::ToText(configuration.IsUserEligible())},
                              {"IsInternal", Strings::ToText(configuration.IsInternal())},
                              {"IsUserReinstall", Strings::ToText(configuration.IsUserReinstall())},
                              {"UserGroupName", group.GetName()},
                              {"UserGroupVariant", group.GetVariant()},
                              {"ConfigsAffected", group.GetJoinedConfigs()}},
                             true);
    return json;
}

std::string ABTest::ParameterUriContent(bool humanReadable, bool keysAlphabetical) {
    return Uri::EscapeDataString(ParameterJsonContent(humanReadable, keysAlphabetical));
}

void ABTest::SetIsUserEligible(bool isUserEligible) {
    if (s_Configuration) s_Configuration->SetIsUserEligible(isUserEligible);
}

bool ABTest::IsAbInformationAvailable() { return s_Configuration && s_Configuration->IsAbInformationAvailable(); }

void ABTest::Reset() {
    s_Configuration.reset();
    s_IsInitialized = false;
    // Makes the client hold its requests again until the next Initialize.
    DataServerClient::SetABTestingInitialized(false);
}

void ABTestingInitializer::InitializeModule() {
    ABTest::Initialize();
    OnSuccess();
}

std::optional<std::string> ABTestParameterProvider::GetValue() { return ABTest::ParameterUriContent(false, false); }

}
