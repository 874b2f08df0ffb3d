#pragma once

#include "engine/resources/Asset.h"
#include "framework/data/configuration/Metadata.h"
#include "framework/data/json/JsonFile.h"

namespace Kelto {

class DataServerRequest;

/// Where telemetry takes the name of each configuration's source.
class IUserProperties {
public:
    virtual ~IUserProperties() = default;

    virtual void Set(const std::string& key, const std::string& value) = 0;
};

/// Base of a module's tunable values. Its document comes from the verified cache or the built-in "Configs/" + key,
/// then from the server. Each time the content really changes the fields are read again and `Updated` is raised.
///
///     m_Configuration = DynamicConfiguration::Create<MenuConfiguration>();
///     m_Configuration->Updated.Add(this, &Menu::OnConfigurationUpdated);
///     m_Configuration->Load();
///
/// In offline mode the built-in document stands for the server's answer, so `Load` itself raises the events.
class DynamicConfiguration : public Asset {
public:
    enum class Location { None = 0, Local = 1, DataServer = 2, AbTest = 8 };

    template <std::derived_from<DynamicConfiguration> T>
    static std::shared_ptr<T> Create() {
        return Asset::Create<T>();
    }

    static void SetUserProperties(std::shared_ptr<IUserProperties> sink) { s_UserProperties = std::move(sink); }
    static bool ContainsContent(const JsonFile& configuration) { return !configuration.GetValues().empty(); }
    /// Whether this is one of our own test devices.
    static bool IsDeviceAuthenticated();

    Event<DynamicConfiguration&> Updated;
    /// For every good answer, changed or not.
    Event<DynamicConfiguration&> ServerResponseReceived;
    Event<DynamicConfiguration&> ErrorReceived;

    virtual std::string GetKey() const = 0;
    virtual std::string GetPlatformSpecificKey() const;
    virtual bool IsCacheEnabled() const { return true; }

    virtual void Load() { Load(GetKey()); }
    void Load(const std::string& key);
    void LoadFromJsonString(const std::string& json);
    /// An empty document is ignored, and one equal to the current one raises nothing.
    virtual void Reload(JsonFile configuration);

    /// The source that the next reload publishes.
    void SetLocation(Location location) { m_Location = location; }
    void InvokeUpdatedEvent(DynamicConfiguration& configuration) { Updated(configuration); }
    /// For editing tools.
    virtual void OnFieldsModified() { Updated(*this); }

    bool DidReceiveDataServerCallback() const { return m_DidReceiveDataServerCallback; }
    bool DidReceiveDataFromServer() const { return m_DidReceiveDataFromServer; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Reads the derived class's fields, as a rule with `GetValue(jsonFile.GetValues(), key, default)`.
    virtual void LoadFromJsonFile(const JsonFile& jsonFile) = 0;
    virtual void Preprocess(JsonFile&) {}
    virtual void OnVersionChanged(Version /*previous*/, Version /*current*/) {}
    virtual void OnServerResponseError(DataServerRequest&) { ErrorReceived(*this); }

    /// Null until the first document with content has arrived.
    const std::shared_ptr<JsonFile>& GetConfiguration() const { return m_Configuration; }
    bool IsGdprComplianceRequired() const { return m_IsGdprComplianceRequired; }

private:
    void RequestFromServer();
    void OnServerResponse(DataServerRequest& request);
    void PublishLocation();

    static inline std::shared_ptr<IUserProperties> s_UserProperties;

    std::shared_ptr<JsonFile> m_Configuration;
    bool m_IsGdprComplianceRequired = true;
    Location m_Location = Location::Local;
    Location m_PreviousLocation = Location::None;
    Metadata m_Metadata;
    bool m_DidReceiveDataServerCallback = false;
    bool m_DidReceiveDataFromServer = false;
};

}
