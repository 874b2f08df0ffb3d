#include "framework/data/configuration/DynamicConfiguration.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/data/json/JsonFileExtensions.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto {

REGISTER_TYPE(DynamicConfiguration, Asset);

bool DynamicConfiguration::IsDeviceAuthenticated() {
    const auto authentication = CoreServices::Get<IAuthenticationService>();
    return authentication && authentication->IsAuthenticated();
}

std::string DynamicConfiguration::GetPlatformSpecificKey() const { return DeviceFacts::IsEditor() ? GetKey() : ""; }

void DynamicConfiguration::WhenEnabled() {
    DataServerClient::OnDataServerInitialized.AddOnce(this, &DynamicConfiguration::RequestFromServer);
    m_Metadata.VersionChanged.AddOnce(this, &DynamicConfiguration::OnVersionChanged);
}

void DynamicConfiguration::WhenDisabled() {
    DataServerClient::OnDataServerInitialized.Remove(this, &DynamicConfiguration::RequestFromServer);
    m_Metadata.VersionChanged.Remove(this, &DynamicConfiguration::OnVersionChanged);
}

void DynamicConfiguration::Load(const std::string& key) {
    if (!IsCacheEnabled()) DataServerClient::DeleteFromCache(key);

    std::optional<JsonFile> local;
    if (IsCacheEnabled() && DataServerClient::IsInstanceNull()) local = DataServerClient::CachedJsonFileForKey(key);
    if (local)
        Reload(std::move(*local));
    else
        RequestFromServer();
}

void DynamicConfiguration::RequestFromServer() {
    m_IsGdprComplianceRequired = DataServerClient::IsGdprComplianceRequired(GetKey());
    JsonFile local = DataServerClient::GetJsonFileForKey(GetKey(), {this, &DynamicConfiguration::OnServerResponse});
    if (IsCacheEnabled()) Reload(std::move(local));
}

void DynamicConfiguration::OnServerResponse(DataServerRequest& request) {
    m_DidReceiveDataServerCallback = true;
    m_IsGdprComplianceRequired = request.IsGdprComplianceRequired();
    if (request.DidError() || request.GetData().empty()) return OnServerResponseError(request);

    SetLocation(Location::DataServer);
    LoadFromJsonString(request.GetData());
    m_DidReceiveDataFromServer = true;
    ServerResponseReceived(*this);
}

void DynamicConfiguration::LoadFromJsonString(const std::string& json) {
    if (json.empty()) return;
    JsonFile file;
    file.SetFileKey(GetKey());
    file.ParseFromString(json);
    Reload(std::move(file));
}

void DynamicConfiguration::Reload(JsonFile configuration) {
    if (!ContainsContent(configuration)) return;
    Preprocess(configuration);
    PublishLocation();
    if (m_Configuration && JsonFileExtensions::IsEqualByValue(configuration, *m_Configuration)) return;

    const auto document = std::make_shared<JsonFile>(std::move(configuration));
    m_Configuration = document;
    m_Metadata.Load(document->GetValues());
    LoadFromJsonFile(*document);

    Vevazez::LogFormat("DynamicConfiguration", R"(Updated configuration: "{0}".)", GetKey());
    if (IsDeviceAuthenticated()) {
        Guarded("Writing a configuration's debug copy",
                [&] { JsonFileExtensions::WriteFile(*document, DataServerClient::GetDebugFilePath(GetKey())); });
    }
    Updated(*this);
}

void DynamicConfiguration::PublishLocation() {
    static const std::map<Location, std::string> LocationMap{
        {Location::Local, "local"}, {Location::DataServer, "dataServer"}, {Location::AbTest, "abTest"}};

    if (std::exchange(m_PreviousLocation, m_Location) == m_Location) return;
    if (s_UserProperties && LocationMap.contains(m_Location))
        s_UserProperties->Set("CONFIG_" + Strings::ToUpper(GetKey()), LocationMap.at(m_Location));
}

}
