#include "servers/ConfigurationServer.h"

#include "engine/crypto/Encoding.h"
#include "engine/storage/Paths.h"

namespace Servers {

using namespace Engine;

void ConfigurationServer::SetDocument(const std::string& key, std::string json) {
    const std::lock_guard lock(m_Lock);
    m_Documents[key] = std::move(json);
}

void ConfigurationServer::SetFolder(std::string folder) {
    const std::lock_guard lock(m_Lock);
    m_Folder = std::move(folder);
}

void ConfigurationServer::AddFolder(std::string folder) { m_AddedFolders.push_back(std::move(folder)); }

void ConfigurationServer::SetLocation(std::string country, std::string region) {
    const std::lock_guard lock(m_Lock);
    m_Country = std::move(country);
    m_Region = std::move(region);
}

void ConfigurationServer::SetForging(bool isForging) {
    const std::lock_guard lock(m_Lock);
    m_IsForging = isForging;
}

void ConfigurationServer::SetTestGroup(std::string name, std::string variant, std::vector<std::string> configurations) {
    const std::lock_guard lock(m_Lock);
    m_TestGroup = StrictJson();
    if (name.empty()) return;
    StrictJson list = StrictJson::Array();
    for (const std::string& configuration : configurations)
        list.Add(configuration);
    m_TestGroup = StrictJson::Object().Set("Name", name).Set("Variant", variant).Set("Configs", list);
}

std::optional<std::string> ConfigurationServer::AssignGroup(std::optional<std::string> document,
                                                            const std::string& abParameter) const {
    const std::optional<StrictJson> described = StrictJson::TryParse(abParameter);
    const StrictJson* carried =
        described && described->GetKind() == StrictJson::Kind::Object ? &(*described)["UserGroups"] : nullptr;
    const bool hasGroup = carried && carried->GetKind() == StrictJson::Kind::Array && !carried->GetItems().empty();
    if (!hasGroup && m_TestGroup.IsNull()) return document;

    std::optional<StrictJson> answer = document ? StrictJson::TryParse(*document) : StrictJson::Object();
    if (!answer || answer->GetKind() != StrictJson::Kind::Object) return document;
    answer->Set("UserGroups", hasGroup ? *carried : StrictJson::Array().Add(m_TestGroup));
    return answer->ToString();
}

WebResponse ConfigurationServer::Answer(const WebRequest& request) {
    StrictJson answer = StrictJson::Object();
    StrictJson keys = StrictJson::Array();
    const StrictJson requested = StrictJson::Parse(request.GetParameter("s"));
    const std::lock_guard lock(m_Lock);
    for (const StrictJson& item : requested.GetItems()) {
        const std::string entry = item.AsString();
        const std::string key = entry.substr(0, entry.find(':'));
        keys.Add(key);
        answer.Set(key, AnswerKey(key, entry.substr(std::min(key.size() + 1, entry.size())),
                                  request.Parameters.contains("ab") ? request.GetParameter("ab") : ""));
    }

    StrictJson query = StrictJson::Object().Set("s", keys);
    if (request.Parameters.contains("rid")) query.Set("rid", request.GetParameter("rid"));
    answer.Set("query", query);

    if (!m_Region.empty())
        answer.Set("IPLocationInfo",
                   StrictJson::Object().Set("country_iso_code", m_Country).Set("subdivision_1_name", m_Region));
    else if (!m_Country.empty())
        answer.Set("ClientCountryCode", m_Country);
    return {200, answer.ToString(), "application/json"};
}

StrictJson ConfigurationServer::AnswerKey(const std::string& key, const std::string& cachedHash,
                                          const std::string& abParameter) const {
    const auto json = key == "ABTest" ? AssignGroup(FindDocument(key), abParameter) : FindDocument(key);
    auto document = json ? StrictJson::TryParse(*json) : std::nullopt;
    if (!document || document->GetKind() != StrictJson::Kind::Object)
        return StrictJson::Object().Set("error", "No valid document for the key " + key);

    const std::string hash = Encoding::ToLowerHex(Digest::Of(DigestKind::Md5, *json));
    if (hash == cachedHash) return ":hash:same";

    const std::string text = document->Set(":hash", hash).ToString();
    const std::string signature = m_Key.Sign(DigestKind::Sha256, m_IsForging ? "forged" : Encoding::ToAscii(text));
    return text + '\0' + Encoding::ToBase64(signature);
}

std::optional<std::string> ConfigurationServer::FindDocument(const std::string& key) const {
    if (const auto found = m_Documents.find(key); found != m_Documents.end()) return found->second;
    if (!Paths::IsSafeRelative(key)) return std::nullopt;
    std::vector<std::string> folders(m_AddedFolders.rbegin(), m_AddedFolders.rend());
    folders.push_back(m_Folder);
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        for (const char* ending : {"_GooglePlay.json", ".json"})
            if (auto document = ReadInside(folder, key + ending)) return document;
    }
    return std::nullopt;
}

}
