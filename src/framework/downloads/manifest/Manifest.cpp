#include "framework/downloads/manifest/Manifest.h"

#include "engine/core/Errors.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/manifest/ManifestManager.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Downloads::Manifest {

namespace {

constexpr const char* LOCAL_TAG = "LocalManifest";

std::string ReadText(const Hashtable& table, const std::string& key) {
    const auto found = table.find(key);
    const std::string* text = found == table.end() ? nullptr : found->second.AsText();
    return text ? *text : std::string();
}

std::optional<bool> ReadFlag(const Hashtable& table, const std::string& key) {
    const std::string text = ReadText(table, key);
    if (text == "True") return true;
    if (text == "False") return false;
    return std::nullopt;
}

/// Letters before their case, and a small letter before its capital, as a person would sort file names.
bool ComesBefore(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const bool isLess = std::ranges::lexicographical_compare(a, b, {}, lower, lower);
    const bool isMore = std::ranges::lexicographical_compare(b, a, {}, lower, lower);
    return isLess || (!isMore && a > b);
}

}

Hashtable ManifestData::ToHashtable() const {
    Hashtable table;
    Put(table, "hash", _hash);
    Put(table, "date", _date);
    return table;
}

void ManifestData::ParseHashtable(const Hashtable& ht) {
    if (ht.contains("hash")) _hash = ReadText(ht, "hash");
    if (ht.contains("date")) _date = ReadText(ht, "date");
}

std::string ManifestData::ToString() const {
    std::string text = "[ManifestData";
    for (const auto& [member, value] : ToHashtable())
        text += "\n  " + member + " = " + (value.AsText() ? *value.AsText() : std::string());
    return text + "\n]";
}

bool ManifestData::AreEqual(const ManifestData* a, const ManifestData* b) {
    if (!a || !b) return !a && !b;
    return a->_hash == b->_hash;
}

void ManifestData::Put(Hashtable& table, const std::string& key, const std::string& value) {
    if (!value.empty()) table.insert_or_assign(key, JsonValue(value));
}

Hashtable LocalManifestData::ToHashtable() const {
    Hashtable table;
    Put(table, "downloading", _downloading ? "True" : "False");
    Put(table, "exists", _exists ? "True" : "False");
    for (auto& [key, value] : ManifestData::ToHashtable())
        table.insert_or_assign(key, value);
    return table;
}

void LocalManifestData::ParseHashtable(const Hashtable& ht) {
    ManifestData::ParseHashtable(ht);
    if (const auto downloading = ReadFlag(ht, "downloading")) _downloading = *downloading;
    if (const auto exists = ReadFlag(ht, "exists")) _exists = *exists;
}

void LocalManifestData::Update(const ManifestData& data) {
    Hashtable members = ToHashtable();
    for (auto& [key, value] : data.ToHashtable())
        members.insert_or_assign(key, value);
    ParseHashtable(members);
}

std::string Manifest::FilePath() const {
    return Paths::Combine(ManifestManager::GetPersistentDataPath(), LocalFileName());
}

ManifestData* Manifest::operator[](const std::string& path) const {
    const auto found = ManifestInternal.find(path);
    return found == ManifestInternal.end() ? nullptr : found->second.get();
}

std::string Manifest::GetHash(const std::string& path) const {
    const ManifestData* data = (*this)[path];
    return data ? data->GetHash() : std::string();
}

std::vector<std::string> Manifest::GetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(ManifestInternal.size());
    for (const auto& [path, data] : ManifestInternal)
        paths.push_back(path);
    std::ranges::sort(paths, ComesBefore);
    return paths;
}

std::string Manifest::ToJson() const {
    Hashtable table;
    for (const std::string& path : GetPaths()) {
        const ManifestData* data = (*this)[path];
        if (!data) {
            Vevazez::Log("ManifestData is null!");
            continue;
        }
        table.insert_or_assign(path, JsonValue(data->ToHashtable()));
    }
    return Json::KeltoJson::JSONEncode(JsonValue(table), true, true);
}

void Manifest::ParseJSON(std::string_view json) {
    ManifestInternal.clear();
    for (const auto& [path, value] : Json::KeltoJsonExtensions::HashtableFromJson(json)) {
        const Hashtable* members = value.AsTable();
        if (!members) continue;
        std::unique_ptr<ManifestData> data = CreateData();
        data->ParseHashtable(*members);
        ManifestInternal.insert_or_assign(path, std::move(data));
    }
}

void Manifest::Load() {
    const std::string path = FilePath();
    if (!FileSystem::FileExists(path)) return;
    const std::string text = FileSystem::ReadText(path);
    if (!text.empty()) ParseJSON(text);
}

LocalManifestData* LocalManifest::operator[](const std::string& path) const {
    return dynamic_cast<LocalManifestData*>(Manifest::operator[](path));
}

std::vector<LocalManifestData*> LocalManifest::GetActiveDownloads() const {
    std::vector<LocalManifestData*> active;
    for (const std::string& path : GetPaths())
        if (LocalManifestData* data = (*this)[path]; data && data->GetDownloading()) active.push_back(data);
    return active;
}

void LocalManifest::Add(const std::string& path, std::unique_ptr<LocalManifestData> data, bool saveImmediate) {
    Vevazez::Log(LOCAL_TAG, "Adding " + path);
    if (Contains(path)) throw ArgumentError(fmt::format("The manifest lists \"{}\" already.", path));
    ManifestInternal.emplace(path, std::move(data));
    _cacheChanged = true;
    if (saveImmediate) Save();
}

void LocalManifest::Add(const std::string& path, const ManifestData& data, bool saveImmediate) {
    auto local = std::make_unique<LocalManifestData>();
    local->Update(data);
    Add(path, std::move(local), saveImmediate);
}

void LocalManifest::Update(const std::string& path, std::unique_ptr<LocalManifestData> data, bool saveImmediate) {
    if (!data) return;
    data->SetExists(true);
    ManifestInternal.insert_or_assign(path, std::move(data));
    _cacheChanged = true;
    if (saveImmediate) Save();
}

void LocalManifest::AddFromServerManifest(const std::string& path, bool saveImmediate) {
    const ServerManifest* server = ManifestManager::GetServerManifest();
    const ManifestData* entry = server ? (*server)[path] : nullptr;
    if (!entry || entry->ToHashtable().empty()) return;
    Add(path, *entry, saveImmediate);
}

void LocalManifest::Remove(const std::string& path, bool saveImmediate) {
    Vevazez::Log(LOCAL_TAG, "Removing " + path);
    ManifestInternal.erase(path);
    FileIO::Files::PersistentAssets.Delete(path);
    _cacheChanged = true;
    if (saveImmediate) Save();
}

void LocalManifest::Save() {
    if (!_cacheChanged) return;
    FileSystem::Write(Paths::Combine(FileIO::Files::PersistentAssets.Path(), LocalFileName()), ToJson());
    Vevazez::Log(LOCAL_TAG, "Saving");
    _cacheChanged = false;
}

}
