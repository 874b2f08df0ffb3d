/*
 * Keeps the local saves and the account server's copy in step. A local save is compared with the
 * mirror and, if it differs, waits in the outbox until a timer, a full batch or the return of the
 * internet sends it. Changes are held back until the user is validated, which needs the
 * configuration first. Validation is followed by a read of the server's values if none has
 * occurred yet, or by a forced sync if one is due. Saved flags carry unfinished work over to the
 * next run: unsent keys, a due sync, and whether local values should win.
 */
#include "framework/data/cloud/CloudSaving.h"

#include "engine/crypto/Encoding.h"
#include "engine/resources/Resources.h"
#include "framework/data/cloud/CloudConfiguration.h"
#include "framework/data/cloud/CloudKeys.h"
#include "framework/data/cloud/CloudRequest.h"
#include "framework/data/cloud/CloudTelemetry.h"
#include "framework/data/cloud/CloudUserData.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/foundation/network/KeltoInternetReachability.h"

namespace Kelto::Saving {

namespace {

constexpr const char* CloudTag = CloudSavingLogger::VevazezTag;
// An error made from this text alone has the default result ConnectionError, so Classify treats it
// as a lost connection.
constexpr const char* UnreachableMessage = "Unreachable Internet";

enum class Failure { Connection, Refused, TooLarge, Server, Other };

// Sorts errors by what the handlers do next. For answers with a status, 503 gives Server, 413
// gives TooLarge and 404 gives Refused. A processing error without a status has 0 and so counts as
// Refused too.
Failure Classify(const CloudRequestError& error) {
    if (error.Result == HttpResult::ConnectionError) return Failure::Connection;
    if (error.Result != HttpResult::ProtocolError && error.Result != HttpResult::DataProcessingError)
        return Failure::Other;
    const std::int64_t status = error.ResponseCode;
    if (status >= 500) return status < 600 ? Failure::Server : Failure::Other;
    return status == 413 || status == 414 || status == 431 ? Failure::TooLarge : Failure::Refused;
}

std::string ResultName(HttpResult result) {
    constexpr const char* Names[] = {"InProgress", "Success", "ConnectionError", "ProtocolError",
                                     "DataProcessingError"};
    return Names[static_cast<int>(result)];
}

void LogHttpErrorEvent(const CloudRequestError& error, const std::string& location) {
    CloudTelemetry::EventLogged("CloudSavingHttpError",
                                {{"http_error_code", std::to_string(error.ResponseCode)}, {"location", location}});
}

bool LoadFlag(const std::string& key) { return SaveManager::Instance()->Load(key, false); }
void SaveFlag(const std::string& key, bool value) { SaveManager::Instance()->Save(key, value); }
const std::string& PublicId() { return CloudUserData::Instance()->GetPublicId(); }
const std::string& PrivateId() { return KeltoUserData::Instance()->GetPrivateId(); }

// Writes a server value with the save that fits its type. A text that does not convert is not
// stored: an Int with "12" saves 12, with "abc" nothing. An unknown type also saves nothing.
void SaveLocally(const KeyValue& entry) {
    const auto saves = SaveManager::Instance();
    if (entry.IsEncrypted) saves->AddEncryptedKey(entry.KeyName);
    if (entry.Type == KeyValueType::String) {
        saves->Save(entry.KeyName, entry.Value.ToString());
    } else if (const auto whole = ConvertValue<int>(entry.Value); whole && entry.Type == KeyValueType::Int) {
        saves->Save(entry.KeyName, *whole);
    } else if (const auto real = ConvertValue<float>(entry.Value); real && entry.Type == KeyValueType::Float) {
        saves->Save(entry.KeyName, *real);
    }
}

}

CloudSaving::CloudSaving()
    : m_ValidationRetry({this, &CloudSaving::Validate}), m_ReadRetry({this, &CloudSaving::ReadCloudData}) {}

void CloudSaving::Initialize(const Callback<>& onInitialized, const Callback<>& initializationFailed) {
    if (m_IsInitialized) return onInitialized();

    // Checked before anything is changed, so that a failed start can be tried again.
    const auto keys = Resources::Load<CloudKeys>(SaveKeysPath);
    if (!keys) {
        Vevazez::LogErrorFormat(CloudTag, "Unable to locate the CloudKeys which should be in the resources folder: {0}",
                                SaveKeysPath);
        return initializationFailed();
    }
    const auto reachability = KeltoInternetReachability::Instance();
    m_IsInternetReachable = reachability->IsInternetReachable();
    reachability->ReachabilityChanged.Add(this, &CloudSaving::OnReachabilityChanged);
    m_SendLocalDataOnLaunch = LoadFlag(SendLocalDataKey);

    m_Configuration = DynamicConfiguration::Create<CloudConfiguration>();
    m_Configuration->ServerResponseReceived.Add(this, &CloudSaving::OnConfigurationReceived);
    m_Configuration->Load();
    CloudUserData::PrewarmInstance();
    KeltoUserData::PrewarmInstance();
    Validate();

    for (const ICloudKey& key : keys->GetICloudKeys())
        SaveManager::Instance()->AddCloudKey(key.KeyName, key.IsEncrypted);
    m_Mirror.Fill(keys->GetKeys());
    // Goes over a copy, because queueing a key saves its flag, and a save can add entries to the
    // mirror. A key that an earlier run left unsent is queued again with its present local value.
    for (const TableKey& table : std::vector(m_Mirror.GetTables())) {
        for (const KeyValue& entry : table.SaveKeys) {
            if (CloudOutbox::WasLeftUnsent(entry.KeyName)) ForceUpdateRequest(table.TableName, entry.KeyName);
        }
    }

    m_BatchTimer.SetDuration(m_Configuration->GetBatchTime());
    m_BatchTimer.Completed.Add(this, &CloudSaving::OnBatchTime);
    m_BatchTimer.Start();
    m_IsInitialized = true;
    onInitialized();
}

// Also true when no read took place but none is wanted any more, as for a new user, since
// ValidateSuccess and AddUpdateRequest set the same flag. It is saved, so it holds for later runs.
bool CloudSaving::IsReadComplete() const { return LoadFlag(ReadHasOccurredKey); }

void CloudSaving::AddReadComplete(Callback<> handler) {
    if (IsReadComplete())
        handler();
    else
        m_ReadComplete.Add(std::move(handler));
}

void CloudSaving::OnConfigurationReceived(DynamicConfiguration&) {
    m_Configuration->ServerResponseReceived.Remove(this, &CloudSaving::OnConfigurationReceived);
    m_IsConfigurationReceived = true;
    m_Logger.DisplayLogs = m_Configuration->GetDebugLogging();
    // MayValidate refuses until the flag above is set, so this is the first attempt that can get
    // through.
    Validate();
}

void CloudSaving::OnReachabilityChanged(bool isReachable) {
    m_IsInternetReachable = isReachable;
    if (!isReachable) return;
    // If both flags are set, only validation runs, and the read keeps its flag for the next
    // return.
    if (std::exchange(m_ValidateOnInternetReturn, false))
        Validate();
    else if (std::exchange(m_ReadOnInternetReturn, false))
        ReadCloudData();
    else
        SendChangedValues();
}

void CloudSaving::OnBatchTime(ITimer& timer) {
    timer.Start();
    SendChangedValues();
}

void CloudSaving::NoteServerError(const CloudRequestError& error, const std::string& location) {
    // Makes the next read favour local values over the server's, in this run through the member or
    // in a later one through the saved flag.
    m_SendLocalDataOnLaunch = true;
    SaveFlag(SendLocalDataKey, true);
    LogHttpErrorEvent(error, location);
}

// Noticing and sending changes

void CloudSaving::Save(const std::string& key, int value, bool isEncrypted) {
    // The text has the same form as the mirror's, so that saving an unchanged 12 meets "12" there
    // and queues nothing.
    Save(key, fmt::to_string(value), isEncrypted);
}

void CloudSaving::Save(const std::string& key, float value, bool isEncrypted) {
    Save(key, fmt::to_string(value), isEncrypted);
}

// Handles the key in the first table that holds it or has a pattern for it. Adopting adds to a
// table's keys but not to the list of tables, so the loop's reference stays valid.
void CloudSaving::Save(const std::string& key, const std::string& value, bool) {
    for (const TableKey& table : m_Mirror.GetTables()) {
        if (KeyValue* entry = m_Mirror.Find(table.TableName, key)) {
            // Going back to the mirrored value cancels a waiting change: with 5 in the mirror,
            // saving 6 and then 5 sends nothing, if no batch went out in between. After a refusal
            // the server lacks the mirrored value, so an equal value must still be sent.
            if (!entry->IsDifferent(value) && !m_Outbox.WasRefused(key)) return m_Outbox.Withdraw(table.TableName, key);
            entry->Undeclared = false;
            return AddUpdateRequest(table.TableName, *entry, value);
        }
        // The sent flags are saves too. If a broad pattern adopted one, queueing it would save a
        // flag for that flag, and so on without end.
        if (key.ends_with(CloudOutbox::IsSentKeySuffix)) continue;
        if (const KeyValue* adopted = m_Mirror.Adopt(table.TableName, key, value))
            return AddUpdateRequest(table.TableName, *adopted, value);
    }
}

// Takes the entry by value because queueing saves a flag, which can move the mirror's entries
// while this method still needs the data. The key must be in the mirror.
void CloudSaving::AddUpdateRequest(const std::string& tableName, KeyValue entry, JsonValue value, bool maySendAtOnce) {
    if (!entry.CanBeUploaded) {
        m_Mirror.Find(tableName, entry.KeyName)->ForceSend = false;
        return;
    }
    if (KeyValue* pending = m_Outbox.FindPending(tableName, entry.KeyName)) {
        pending->Value = std::move(value);
        return;
    }

    const JsonValue previous = std::exchange(entry.Value, std::move(value));
    m_Outbox.Queue(tableName, entry);
    // With a limit of 10, the tenth queued key sends the batch at once. UpdateError switches this
    // off, or a refused record could be sent again straight away.
    if (maySendAtOnce && m_Outbox.GetBatchCount() >= m_Configuration->GetBatchLimit()) SendChangedValues();
    Vevazez::LogFormat(
        CloudTag,
        "-CloudSaving- Key is different, marking for upload. Key: {0} from value: {1} to value: {2} force send: {3}",
        entry.KeyName, previous.IsNull() ? "null" : previous.ToString(), entry.Value.ToString(), entry.ForceSend);

    // For such a key the local change takes the place of the first read: the read is marked as
    // done, so that ValidateSuccess skips it and runs the forced sync.
    if (!m_IsUserValidated && entry.CancelRead && !IsReadComplete()) {
        Vevazez::Log(CloudTag,
                     "-CloudSaving- A request has been made and a read will no longer occur. A force sync of data has "
                     "been requested. A force sync will not occur if the user is new.");
        SaveFlag(ReadHasOccurredKey, true);
        SaveFlag(ForceSyncKey, true);
    }
}

void CloudSaving::ForceUpdateRequest(const std::string& tableName, const std::string& key) {
    // The key must be in the mirror. If a change is already waiting, it stays as it is, since its
    // value is newer than the mirror's.
    KeyValue& entry = *m_Mirror.Find(tableName, key);
    if (entry.IsWildcard) return;
    entry.ForceSend = true;
    if (!m_Outbox.FindPending(tableName, key)) AddUpdateRequest(tableName, entry, entry.Value);
}

void CloudSaving::ForceSyncLocalData(bool sendExistingLocalData, bool sendExistingRemoteData) {
    Vevazez::LogFormat(CloudTag,
                       "-CloudSaving- Forcing a sync of local data to the cloud. sendExistingLocalData: {0} "
                       "sendExistingRemoteData: {1}",
                       sendExistingLocalData, sendExistingRemoteData);
    // Both ways send local values and differ in the choice of keys. Here they are marked at once;
    // otherwise each table is read first, and the keys that the server returns are marked.
    if (!sendExistingRemoteData) return MarkForForcedSync(nullptr, sendExistingLocalData);

    const auto onAnswer = [this](const TableKey& answer) { MarkForForcedSync(&answer, false); };
    const auto onError = [this, sendExistingLocalData](const CloudRequestError& error) {
        Vevazez::LogErrorFormat(
            CloudTag,
            "-CloudSaving- An error has occurred when reading data from table: {0} during the force sync "
            "process. Syncing all local data. Error: {1}",
            error.TableKeyUsed->TableName, error.ErrorMessage);
        MarkForForcedSync(nullptr, sendExistingLocalData);
    };
    for (const TableKey& table : m_Mirror.GetTables())
        CloudRequest::Read(m_Configuration->GetTargetUrl(), PublicId(), table, {this, onAnswer}, {this, onError});
}

void CloudSaving::MarkForForcedSync(const TableKey* answer, bool onlyWithLocalValue) {
    for (const TableKey& table : std::vector(m_Mirror.GetTables())) {
        for (const KeyValue& entry : table.SaveKeys) {
            // With an answer, its keys decide. Without one, every key counts unless
            // `onlyWithLocalValue` asks for a value on disk.
            if (answer ? answer->ContainsKey(entry.KeyName) : !onlyWithLocalValue || CloudMirror::HasLocalValue(entry))
                ForceUpdateRequest(table.TableName, entry.KeyName);
        }
    }
}

void CloudSaving::SendChangedValues() {
    if (!m_IsUserValidated) {
        // Comes back here once the user is validated, so the waiting changes need no further
        // trigger.
        if (m_Outbox.HasPending()) ValidateUser({this, &CloudSaving::SendChangedValues}, nullptr);
        return;
    }
    if (m_IsReading || !m_IsInternetReachable) {
        return Vevazez::LogFormat(
            CloudTag, "-CloudSaving- Attempted to send changed values but send was cancelled. Details: {0}{1}",
            m_IsReading ? "A read is in progress. " : "", m_IsInternetReachable ? "" : "Internet is unreachable.");
    }
    for (const CloudOutbox::Record& record : m_Outbox.TakePending()) {
        for (const KeyValue& entry : record->SaveKeys)
            m_Mirror.Find(record->TableName, entry.KeyName)->ForceSend = false;
        // The mirror takes the values before the server has confirmed them, so that later saves
        // are compared with what was sent. If the update is refused, the outbox remembers it.
        m_Mirror.CopyValues(*record);
        m_Logger.Log("Sending cloud save data to server. Data is: {0}", record->ToString());
        CloudRequest::Update(m_Configuration->GetTargetUrl(), PublicId(), PrivateId(),
                             m_Configuration->GetAccountTable(), *record,
                             {this, [this, record](const TableKey& answer) { UpdateSuccess(record, answer); }},
                             {this, [this, record](const CloudRequestError& error) { UpdateError(record, error); }});
    }
}

void CloudSaving::UpdateSuccess(const CloudOutbox::Record& record, const TableKey& answer) {
    const auto wasSent = [&](const KeyValue& entry) { return record->ContainsKey(entry.KeyName); };
    // A key that was not sent makes the answer doubtful, and the record then stays unconfirmed, to
    // be sent in the next run. An answer without keys passes.
    if (answer.TableName == record->TableName && std::ranges::all_of(answer.SaveKeys, wasSent))
        m_Outbox.Confirm(record);
    m_Logger.Log("Cloud save data successfully sent to server. Data sent was: {0}", answer.ToString());
}

void CloudSaving::UpdateError(const CloudOutbox::Record& record, const CloudRequestError& error) {
    // What is not queued again here stays unconfirmed, and goes out in the next run.
    const Failure failure = Classify(error);
    if (failure == Failure::Server) return NoteServerError(error, "update");
    if (failure == Failure::Other) return;
    if (failure == Failure::TooLarge) {
        Vevazez::LogError(CloudTag, "-CloudSaving- Update error. URI/Payload too long/large.");
        LogHttpErrorEvent(error, "update");
    }

    m_Outbox.Refuse(record);
    for (const KeyValue& entry : record->SaveKeys) {
        // A refused 5 must not replace a 6 that waits or has been sent since.
        const bool hasNewerValue = m_Outbox.FindPending(record->TableName, entry.KeyName) ||
                                   m_Mirror.Find(record->TableName, entry.KeyName)->Value != entry.Value;
        if (!hasNewerValue) AddUpdateRequest(record->TableName, entry, entry.Value, false);
    }
}

// Validating the user

void CloudSaving::ValidateUser(Callback<void(bool)> onComplete) {
    // Needed because MayValidate turns down a user who is already validated, and the caller would
    // be told false.
    if (m_IsUserValidated) return onComplete(true);
    ValidateUser({this, [onComplete] { onComplete(true); }}, {this, [onComplete] { onComplete(false); }});
}

void CloudSaving::ValidateUser(Callback<> validateSuccess, Callback<> validateFailure) {
    m_Logger.Log("Attempting to validate user...");
    m_ValidationRetry.Cancel();
    // Registered before the checks below, so that the ways out of this method can answer these
    // callers, now or later.
    m_OnValidateSuccess.AddOnce(validateSuccess);
    m_OnValidateFailure.AddOnce(validateFailure);
    if (m_IsValidating) return m_Logger.Log("Validate user in progress. Appending callbacks...");
    if (m_IsUserUnknown || !MayValidate()) return AnswerValidationCallers(false);

    m_IsValidating = true;
    CloudRequest::Validate(m_Configuration->GetTargetUrl(), PublicId(), PrivateId(), m_Configuration->GetAccountTable(),
                           m_Configuration->GetDistributeNewIDs(), {this, &CloudSaving::ValidateSuccess},
                           {this, &CloudSaving::ValidateError});
}

bool CloudSaving::MayValidate() const {
    bool allHold = true;
    std::string report = "Unable to validate user due to one of the following being false.";
    const auto require = [&](std::string_view condition, bool holds) {
        report += fmt::format("\n{}: {}", condition, Strings::ToText(holds));
        allHold &= holds;
    };

    require("User is not validated", !m_IsUserValidated);
    require("Configuration file has been received from the server", m_IsConfigurationReceived);
    require("Kelto user data has finished loading", !KeltoUserData::IsInstanceNull());
    require("Cloud user data has finished loading", !CloudUserData::IsInstanceNull());
    require("Validation is not in-progress", !m_IsValidating);
    require("Configuration instance is not null", m_Configuration != nullptr);
    if (m_Configuration) require("CloudSaving configuration is enabled", m_Configuration->IsEnabled());
    require("Private ID is not null/empty", !PrivateId().empty());
    if (PublicId().empty())
        require(CloudSavingActiveKey, LoadFlag(CloudSavingActiveKey));
    else
        report += "\nPublic ID is not null/empty: true";

    if (!allHold) m_Logger.Log("{0}", report);
    return allHold;
}

void CloudSaving::ValidateSuccess(const std::string& publicId) {
    // An answer that comes after the connection was lost is dropped, and validation is repeated
    // when the internet returns.
    if (!m_IsInternetReachable) return ValidateError({UnreachableMessage});
    m_IsValidating = false;
    if (publicId.empty()) {
        m_Logger.Log("Validate user success but empty string received from the server. This could indicate "
                     "CloudSaving.DistributeNewIDs is false in the configuration file and this device has no "
                     "pre-existing public ID.");
        m_IsUserUnknown = true;
        return AnswerValidationCallers(false);
    }

    m_Logger.Log("Validate user success");
    m_IsUserValidated = true;
    // Must be worked out before SavePublicId stores the new id.
    const bool isNew = publicId != PublicId();
    if (isNew) {
        // A new id has nothing on the server to read, so the read counts as done and the local
        // values go up instead.
        SaveFlag(ForceSyncKey, true);
        CloudUserData::Instance()->SavePublicId(publicId);
        SaveFlag(ReadHasOccurredKey, true);
    }
    Vevazez::LogFormat(CloudTag, "-CloudSaving- User ID is {0}: {1} Matching private ID is: {2}",
                       isNew ? "new" : "NOT new", publicId, KeltoUserData::Mask(PrivateId()));

    if (!IsReadComplete()) {
        ReadCloudData();
    } else if (LoadFlag(ForceSyncKey)) {
        CloudTelemetry::EventLogged("CloudSavingReadCancelled", {});
        SaveFlag(ForceSyncKey, false);
        // A new user (true, false) sends the keys with a local value. A known user (false, true)
        // asks the server first and sends the local values of the keys that it already holds.
        ForceSyncLocalData(isNew, !isNew);
    }
    // Comes last: if a read has just begun, a waiting SendChangedValues sees m_IsReading and holds
    // back its changes.
    AnswerValidationCallers(true);
}

void CloudSaving::ValidateError(const CloudRequestError& error) {
    m_IsValidating = false;
    m_Logger.Log("Validate user error occurred. Error message: {0}.\nHas result: {1}.\nHTTP error code: {2}.\nKelto "
                 "Internet is reachable: {3}",
                 error.ErrorMessage, ResultName(error.Result), error.ResponseCode, m_IsInternetReachable);

    const Failure failure = Classify(error);
    if (failure == Failure::TooLarge) {
        Vevazez::LogError(CloudTag, "-CloudSaving- Validation user error. URI/Payload too long/large.");
        LogHttpErrorEvent(error, "validation");
    }
    if (failure == Failure::Server) {
        NoteServerError(error, "validation");
        m_Logger.Log("Unable to re-attempt validate user due HTTP error 500 series. Attempt to validate will occur "
                     "again next app launch.");
    } else if (failure == Failure::Connection && !m_IsInternetReachable) {
        m_ValidateOnInternetReturn = true;
    } else if (failure != Failure::Other) {
        // While a retry is due, the callers stay registered and get their answer from it; once no
        // retry is left, they are told false.
        if (m_ValidationRetry.Schedule()) {
            return m_Logger.Log(failure == Failure::Connection
                                    ? "Re-attempting to validate user in {0} seconds..."
                                    : "Due to HTTP error 400 series re-attempting to validate user in {0} seconds...",
                                m_ValidationRetry.GetDelay());
        }
        m_Logger.Log("Unable to re-attempt validate user due to timeout. Attempt again next app launch.");
    }
    AnswerValidationCallers(false);
}

void CloudSaving::AnswerValidationCallers(bool isValidated) {
    // Both lists are emptied before any call, so that a callback can ask for validation again
    // without being answered twice.
    const Event<> success = std::exchange(m_OnValidateSuccess, {});
    const Event<> failure = std::exchange(m_OnValidateFailure, {});
    (isValidated ? success : failure)();
}

// Reading the server's values

void CloudSaving::ReadCloudData() {
    m_ReadRetry.Cancel();
    if (std::exchange(m_IsReading, true)) return;
    // The wish to keep local values is used up by this read, unless NoteServerError sets it again.
    const bool keepsLocalValues = std::exchange(m_SendLocalDataOnLaunch, false);
    if (keepsLocalValues) SaveFlag(SendLocalDataKey, false);

    const auto onAnswer = [this, keepsLocalValues](const TableKey& answer) { ReadSuccess(answer, keepsLocalValues); };
    for (const TableKey& table : m_Mirror.GetTables()) {
        Vevazez::Log(CloudTag, "-CloudSaving- Read being performed for table: " + table.TableName);
        // Asks without keys to get all that the table holds, so that keys known only to the server
        // can be adopted.
        CloudRequest::Read(m_Configuration->GetTargetUrl(), PublicId(), TableKey{table.TableName}, {this, onAnswer},
                           {this, &CloudSaving::ReadError});
    }
}

void CloudSaving::ReadSuccess(const TableKey& answer, bool keepsLocalValues) {
    if (!m_IsInternetReachable) return ReadError({UnreachableMessage});
    m_IsReading = false;
    SaveFlag(ReadHasOccurredKey, true);

    // After an earlier server error the server may lack changes made here, so its values must not
    // overwrite the local ones.
    if (keepsLocalValues) {
        Vevazez::Log(CloudTag,
                     "-CloudSaving- Read UseLocalData received a table key with values: " + answer.ToString());
        QueueDifferingLocalValues(answer);
    } else {
        TableKey typed = answer;
        // The order matters: resolving can adopt new keys, copying reaches only keys in the
        // mirror, and the saves that follow then find the mirror equal to what they write.
        ResolveTypes(typed);
        Vevazez::Log(CloudTag, "-CloudSaving- Read received a table key with values: " + typed.ToString());
        m_Mirror.CopyValues(typed);
        StoreServerValues(typed);
    }
    std::exchange(m_ReadComplete, {})();
}

void CloudSaving::ResolveTypes(TableKey& answer) {
    for (KeyValue& entry : answer.SaveKeys) {
        if (entry.Type != KeyValueType::Unknown) continue;
        const KeyValue* known = m_Mirror.Find(answer.TableName, entry.KeyName);
        if (!known) {
            known = m_Mirror.Adopt(answer.TableName, entry.KeyName, entry.Value);
            if (!known) continue;
            entry.IsEncrypted = known->IsEncrypted;
            entry.CancelRead = known->CancelRead;
        }
        // A text that is no Base64 keeps its unknown type, and so is not stored.
        if (known->Type == KeyValueType::String) {
            if (!Encoding::TryFromBase64(entry.Value.ToString())) continue;
            entry.Value = CloudRequest::DeserializeByteString(entry.Value.ToString());
        }
        entry.Type = known->Type;
    }
}

void CloudSaving::StoreServerValues(const TableKey& answer) {
    Vevazez::Log(CloudTag, "-CloudSaving- Saving cloud data to disk from table: " + answer.ToString());
    // Decide first and save afterwards, since a save can send what is pending.
    std::vector<KeyValue> values = answer.SaveKeys;
    std::erase_if(values, [&](const KeyValue& entry) {
        // With 7 waiting and 5 from the server, 5 is dropped and 7 is still sent. With 5 on both
        // sides, the waiting change is withdrawn as needless. The comparison comes first, since
        // Withdraw deletes what `pending` points to.
        const KeyValue* pending = m_Outbox.FindPending(answer.TableName, entry.KeyName);
        const bool localChangeWins = pending && pending->IsDifferent(entry.Value);
        if (!localChangeWins) m_Outbox.Withdraw(answer.TableName, entry.KeyName);
        return localChangeWins;
    });
    std::ranges::for_each(values, SaveLocally);
}

void CloudSaving::QueueDifferingLocalValues(const TableKey& answer) {
    for (const KeyValue& remote : answer.SaveKeys) {
        const KeyValue* local = m_Mirror.Find(answer.TableName, remote.KeyName);
        // A pending change is newer than the mirrored value.
        if (local && local->IsDifferent(remote.Value) && !m_Outbox.FindPending(answer.TableName, remote.KeyName))
            AddUpdateRequest(answer.TableName, *local, local->Value);
    }
}

void CloudSaving::ReadError(const CloudRequestError& error) {
    m_IsReading = false;
    const Failure failure = Classify(error);
    if (failure == Failure::Server) {
        NoteServerError(error, "read");
    } else if (failure == Failure::TooLarge) {
        Vevazez::LogErrorFormat(CloudTag, "-CloudSaving- Read error. URI/Payload too long/large. Error code: {0}",
                                error.ResponseCode);
        LogHttpErrorEvent(error, "read");
    } else if (failure == Failure::Connection && !m_IsInternetReachable) {
        m_ReadOnInternetReturn = true;
    } else if (failure != Failure::Other) {
        // Left for a refusal, or for a failed connection while the internet is reachable; a
        // request that was too large is not repeated.
        m_ReadRetry.Schedule();
    }
}

}
