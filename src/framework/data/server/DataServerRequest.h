#pragma once

#include "framework/data/json/JsonFile.h"

namespace Kelto {

class DataServerRequest;
using DataServerRequestCallback = Callback<void(DataServerRequest&)>;

enum class DataServerRequestError { Unknown = -1, Ok, NoInternet, Duplicate, Invalid, ServerError, VerificationError };

/// One caller's request for one key. After a failure to send it stays queued, so its callback may run again.
class DataServerRequest : public std::enable_shared_from_this<DataServerRequest> {
public:
    explicit DataServerRequest(std::string key = {}, DataServerRequestCallback callback = {});

    Event<DataServerRequest&> RequestCallback;

    /// Queues it with the client. It must be held by a `shared_ptr`.
    void Send();
    void Cancel() { m_IsCanceled = true; }
    void Reset();
    void SetError(DataServerRequestError type, std::string message);
    /// Parses a good answer and calls back; with nobody to call, it cancels itself.
    void RequestComplete();

    const std::string& GetKey() const { return m_Key; }
    void SetKey(std::string key) { m_Key = std::move(key); }
    /// The hash of the cached copy, so that the server can answer that it is still current.
    const std::string& GetHash() const { return m_Hash; }
    void SetHash(std::string hash) { m_Hash = std::move(hash); }
    /// The answer: a verified payload, or in offline mode the built-in document.
    const std::string& GetData() const { return m_Data; }
    void SetData(std::string data) { m_Data = std::move(data); }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    bool IsSent() const { return m_IsSent; }
    void SetSent(bool isSent) { m_IsSent = isSent; }
    bool IsGdprComplianceRequired() const { return m_IsGdprComplianceRequired; }
    void SetGdprComplianceRequired(bool isRequired) { m_IsGdprComplianceRequired = isRequired; }
    bool GetWriteToDisk() const { return m_WriteToDisk; }
    void SetWriteToDisk(bool writeToDisk) { m_WriteToDisk = writeToDisk; }

    bool IsCanceled() const { return m_IsCanceled; }
    bool DidError() const { return m_ErrorType != DataServerRequestError::Ok; }
    DataServerRequestError GetErrorType() const { return m_ErrorType; }
    const std::string& GetErrorMessage() const { return m_ErrorMessage; }
    const JsonFile& GetProcessedJsonFile() const { return m_JsonFile; }

private:
    JsonFile m_JsonFile;
    std::string m_Key;
    std::string m_Hash;
    std::string m_Data;
    std::string m_Name;
    std::string m_ErrorMessage;
    DataServerRequestError m_ErrorType = DataServerRequestError::Ok;
    bool m_IsSent = false;
    bool m_IsCanceled = false;
    bool m_IsGdprComplianceRequired = true;
    bool m_WriteToDisk = false;
};

}
