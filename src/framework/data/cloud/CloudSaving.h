#pragma once

#include "framework/data/cloud/CloudMirror.h"
#include "framework/data/cloud/CloudOutbox.h"
#include "framework/data/cloud/CloudSavingLogger.h"
#include "framework/data/cloud/RequestRetry.h"
#include "framework/data/saving/ICloudSaving.h"

namespace Kelto {
class DynamicConfiguration;
}

namespace Kelto::Saving {

class CloudConfiguration;
struct CloudRequestError;

/// Keeps the declared save keys in step with the account server. It validates the user, reads the server's values
/// once for each install unless a local change came first, and from then on sends changes in batches.
class CloudSaving : public Tracked, public ICloudSaving {
public:
    static constexpr const char* SaveKeysPath = "CloudSaving/CloudSaveKeys";

    // Flags in the save manager.
    /// Lets a device without a public id ask for one. Nothing here sets it.
    static constexpr const char* CloudSavingActiveKey = "com.kelto.saving.cloud.CloudSavingActive";
    /// After a server error: the next read keeps the local values.
    static constexpr const char* SendLocalDataKey = "SendLocalCloudDataOnLaunch";
    static constexpr const char* ReadHasOccurredKey = "CloudSaveReadHasOccurred";
    /// Local data is to be pushed after the next validation.
    static constexpr const char* ForceSyncKey = "CloudSavingForceSyncRequested";

    CloudSaving();

    void Initialize(const Callback<>& onInitialized, const Callback<>& initializationFailed);

    void AddReadComplete(Callback<> handler) override;
    void RemoveReadComplete(const Callback<>& handler) override { m_ReadComplete.Remove(handler); }

    void Save(const std::string& key, int value, bool isEncrypted) override;
    void Save(const std::string& key, float value, bool isEncrypted) override;
    void Save(const std::string& key, const std::string& value, bool isEncrypted) override;

    void ValidateUser(Callback<void(bool)> onComplete) override;
    /// Fails at once when validation may not start, which includes a user who is validated already.
    void ValidateUser(Callback<> validateSuccess, Callback<> validateFailure);

    /// Queues local values whether or not they changed: those that the server holds, those that exist here, or all.
    void ForceSyncLocalData(bool sendExistingLocalData, bool sendExistingRemoteData);

    bool IsReadComplete() const;
    bool IsReading() const { return m_IsReading; }
    bool IsUserValidated() const { return m_IsUserValidated; }
    int GetCurrentBatchCount() const { return m_Outbox.GetBatchCount(); }

private:
    void OnConfigurationReceived(DynamicConfiguration&);
    void OnReachabilityChanged(bool isReachable);
    void OnBatchTime(ITimer& timer);

    void AddUpdateRequest(const std::string& tableName, KeyValue entry, JsonValue value, bool maySendAtOnce = true);
    void ForceUpdateRequest(const std::string& tableName, const std::string& key);
    void MarkForForcedSync(const TableKey* answer, bool onlyWithLocalValue);
    void SendChangedValues();
    void UpdateSuccess(const CloudOutbox::Record& record, const TableKey& answer);
    void UpdateError(const CloudOutbox::Record& record, const CloudRequestError& error);

    void Validate() { ValidateUser(nullptr, nullptr); }
    bool MayValidate() const;
    void ValidateSuccess(const std::string& publicId);
    void ValidateError(const CloudRequestError& error);
    void AnswerValidationCallers(bool isValidated);

    void ReadCloudData();
    void ReadSuccess(const TableKey& answer, bool keepsLocalValues);
    void ReadError(const CloudRequestError& error);
    void ResolveTypes(TableKey& answer);
    void StoreServerValues(const TableKey& answer);
    void QueueDifferingLocalValues(const TableKey& answer);

    void NoteServerError(const CloudRequestError& error, const std::string& location);

    bool m_IsInitialized = false;
    bool m_IsConfigurationReceived = false;
    std::shared_ptr<CloudConfiguration> m_Configuration;
    CloudMirror m_Mirror;
    CloudOutbox m_Outbox;
    AutoTimer m_BatchTimer;
    CloudSavingLogger m_Logger;
    bool m_IsInternetReachable = false;

    bool m_IsValidating = false;
    bool m_IsUserValidated = false;
    /// The server has no public id for this user, which ends cloud saving for this run.
    bool m_IsUserUnknown = false;
    bool m_ValidateOnInternetReturn = false;
    RequestRetry m_ValidationRetry;
    Event<> m_OnValidateSuccess;
    Event<> m_OnValidateFailure;

    bool m_IsReading = false;
    bool m_SendLocalDataOnLaunch = false;
    bool m_ReadOnInternetReturn = false;
    RequestRetry m_ReadRetry;
    Event<> m_ReadComplete;
};

}
