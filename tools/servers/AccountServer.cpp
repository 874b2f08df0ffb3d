/*
 * Answers account requests from two maps: private ids to public ids, and tables of values filed
 * under a public id and a table name. Answer picks a handler by the HTTP method and the operation.
 * The handlers take no lock themselves, so they must be called with m_Lock held, as Answer does.
 * AddUser, SetValue and GetValue reach the same maps directly and lock for themselves.
 */
#include "servers/AccountServer.h"

#include "engine/crypto/Guid.h"

#include <algorithm>

namespace Servers {

using namespace Engine;

// Replaces the public id of a private id that is already there; tables filed under the old public
// id stay where they are.
void AccountServer::AddUser(const std::string& privateId, const std::string& publicId) {
    const std::lock_guard lock(m_Lock);
    m_PublicIds[privateId] = publicId;
}

void AccountServer::SetValue(const std::string& publicId, const std::string& table, const std::string& key,
                             StrictJson value) {
    const std::lock_guard lock(m_Lock);
    m_Tables[{publicId, table}][key] = std::move(value);
}

// Looks up with find, so asking creates no table; a missing table or key gives a default
// StrictJson.
StrictJson AccountServer::GetValue(const std::string& publicId, const std::string& table,
                                   const std::string& key) const {
    const std::lock_guard lock(m_Lock);
    const auto found = m_Tables.find({publicId, table});
    return found != m_Tables.end() && found->second.contains(key) ? found->second.at(key) : StrictJson();
}

WebResponse AccountServer::Answer(const WebRequest& request) {
    if (request.Method == "GET") {
        const std::lock_guard lock(m_Lock);
        if (request.GetParameter("operation") == "validate") return Validate(request);
        if (request.GetParameter("operation") == "doesidexist") return DoesIdExist(request);
    } else if (request.Method == "PUT") {
        // Read before the lock is taken, so that a large body holds up nobody else.
        const StrictJson body = StrictJson::Parse(request.Body);
        const std::string operation = body["operation"].AsString();
        if (operation != "read" && operation != "update") return {400, "Unknown operation"};
        // The content is JSON text held in a string inside the body, so it needs a parse of its
        // own.
        const StrictJson content = StrictJson::Parse(body["content"].AsString());
        const std::lock_guard lock(m_Lock);
        return operation == "read" ? Read(body, content) : Update(body, content);
    }
    // A GET with neither known operation also ends here.
    return {400, "Unknown operation"};
}

WebResponse AccountServer::Validate(const WebRequest& request) {
    const std::string privateId = request.GetParameter("privateId");
    if (privateId.empty()) return {400, "No private id"};
    if (!m_PublicIds.contains(privateId)) {
        // An unknown private id gets an empty answer with status 200 unless a new id may be
        // assigned. An assigned id is stored, so later calls return the same one.
        if (request.GetParameter("canAssignNewId") != "True") return {200, ""};
        m_PublicIds[privateId] = Guid::New();
    }
    return {200, m_PublicIds[privateId]};
}

WebResponse AccountServer::DoesIdExist(const WebRequest& request) const {
    const auto isAsked = [&](const auto& ids) { return ids.second == request.GetParameter("userId"); };
    return {200, std::ranges::any_of(m_PublicIds, isAsked) ? "True" : "False"};
}

// Indexing m_Tables creates an empty table for a new pair, so such a read gives an empty list
// instead of an error. Named keys that aren't stored are left out: asking for A and B when only A
// is stored returns one record.
WebResponse AccountServer::Read(const StrictJson& body, const StrictJson& content) {
    const Table& table = m_Tables[{body["userId"].AsString(), body["tableName"].AsString()}];
    StrictJson records = StrictJson::Array();
    for (StrictJson record : content["SaveKeys"].GetItems())
        if (const auto found = table.find(record["KeyName"].AsString()); found != table.end())
            records.Add(record.Set("Value", found->second));

    // A read that names no keys gets them all. The server keeps no types, so the client must work them out.
    if (content["SaveKeys"].GetItems().empty())
        for (const auto& [key, value] : table)
            records.Add(StrictJson::Object().Set("KeyName", key).Set("Type", "UNKNOWN").Set("Value", value));
    const StrictJson answer = StrictJson::Object().Set("TableName", body["tableName"]).Set("SaveKeys", records);
    return {200, answer.ToString(), "application/json"};
}

// Writes only when the private id is known and maps to the given userId; otherwise it answers 403
// before touching any table.
WebResponse AccountServer::Update(const StrictJson& body, const StrictJson& content) {
    const auto user = m_PublicIds.find(body["privateId"].AsString());
    if (user == m_PublicIds.end() || user->second != body["userId"].AsString()) return {403, "The ids do not match"};

    Table& table = m_Tables[{user->second, body["tableName"].AsString()}];
    // Merges into the table: keys that the request doesn't name keep their values.
    for (const StrictJson& record : content["SaveKeys"].GetItems())
        table[record["KeyName"].AsString()] = record["Value"];
    return {200, content.ToString(), "application/json"};
}

}
