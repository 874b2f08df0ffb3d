#pragma once

#include "framework/data/server/DataServerClientLocale.h"
#include "framework/data/server/DataServerRequest.h"
#include "framework/data/server/IParameterProvider.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Engine {
class HttpRequest;
}

namespace Kelto {

class ConfigurationsSettings;
class DataServerClientCache;
class DataServerClientConfiguration;

/// What a second request for a queued key does: fail as a duplicate, or share the first one's answer.
enum class DataServerCallbackMode { Single, Additive };

/// The configuration server's one client. It answers at once with the best local document, and sends the queued keys
/// together a second after the last one. Whatever comes from the server or the cache is used only once its signature
/// has been verified.
class DataServerClient : public SingletonComponent<DataServerClient> {
public:
    static constexpr const char* QueryKey = "query";
    /// In seconds of game time.
    static constexpr float RequestTimeout = 10;

    struct ParameterKeys {
        static constexpr const char* VersionKey = "v";
        static constexpr const char* QueryParameterKey = "s";
        static constexpr const char* RequestIDKey = "rid";
    };

    /// Subscribe with `AddOnce`.
    static inline Event<> OnDataServerInitialized;
    /// Raised whenever a response names a country.
    static inline Event<const DataServerClientLocale&> LocaleUpdated;
    static inline Event<> RsaVerificationSucceeded;
    static inline Event<> RsaVerificationFailed;

    /// The document to use now; the callback gets the server's. Offline, it gets the built-in one before this returns.
    static JsonFile GetJsonFileForKey(const std::string& key, DataServerRequestCallback callback);
    static JsonFile GetJsonFileForKey(const std::string& key, const std::string& defaultPath,
                                      DataServerRequestCallback callback);
    static std::string GetFilePathForKey(const std::string& key, DataServerRequestCallback callback);
    static std::string GetFilePathForKey(const std::string& key, const std::string& defaultPath,
                                         DataServerRequestCallback callback = {});
    /// The verified cached document, else the built-in one. It requests nothing.
    static std::optional<JsonFile> CachedJsonFileForKey(const std::string& key);

    // Each is empty when there is no such path.
    static std::string GetLocalFilePath(const std::string& key);
    static std::string GetResourcesFilePath(const std::string& key) { return JsonFile::DefaultPathWithKey(key, true); }
    static std::string GetCacheFilePath(const DataServerClientCache* cache, const std::string& key);
    static std::string GetDebugFilePath(const std::string& key);

    static std::string GetCachePath();
    static DataServerClientCache& GetCache();
    static void DeleteFromCache(const std::string& key);
    /// A payload is the document, one NUL, and the signature in Base64.
    static bool VerifyData(const std::string& payload);

    static DataServerClientLocale& GetLocale();
    static std::string GetClientCountryCode() { return GetLocale().GetCountryCode(); }
    static std::string GetClientRegionCode() { return GetLocale().GetRegionCode(); }
    /// Also true while the country is unknown.
    static bool IsGdprComplianceRequired(const std::string& key);

    static bool IsOffline() { return s_IsOffline; }
    static void SetOffline(bool isOffline) { s_IsOffline = isOffline; }
    /// Nothing is sent before this is set, since every request must name the A/B groups.
    static void SetABTestingInitialized(bool isInitialized) { s_ABTestingInitialized = isInitialized; }

    void Initialize(const ConfigurationsSettings& settings, DataServerCallbackMode callbackMode);

    void QueueRequest(const std::shared_ptr<DataServerRequest>& request);
    void Request(const std::shared_ptr<DataServerRequest>& request) { QueueRequest(request); }
    void Add(std::shared_ptr<IParameterProvider> provider);
    void Remove(const std::shared_ptr<IParameterProvider>& provider);

    /// Completes the queued requests that a response answers.
    void ParseData(const std::string& text);

protected:
    using SingletonComponent::Initialize;

    void EachFrame() override;
    void WhenDestroyed() override;

private:
    static std::optional<JsonFile> ReadVerifiedCopy(const std::string& key);
    static std::optional<JsonFile> SendRequest(const std::string& key, DataServerRequestCallback callback);
    static void ReadLocale(const Hashtable& response);
    static void ReadAnswer(DataServerRequest& request, const JsonValue* answer);

    bool HasUnsentRequests() const;
    void ScheduleDispatch();
    void DispatchQueuedRequests();
    void DropCanceledRequests();
    std::string BuildUrl(const std::vector<std::string>& keys, const std::string& requestId) const;
    void RequestDataForKeys(const std::vector<std::string>& keys, const std::string& requestId = {});
    void OnResponse(HttpRequest& response);
    void HandleSendingError(DataServerRequestError type, const std::string& message);
    void OnReachabilityChanged(bool isReachable);

    static inline bool s_IsOffline = false;
    static inline bool s_ABTestingInitialized = false;

    DataServerCallbackMode m_CallbackMode = DataServerCallbackMode::Single;
    bool m_IsInternetReachable = true;
    OrderedMap<std::string, std::string> m_Parameters;
    OrderedMap<std::string, std::shared_ptr<DataServerRequest>> m_Requests;
    bool m_IsProcessingQueue = false;
    bool m_IsInitialized = false;
    int m_WaitingForRequests = 0;
    float m_TimeoutTime = 0;
    std::optional<float> m_DispatchTime;
    /// Exchanges whose response will be read, timed-out ones included.
    std::vector<std::shared_ptr<HttpRequest>> m_Exchanges;
    std::shared_ptr<DataServerClientConfiguration> m_Configuration;
    std::vector<std::shared_ptr<IParameterProvider>> m_ParameterProviders;
};

}
