#pragma once

#include "engine/net/HttpRequest.h"
#include "framework/data/cloud/TableKey.h"

namespace Kelto::Saving {

struct CloudRequestError {
    std::string ErrorMessage;
    HttpResult Result = HttpResult::ConnectionError;
    /// The HTTP status, or 0 for an error that has none.
    std::int64_t ResponseCode = 0;
    /// For "read" and "update": the table that the caller passed in.
    std::optional<TableKey> TableKeyUsed;
};

/// The account server's four operations. Each ends in exactly one of its two callbacks; none retries or times out.
class CloudRequest {
public:
    using TextCallback = Callback<void(const std::string&)>;
    using TableCallback = Callback<void(const TableKey&)>;
    using ErrorCallback = Callback<void(const CloudRequestError&)>;

    /// Completes with the public id; it is empty when the server does not know the user and may not assign one.
    static void Validate(const std::string& url, const std::string& userId, const std::string& privateId,
                         const std::string& accountTableName, bool canAssignNewId, TextCallback completed,
                         ErrorCallback error);
    static void DoesIdExist(const std::string& url, const std::string& userId, const std::string& tableName,
                            Callback<void(bool)> completed, ErrorCallback error);
    static void DoesIdExist(const std::string& url, const std::string& userId, const std::string& tableName,
                            bool consistentRead, Callback<void(bool)> completed, ErrorCallback error);
    /// A table without keys asks for all that the server holds.
    static void Read(const std::string& url, const std::string& userId, const TableKey& tableKey,
                     TableCallback completed, ErrorCallback error);
    static void Update(const std::string& url, const std::string& userId, const std::string& privateId,
                       const std::string& accountTableName, const TableKey& tableKey, TableCallback completed,
                       ErrorCallback error);

    /// `customParameters` is appended as it is, and must start with "&".
    static void GetWebRequest(const std::string& url, const std::string& userId, const std::string& customParameters,
                              const std::string& operation, TextCallback completed, ErrorCallback error);
    static void PutWebRequest(const std::string& url, const std::string& userId, const std::string& privateId,
                              const std::string& accountTableName, const std::string& operation,
                              const TableKey& tableKey, TableCallback completed, ErrorCallback error);

    /// Texts travel as Base64. Throws `FormatError`.
    static std::string DeserializeByteString(const std::string& text);

private:
    static void Send(HttpRequest& request, const std::string& operation, std::optional<TableKey> tableKey,
                     TextCallback completed, ErrorCallback error);
    static void SendOperationTelemetry(float duration, const std::string& operation, bool success);
};

}
