/*
 * Fetches configuration documents from a server while callers carry on with a local copy. A lookup
 * reads the cached copy, checks its signature and sends a request that carries the copy's hash;
 * `EachFrame` later sends the queued keys together in one GET. `OnResponse` passes the body to
 * `ParseData`, which checks the documents, caches new ones and completes their requests. A request
 * stays in `m_Requests` until it is answered or found canceled, so a transport error reports to
 * its handlers but leaves it queued. `Initialize` has to run before anything is sent.
 */
#include "framework/data/server/DataServerClient.h"

#include "engine/core/Uri.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/RsaKey.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/data/ScopedFlag.h"
#include "framework/data/configuration/ConfigurationsSettings.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/project/UniqueProjectIdentifier.h"
#include "framework/data/server/DataServerClientCache.h"
#include "framework/data/server/DataServerClientConfiguration.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"

namespace Kelto {

REGISTER_TYPE(DataServerClient, SingletonComponentBase);

namespace {

constexpr const char* ClientTag = "DataServerClient";
constexpr const char* NoInternetMessage = "DataServerClient: No Internet";
constexpr const char* CacheVersionPreference = "CONFIG_VERSION";
constexpr float DispatchDelay = 1;
constexpr std::size_t MaxKeysPerRequest = 200;
/// Far above what all the configurations of a request hold together, so that only a hostile answer is cut off.
constexpr std::uint64_t LargestAnswer = 4'000'000;

std::optional<RsaKey>& GetVerifier() {
    // Built on the first call and kept. When no key comes out of the settings the optional stays
    // empty, and `VerifyData` then refuses every payload.
    static std::optional<RsaKey> verifier = [] {
        std::optional<RsaKey> key;
        Guarded("Reading the configuration server's key",
                [&] { key = RsaKey::FromXml(SettingsFile::GetText("servers.configurationPublicKey")); });
        return key;
    }();
    return verifier;
}

JsonFile ReadJsonFile(const std::string& path) {
    JsonFile file;
    file.Initialize(path);
    return file;
}

}

JsonFile DataServerClient::GetJsonFileForKey(const std::string& key, DataServerRequestCallback callback) {
    return GetJsonFileForKey(key, GetResourcesFilePath(key), std::move(callback));
}

// Offline, the built-in document plays the part of the server's answer, so callers need no
// separate path for that mode. Nothing is queued and the cache is not looked at.
JsonFile DataServerClient::GetJsonFileForKey(const std::string& key, const std::string& defaultPath,
                                             DataServerRequestCallback callback) {
    if (s_IsOffline) {
        JsonFile builtIn = ReadJsonFile(defaultPath);
        DataServerRequest answer(key);
        answer.SetData(builtIn.ToJson());
        callback(answer);
        return builtIn;
    }
    // The request goes out even when a cached copy is found, since the copy may be out of date.
    // The copy is preferred to the default file, but only where a default path was given.
    std::optional<JsonFile> cached = SendRequest(key, std::move(callback));
    return cached && !defaultPath.empty() ? std::move(*cached) : ReadJsonFile(defaultPath);
}

std::string DataServerClient::GetFilePathForKey(const std::string& key, DataServerRequestCallback callback) {
    return GetFilePathForKey(key, GetResourcesFilePath(key), std::move(callback));
}

std::string DataServerClient::GetFilePathForKey(const std::string& key, const std::string& defaultPath,
                                                DataServerRequestCallback callback) {
    if (s_IsOffline) {
        if (DeviceFacts::IsEditor())
            Vevazez::Log(ClientTag,
                         "DataServerClient is in OFFLINE MODE, you will only recieve local config data for: " + key);
        return defaultPath;
    }
    // A verified copy may exist in memory alone, because the cache skips the disk when space is
    // short or unknown. A path is only of use if the file is there, hence the second check.
    // `SendRequest` stands first so that the request is made either way.
    const bool isCached = SendRequest(key, std::move(callback)) && FileSystem::FileExists(GetCache().GetFilePath(key));
    return isCached && !defaultPath.empty() ? GetCache().GetFilePath(key) : defaultPath;
}

std::optional<JsonFile> DataServerClient::CachedJsonFileForKey(const std::string& key) {
    if (std::optional<JsonFile> cached = ReadVerifiedCopy(key)) return cached;
    const std::string path = GetResourcesFilePath(key);
    return path.empty() ? std::nullopt : std::optional(ReadJsonFile(path));
}

// A missing copy and a bad one both give nullopt, but only the bad one is logged and deleted. An
// empty payload does not split into two pieces, so it fails `VerifyData` without raising an event.
std::optional<JsonFile> DataServerClient::ReadVerifiedCopy(const std::string& key) {
    const std::string payload = GetCache().Read(key);
    if (!VerifyData(payload)) {
        if (payload.empty()) return std::nullopt;
        // Dropped, so that it is reported once and the fresh copy takes its place.
        Vevazez::LogWarningFormat(ClientTag,
                                  "The cached configuration {0} fails its signature check; it is deleted and "
                                  "fetched again.",
                                  key);
        GetCache().Delete(key);
        return std::nullopt;
    }
    JsonFile file;
    file.SetFileKey(key);
    // The parser gets the whole payload, with the NUL and the signature still behind the document.
    file.ParseFromString(payload);
    return file;
}

/// Returns the cached copy whose hash went along.
std::optional<JsonFile> DataServerClient::SendRequest(const std::string& key, DataServerRequestCallback callback) {
    // Read before the request is built, because the hash comes from it. A copy that fails its
    // check sends no hash, so the server is not told of a document that has just been thrown away.
    std::optional<JsonFile> cached = ReadVerifiedCopy(key);
    const auto request = std::make_shared<DataServerRequest>(key, std::move(callback));
    request->SetWriteToDisk(true);
    if (cached) request->SetHash(GetValue(cached->GetValues(), JsonFile::HashKey, ""));
    request->Send();
    return cached;
}

// Gives a path without checking the signature of the file behind it. `CachedJsonFileForKey` is the
// lookup that verifies.
std::string DataServerClient::GetLocalFilePath(const std::string& key) {
    if (key.empty()) return {};
    const std::string cached = GetCache().GetFilePath(key);
    return FileSystem::FileExists(cached) ? cached : GetResourcesFilePath(key);
}

std::string DataServerClient::GetCacheFilePath(const DataServerClientCache* cache, const std::string& key) {
    return cache ? cache->GetFilePath(key) : "";
}

std::string DataServerClient::GetDebugFilePath(const std::string& key) {
    return key.empty() ? "" : Paths::ChangeExtension(GetCache().GetFilePath(key), ".debug.json");
}

std::string DataServerClient::GetCachePath() {
    return Paths::Combine(DataFolders::GetPersistent(), "DataServerClient");
}

DataServerClientCache& DataServerClient::GetCache() {
    // `GetLocale()` runs before the cache is constructed, so the locale is created first and
    // destroyed last. The cache can therefore count on it for its whole life.
    static DataServerClientCache cache(GetCachePath(), GetLocale());
    return cache;
}

void DataServerClient::DeleteFromCache(const std::string& key) { GetCache().Delete(key); }

// The signature covers the bytes before the NUL. For a document `{}` signed with the bytes `ABC`,
// the payload is `{}`, NUL, `QUJD`. No NUL, or a second one, gives a piece count other than two
// and is refused before either event is raised; bad Base64 or a missing key raises
// `RsaVerificationFailed`.
bool DataServerClient::VerifyData(const std::string& payload) {
    const std::vector<std::string> pieces = Strings::Split(payload, '\0');
    if (pieces.size() != 2) return false;
    const std::optional<std::string> signature = Encoding::TryFromBase64(pieces[1]);
    const bool isValid = signature && GetVerifier() &&
                         GetVerifier()->Verify(DigestKind::Sha256, Encoding::ToAscii(pieces[0]), *signature);
    (isValid ? RsaVerificationSucceeded : RsaVerificationFailed)();
    return isValid;
}

DataServerClientLocale& DataServerClient::GetLocale() {
    static DataServerClientLocale locale;
    return locale;
}

// The answer depends on the country alone; the key plays no part. An unknown country counts as
// covered, so the stricter rule holds until a response names one.
bool DataServerClient::IsGdprComplianceRequired(const std::string&) {
    const std::string country = GetClientCountryCode();
    return DataServerClientLocale::IsUnknownCountryCode(country) ||
           DataServerClientLocale::IsGDPRComplianceRequired(country);
}

// Can be called again: the configuration is loaded once, while the parameters and the callback
// mode are replaced.
void DataServerClient::Initialize(const ConfigurationsSettings& settings, DataServerCallbackMode callbackMode) {
    if (!m_Configuration) {
        m_Configuration = DynamicConfiguration::Create<DataServerClientConfiguration>();
        m_Configuration->Load();
    }

    const std::string version = AppInfo::GetVersion();
    m_Parameters = {{ParameterKeys::VersionKey, version},
                    {"b", settings.GetBrandName()},
                    {"a", settings.GetAppName()},
                    {"p", "GooglePlay" + UniqueProjectIdentifier::GetGlobalIdentifier()}};
    KeltoInternetReachability::Instance()->ReachabilityChanged.AddOnce(this, &DataServerClient::OnReachabilityChanged);

    if (!version.empty()) {
        // Documents cached under another app version are dropped here. The deletion comes before
        // the new version is stored, so if the app stops in between, the next start still sees the
        // old version and deletes again. An empty version leaves both the cache and the preference
        // alone.
        if (Preferences::GetString(CacheVersionPreference) != version) GetCache().Delete();
        Preferences::SetString(CacheVersionPreference, version);
        Preferences::Save();
    }

    // The flag and the mode are set before the event is raised, so that a request queued by one of
    // its handlers is scheduled and treated by the right mode.
    m_IsInitialized = true;
    m_CallbackMode = callbackMode;
    OnDataServerInitialized();
}

// One entry is kept per key, and the first request stays in place. In `Additive` mode its answer
// also goes to the handlers of the later one, which is not completed itself. In `Single` mode the
// later one completes at once with `Duplicate`.
void DataServerClient::QueueRequest(const std::shared_ptr<DataServerRequest>& request) {
    RequireArgument(request, "request");
    const auto [queued, isNew] = m_Requests.try_emplace(request->GetKey(), request);
    if (!isNew && m_CallbackMode == DataServerCallbackMode::Additive) {
        // Loops over a copy of the handlers, because the queued request may be this same object
        // and would otherwise grow its list during the loop.
        for (const auto& handler : std::vector(request->RequestCallback.GetHandlers()))
            queued->second->RequestCallback.Add(handler);
    } else if (!isNew) {
        request->SetError(DataServerRequestError::Duplicate,
                          "DataServerClient: Duplicate Request Already in Queue: " + request->GetKey());
        request->RequestComplete();
    }
    ScheduleDispatch();
}

void DataServerClient::Add(std::shared_ptr<IParameterProvider> provider) {
    RequireArgument(provider, "provider");
    // Compared by pointer, so adding the same provider twice does not send its parameter twice.
    if (std::ranges::count(m_ParameterProviders, provider) == 0) m_ParameterProviders.push_back(std::move(provider));
}

void DataServerClient::Remove(const std::shared_ptr<IParameterProvider>& provider) {
    RequireArgument(provider, "provider");
    std::erase(m_ParameterProviders, provider);
}

void DataServerClient::EachFrame() {
    // Counted from the latest exchange: one sent at 30 s times out after 40 s.
    // `HandleSendingError` sets the waiting count to zero, so the timeout is reported once and not
    // on every frame.
    if (m_WaitingForRequests > 0 && Time::Now() > m_TimeoutTime)
        HandleSendingError(DataServerRequestError::Unknown,
                           "DataServerClient: Request timeout:" + Strings::ToText(RequestTimeout));

    if (m_DispatchTime && Time::Now() >= *m_DispatchTime) {
        // Cleared before the dispatch, then set again if unsent requests remain, for example keys
        // beyond the limit or requests waiting for the A/B groups. With 450 keys queued, 200, 200
        // and 50 go out about a second apart.
        m_DispatchTime.reset();
        DispatchQueuedRequests();
        ScheduleDispatch();
    }
}

void DataServerClient::WhenDestroyed() {
    SingletonComponent::WhenDestroyed();
    m_Requests.clear();
    GetVerifier().reset();
    // The event is static and would otherwise keep its handlers after this instance is gone.
    OnDataServerInitialized.Clear();
}

bool DataServerClient::HasUnsentRequests() const {
    return std::ranges::any_of(m_Requests, [](const auto& entry) { return !entry.second->IsSent(); });
}

void DataServerClient::ScheduleDispatch() {
    // Each call moves the time on, which is what gathers keys into one request: with requests
    // queued at 10.0 s and 10.6 s, both go out at 11.6 s.
    if (m_IsInitialized && HasUnsentRequests()) m_DispatchTime = Time::Now() + DispatchDelay;
}

void DataServerClient::DispatchQueuedRequests() {
    // Requests can have been queued before offline mode was switched on.
    if (s_IsOffline || !s_ABTestingInitialized || !HasUnsentRequests()) return;
    if (!m_IsInternetReachable) {
        // Once forgotten here, an exchange that still completes is ignored by `OnResponse`. Its
        // requests are failed on the next line, along with those not yet sent.
        m_Exchanges.clear();
        return HandleSendingError(DataServerRequestError::NoInternet, NoInternetMessage);
    }
    // Set while `ParseData` works through an answer, so nothing new is sent from inside it. The
    // requests stay unsent for a later dispatch.
    if (m_IsProcessingQueue) return;

    DropCanceledRequests();
    std::vector<std::string> keys;
    for (const auto& [key, request] : m_Requests) {
        // Keys over the limit are passed over without being marked as sent, which is how the next
        // dispatch finds them.
        if (request->IsSent() || keys.size() == MaxKeysPerRequest) continue;
        // A key `shop` whose cached copy has the hash `a1b2` is asked for as `shop:a1b2`, which
        // lets the server reply that nothing has changed.
        keys.push_back(request->GetHash().empty() ? key : key + ":" + request->GetHash());
        request->SetSent(true);
    }
    RequestDataForKeys(keys);
}

void DataServerClient::DropCanceledRequests() {
    // `erase` returns the entry that follows, so the iterator is advanced in one branch or the
    // other and never twice.
    for (auto entry = m_Requests.begin(); entry != m_Requests.end();)
        entry = entry->second->IsCanceled() ? m_Requests.erase(entry) : std::next(entry);
}

// For the keys `a` and `b:1f`, the value of `s` is `["a","b:1f"]` without spaces, then escaped.
// The dispatch that leads here is possible only after `Initialize`, so `m_Configuration` is set.
std::string DataServerClient::BuildUrl(const std::vector<std::string>& keys, const std::string& requestId) const {
    std::vector<std::string> pieces;
    const auto add = [&](const std::string& name, const std::string& value) { pieces.push_back(name + "=" + value); };

    for (const auto& [name, value] : m_Parameters)
        add(name, Uri::EscapeDataString(value));
    add(ParameterKeys::QueryParameterKey,
        Uri::EscapeDataString(Strings::Replace(KeltoJson::JSONEncode(keys), " ", "")));
    if (!requestId.empty()) add(ParameterKeys::RequestIDKey, requestId);
    // Works on a copy, so a provider may register or remove one while it is being asked. One
    // without a key or a value adds nothing. The value is joined as it comes, so a provider has to
    // return it ready for a URL.
    for (const auto& provider : std::vector(m_ParameterProviders)) {
        const std::optional<std::string> value = provider->GetKey().empty() ? std::nullopt : provider->GetValue();
        if (value) add(provider->GetKey(), *value);
    }
    return m_Configuration->GetUrl() + QueryKey + "?" + Strings::Join(pieces, "&");
}

void DataServerClient::RequestDataForKeys(const std::vector<std::string>& keys, const std::string& requestId) {
    if (keys.empty()) return Vevazez::Log(ClientTag, "RequestDataForKeys: Keys list is null or empty");
    const std::string url = BuildUrl(keys, requestId);
    Vevazez::Log(ClientTag, "DataServerClient making request using url: " + KeltoUserData::HidePrivateIdIn(url));

    ++m_WaitingForRequests;
    m_TimeoutTime = Time::Now() + RequestTimeout;
    // Listed before `Send`, because `OnResponse` drops any exchange it does not find in the list.
    // The list also keeps the exchange alive while it is under way.
    const auto exchange = m_Exchanges.emplace_back(HttpRequest::Get(url));
    exchange->SetMaximumSize(LargestAnswer);
    exchange->Completed.Add(this, &DataServerClient::OnResponse);
    exchange->Send();
}

void DataServerClient::OnResponse(HttpRequest& response) {
    // Takes the exchange off the list. One that was already dropped for lack of a connection is
    // ignored.
    if (std::erase(m_Exchanges, response.shared_from_this()) == 0) return;
    // A timeout has already set the count to zero, yet the late response is still read; the lower
    // bound keeps the count from going negative then.
    m_WaitingForRequests = std::max(0, m_WaitingForRequests - 1);
    if (response.GetResult() != HttpResult::Success) {
        return HandleSendingError(DataServerRequestError::ServerError,
                                  "DataServerClient: Received error response from Data Server: " + response.GetError());
    }
    try {
        // An exception, including one from a request's handler, ends the reading of this answer.
        // Requests not reached by then stay queued.
        ParseData(response.GetBody());
    } catch (const std::exception& error) {
        Vevazez::LogErrorFormat(
            ClientTag, "Exception encountered whilst parsing DataServerClient Parsing\nException: {0}", error.what());
    }
}

// Fails every request in the queue, not just those of one exchange. They stay queued afterwards,
// except for canceled ones.
void DataServerClient::HandleSendingError(DataServerRequestError type, const std::string& message) {
    Vevazez::Log(ClientTag, message);
    m_WaitingForRequests = 0;
    // A copy is needed because a handler may queue another request and so change `m_Requests`
    // during the loop.
    for (const auto& [key, request] : std::vector(m_Requests.values_container())) {
        request->Reset();
        request->SetError(type, message);
        request->RequestComplete();
    }
    DropCanceledRequests();
}

void DataServerClient::OnReachabilityChanged(bool isReachable) {
    m_IsInternetReachable = isReachable;
    // Sends at once, without the usual delay. Losing the connection only sets the flag; the
    // requests fail at the next dispatch or by timeout.
    if (isReachable) DispatchQueuedRequests();
}

// The response repeats the keys it answers and holds each document under its key, as in
// `{"query":{"s":["shop"]},"shop":"..."}`. Keys that are not queued are skipped, and queued
// requests that are not listed keep waiting.
void DataServerClient::ParseData(const std::string& text) {
    const ScopedFlag processing(m_IsProcessingQueue);
    const JsonValue decoded = KeltoJson::JSONDecode(text);
    const Hashtable* response = decoded.AsTable();
    if (!response)
        return HandleSendingError(DataServerRequestError::ServerError,
                                  "DataServerClient: Invalid data received from server");

    // Comes before the documents, since `IsGdprComplianceRequired` below judges by the country
    // that this response may just have named.
    ReadLocale(*response);
    for (const JsonValue& listed :
         GetValue<ArrayList>(GetValue<Hashtable>(*response, QueryKey), ParameterKeys::QueryParameterKey)) {
        const std::string* key = listed.AsText();
        if (!key || !m_Requests.contains(*key)) continue;
        const std::shared_ptr<DataServerRequest> request = m_Requests.at(*key);
        ReadAnswer(*request, FindValue(*response, *key));
        if (request->DidError())
            Vevazez::LogFormat(ClientTag, "No document for {0}: {1}", *key, request->GetErrorMessage());
        request->SetGdprComplianceRequired(IsGdprComplianceRequired(*key));
        // Removed before it completes, so that a handler can ask for the same key again without
        // meeting its own request as a duplicate. The local pointer keeps the request alive
        // meanwhile.
        m_Requests.erase(*key);
        request->RequestComplete();
    }
}

// `IPLocationInfo` takes precedence; where it is present, `ClientCountryCode` is not consulted.
// Without a country the known locale stays as it is, region included. A response with only a
// country clears the region, so that the old one is not paired with it.
void DataServerClient::ReadLocale(const Hashtable& response) {
    const Hashtable* location = FindTable(response, "IPLocationInfo");
    const std::string country =
        location ? GetValue(*location, "country_iso_code", "") : GetValue(response, "ClientCountryCode", "");
    if (country.empty()) return;
    GetLocale().SetCountryCode(country);
    GetLocale().SetRegionCode(location ? GetValue(*location, "subdivision_1_name", "") : "");
    LocaleUpdated(GetLocale());
}

// A table in place of text carries the server's error message; any other value that is not text
// counts as invalid.
void DataServerClient::ReadAnswer(DataServerRequest& request, const JsonValue* answer) {
    const std::string& key = request.GetKey();
    if (answer && answer->AsTable()) {
        const std::string error = GetValue(*answer->AsTable(), "error", "");
        if (!error.empty()) request.SetError(DataServerRequestError::Invalid, error);
        return;
    }
    if (!answer || !answer->AsText())
        return request.SetError(DataServerRequestError::Invalid,
                                "DataServerClient: Invalid data received for Key: " + key);

    // This marker means the hash sent along still matches, so the document is taken from the cache
    // instead of the response.
    const bool isUnchanged = *answer->AsText() == ":hash:same";
    const std::string payload = isUnchanged ? GetCache().Read(key) : *answer->AsText();
    const bool hasNoCopy = isUnchanged && payload.empty();
    if (!hasNoCopy && !VerifyData(payload))
        return request.SetError(DataServerRequestError::VerificationError,
                                "DataServerClient: Could not verify data for Key: " + key);

    // Reached only after the checks above, so a payload with a bad signature is not stored. It is
    // written with its signature, which `ReadVerifiedCopy` needs to check it again later. An
    // unchanged document came from the cache and needs no write.
    if (!isUnchanged && request.GetWriteToDisk()) GetCache().Write(key, payload);
    request.SetData(payload);
    request.SetError(DataServerRequestError::Ok, {});
}

}
