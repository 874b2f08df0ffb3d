/*
 * Sends the account server's requests over HTTP and turns the answers into text, a bool or a
 * table. The simple questions go through GetWebRequest with a query, the ones that carry a table
 * go through PutWebRequest with a JSON body, and both end in Send. Tables are encoded before the
 * request and decoded after it, large ones on another thread. A caller gets its completed
 * callback, or an error that says which kind of failure it was.
 */
#include "framework/data/cloud/CloudRequest.h"

#include "engine/core/MainThread.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Uri.h"
#include "engine/crypto/Encoding.h"
#include "framework/data/cloud/CloudSavingLogger.h"
#include "framework/data/cloud/CloudTelemetry.h"

#include <thread>

namespace Kelto::Saving {

namespace {

// EncodeValue compares against these after PutWebRequest has put the operation in lower case, so
// they must be lower case themselves.
constexpr const char* ReadOperation = "read";
constexpr const char* UpdateOperation = "update";
/// Far above what a player's tables hold, so that only a hostile or broken answer is cut off.
constexpr std::uint64_t LargestAnswer = 8'000'000;
/// Larger answers are read on a thread of their own, so that the frames go on meanwhile.
constexpr std::size_t LargestAnswerReadInFrame = 64'000;

/// The records that an answer held without a value; they are reported once, with a count.
struct SkippedRecords {
    int Count = 0;
    std::string FirstKey;
    std::string FirstType;
};

// `Table` is empty when the body could not be decoded. `Skipped` still holds what was counted up
// to that point.
struct DecodedTable {
    std::optional<TableKey> Table;
    SkippedRecords Skipped;
};

/// In the order in which they travel.
constexpr std::pair<const char*, bool KeyValue::*> RecordFlags[] = {
    {"IsEncrypted", &KeyValue::IsEncrypted},     {"ForceSend", &KeyValue::ForceSend},
    {"CancelRead", &KeyValue::CancelRead},       {"Undeclared", &KeyValue::Undeclared},
    {"IsWildcard", &KeyValue::IsWildcard},       {"CanBeUploaded", &KeyValue::CanBeUploaded},
    {"HasICloudPair", &KeyValue::HasICloudPair},
};

// The leading '&' lets pieces be joined as they are and satisfies the check in GetWebRequest. Only
// the value is escaped, so `name` must need no escaping. For example, "operation" and "validate"
// give "&operation=validate".
std::string QueryPiece(const std::string& name, const std::string& value) {
    return "&" + name + "=" + Uri::EscapeDataString(value);
}

void LogAndFail(const CloudRequest::ErrorCallback& error, const CloudRequestError& failure) {
    Vevazez::LogError(CloudSavingLogger::VevazezTag, failure.ErrorMessage);
    error(failure);
}

// A read needs no values, so it sends a placeholder of the right type for the three known types.
// An update sends texts as Base64 and turns number texts into JSON numbers, so "12" in an Int
// entry travels as 12.
StrictJson EncodeValue(const KeyValue& entry, const std::string& operation) {
    if (operation == ReadOperation) {
        if (entry.Type == KeyValueType::String) return "";
        if (entry.Type == KeyValueType::Int) return 0;
        if (entry.Type == KeyValueType::Float) return 0.0;
    }
    if (entry.Value.IsNull()) return {};
    if (operation == UpdateOperation && entry.Type == KeyValueType::String)
        return Encoding::ToBase64(entry.Value.ToString());
    return entry.Value.AsNumber() ? StrictJson::TryParse(entry.Value.ToString()).value_or(StrictJson())
                                  : entry.Value.ToString();
}

std::string EncodeTable(const TableKey& table, const std::string& operation) {
    StrictJson records = StrictJson::Array();
    // A copy, so that clearing HasICloudPair for the server leaves the caller's table as it was.
    for (KeyValue entry : table.SaveKeys) {
        if (entry.IsWildcard) continue;
        entry.HasICloudPair = false;
        StrictJson record = StrictJson::Object();
        record.Set("KeyName", entry.KeyName).Set("Type", entry.Type).Set("Value", EncodeValue(entry, operation));
        for (const auto& [name, flag] : RecordFlags)
            record.Set(name, entry.*flag);
        records.Add(record);
    }
    // The result is a text, which PutWebRequest places in the body as one string and not as a
    // nested object.
    return StrictJson::Object().Set("TableName", table.TableName).Set("SaveKeys", records).ToString();
}

/// Every value comes out as text. Throws `FormatError`. Logs nothing, so that it may run on any thread.
TableKey DecodeTable(const std::string& body, SkippedRecords& skipped) {
    const StrictJson answer = StrictJson::Parse(body);
    if (answer.IsNull()) throw FormatError("The answer is empty.");

    TableKey table{answer["TableName"].AsString()};
    for (const StrictJson& record : answer["SaveKeys"].GetItems()) {
        // A record without a type is read as an Int, and a flag that is missing keeps the default
        // of `KeyValue`.
        KeyValue entry{record["KeyName"].AsString(), record["Type"].AsString(KeyValueType::Int)};
        for (const auto& [name, flag] : RecordFlags)
            entry.*flag = record[name].AsBool(entry.*flag);
        if (record["Value"].IsNull()) {
            // Counts every skipped record, but keeps the key and type of the first only.
            if (skipped.Count++ == 0) {
                skipped.FirstKey = Strings::Excerpt(entry.KeyName, 100);
                skipped.FirstType = Strings::Excerpt(entry.Type, 100);
            }
            continue;
        }
        const std::string text = record["Value"].AsString();
        // A text that is no Base64 throws, and so fails the whole table. An unknown type passes
        // through undecoded, and CloudSaving::ResolveTypes decodes it once the type is known.
        entry.Value = entry.Type == KeyValueType::String ? CloudRequest::DeserializeByteString(text) : text;
        table.SaveKeys.push_back(std::move(entry));
    }
    return table;
}

// Catches the error here because this can run on a thread of its own, where an exception that got
// out would end the program.
DecodedTable TryDecodeTable(const std::string& body) {
    DecodedTable decoded;
    try {
        decoded.Table = DecodeTable(body, decoded.Skipped);
    } catch (const FormatError&) {
        decoded.Table.reset();
    }
    return decoded;
}

}

void CloudRequest::Validate(const std::string& url, const std::string& userId, const std::string& privateId,
                            const std::string& accountTableName, bool canAssignNewId, TextCallback completed,
                            ErrorCallback error) {
    // Without an id and without leave to assign one there is nothing to ask. The callback then
    // runs before this method returns, so a caller must have its state ready beforehand.
    if (userId.empty() && !canAssignNewId) return completed("");
    const std::string parameters = QueryPiece("privateId", privateId) + QueryPiece("accountTable", accountTableName) +
                                   QueryPiece("canAssignNewId", Strings::ToText(canAssignNewId));
    GetWebRequest(url, userId, parameters, "validate", std::move(completed), std::move(error));
}

void CloudRequest::DoesIdExist(const std::string& url, const std::string& userId, const std::string& tableName,
                               Callback<void(bool)> completed, ErrorCallback error) {
    DoesIdExist(url, userId, tableName, false, std::move(completed), std::move(error));
}

void CloudRequest::DoesIdExist(const std::string& url, const std::string& userId, const std::string& tableName,
                               bool consistentRead, Callback<void(bool)> completed, ErrorCallback error) {
    if (userId.empty())
        return LogAndFail(error, {"Invalid userId used when performing the CloudRequest.DoesIdExist operation."});
    if (!completed) {
        return LogAndFail(error,
                          {"Invalid completed callback used when performing the CloudRequest.DoesIdExist operation. "
                           "You must listen for a response from the server."});
    }
    // A body that is no bool counts as a processing error, although the HTTP request itself
    // succeeded.
    const auto readAnswer = [completed, error](const std::string& body) {
        if (const std::optional<bool> exists = Strings::ParseBool(body)) return completed(*exists);
        LogAndFail(error, {"The server is not returning a valid response when performing the CloudRequest.DoesIdExist "
                           "operation. Server sent back: " +
                               Strings::Excerpt(body),
                           HttpResult::DataProcessingError});
    };
    GetWebRequest(url, userId,
                  QueryPiece("accountTable", tableName) + QueryPiece("consistentRead", Strings::ToText(consistentRead)),
                  "doesidexist", Unowned(readAnswer), error);
}

void CloudRequest::Read(const std::string& url, const std::string& userId, const TableKey& tableKey,
                        TableCallback completed, ErrorCallback error) {
    // Reads carry no private id or account table; the server gets empty texts for them.
    PutWebRequest(url, userId, "", "", ReadOperation, tableKey, std::move(completed), std::move(error));
}

void CloudRequest::Update(const std::string& url, const std::string& userId, const std::string& privateId,
                          const std::string& accountTableName, const TableKey& tableKey, TableCallback completed,
                          ErrorCallback error) {
    PutWebRequest(url, userId, privateId, accountTableName, UpdateOperation, tableKey, std::move(completed),
                  std::move(error));
}

void CloudRequest::GetWebRequest(const std::string& url, const std::string& userId, const std::string& customParameters,
                                 const std::string& operation, TextCallback completed, ErrorCallback error) {
    const std::string name = Strings::ToLower(operation);
    if (!customParameters.empty() && !customParameters.starts_with('&')) {
        Vevazez::LogErrorFormat(
            CloudSavingLogger::VevazezTag,
            "GetWebRequest operation: '{0}' attempted with invalid customParameters: '{1}'. Missing '&' "
            "detected. Use the following format: &ParameterName=ParameterValue&SecondParameter=SecondValue",
            name, customParameters);
        return error({"Invalid customParameters"});
    }
    // Gives for example "?userId=42&operation=validate", followed by the custom pieces; `url` must
    // therefore bring no query of its own.
    const std::string query =
        "?userId=" + Uri::EscapeDataString(userId) + QueryPiece("operation", name) + customParameters;
    Send(*HttpRequest::Get(url + query), name, std::nullopt, std::move(completed), std::move(error));
}

void CloudRequest::PutWebRequest(const std::string& url, const std::string& userId, const std::string& privateId,
                                 const std::string& accountTableName, const std::string& operation,
                                 const TableKey& tableKey, TableCallback completed, ErrorCallback error) {
    const std::string name = Strings::ToLower(operation);
    StrictJson body = StrictJson::Object();
    body.Set("operation", name).Set("userId", userId).Set("privateId", privateId).Set("accountTable", accountTableName);
    body.Set("tableName", tableKey.TableName).Set("content", EncodeTable(tableKey, name));
    const auto request = HttpRequest::Put(url, body.ToString());
    request->SetHeader("Content-Type", "application/json");

    const auto readAnswer = [name, tableKey, completed, error](const std::string& answer) {
        // An update may be sent without a completed callback; its answer is then dropped
        // undecoded.
        if (!completed) return;
        // Runs in the frame loop whichever way the answer was decoded, so the callbacks do not run
        // on the decoding thread.
        auto report = [=](const DecodedTable& decoded) {
            if (decoded.Skipped.Count > 0) {
                Vevazez::LogWarningFormat(CloudSavingLogger::VevazezTag,
                                          "-CloudSaving- The operation '{0}' was processed with an invalid type for "
                                          "key: {1} and its type: {2} ({3} keys in all)",
                                          name, decoded.Skipped.FirstKey, decoded.Skipped.FirstType,
                                          decoded.Skipped.Count);
            }
            if (decoded.Table) return completed(*decoded.Table);
            LogAndFail(error, {"Server received table key data is unable to be deserialized. Raw data is: " +
                                   Strings::Excerpt(answer),
                               HttpResult::DataProcessingError, 0, tableKey});
        };
        // An answer of 64,000 bytes is decoded at once, one of 64,001 on a thread. A small answer
        // can therefore be reported before a larger one that arrived earlier.
        if (answer.size() <= LargestAnswerReadInFrame) return report(TryDecodeTable(answer));
        // The thread holds its own copies of all that it touches, and hands the table back to the frame loop.
        std::thread([answer, report = std::move(report)]() mutable {
            // The capture's initializer does the decoding, so it happens on this thread before the
            // post; only `report` waits for the frame loop.
            MainThread::Post(
                Unowned([decoded = TryDecodeTable(answer), report = std::move(report)] { report(decoded); }));
        }).detach();
    };
    Send(*request, name, tableKey, Unowned(readAnswer), error);
}

// Undoes the Base64 that EncodeValue puts on texts: "SGk=" becomes "Hi".
std::string CloudRequest::DeserializeByteString(const std::string& text) {
    return Strings::EncodeUtf8(Strings::DecodeUtf8(Encoding::FromBase64(text)));
}

void CloudRequest::Send(HttpRequest& request, const std::string& operation, std::optional<TableKey> tableKey,
                        TextCallback completed, ErrorCallback error) {
    request.SetMaximumSize(LargestAnswer);
    // Added before the request starts, so that no result is missed. The clock starts here and
    // stops before the callbacks, so their own work is not counted in the duration.
    request.Completed.Add(Unowned([=, start = Time::Real()](HttpRequest& response) {
        const bool success = response.GetResult() == HttpResult::Success;
        SendOperationTelemetry(static_cast<float>(Time::Real() - start), operation, success);
        if (success)
            completed(response.GetBody());
        else
            error({response.GetError(), response.GetResult(), response.GetResponseCode(), tableKey});
    }));
    request.Send();
}

void CloudRequest::SendOperationTelemetry(float duration, const std::string& operation, bool success) {
    CloudTelemetry::EventLogged(
        "CloudSavingOperation",
        {{"duration", Strings::ToText(duration)}, {"operation", operation}, {"success", Strings::ToText(success)}});
}

}
