/*
 * Packs named resources into one file and makes such a file's contents loadable by key. Loading
 * parses the whole file in memory, unpacks it into a numbered folder of the temporary cache and
 * adds that folder as a content root; from then on its assets go through `Resources` under the
 * bundle's own key prefix. Unloading takes the root away and deletes the folder. The list of
 * loaded bundles shares ownership of each until then.
 */
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/IoError.h"
#include "engine/storage/Paths.h"

#include <algorithm>

// A bundle file is a line "KELTO BUNDLE 1", a line "SIZE NAME" for each resource, an empty line, and then the
// resources' bytes one after another in the order of their lines.

namespace Engine {

namespace {

constexpr std::string_view MAGIC = "KELTO BUNDLE 1";
constexpr std::string_view KEY_FOLDER = "AssetBundles";

std::vector<std::shared_ptr<AssetBundle>>& LoadedBundles() {
    // Allocated once and not freed, so the list outlives every static object that might still use
    // it at exit.
    static auto* bundles = new std::vector<std::shared_ptr<AssetBundle>>;
    return *bundles;
}

/// A name stays inside the bundle's folder: no empty, absolute or parent part.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.find('\\') != std::string_view::npos) return false;
    for (const std::string& part : Strings::Split(name, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::optional<AssetBundle::Entries> ReadEntries(const std::string& bytes) {
    size_t at = bytes.find('\n');
    if (at == std::string::npos || std::string_view(bytes).substr(0, at) != MAGIC) return std::nullopt;
    std::vector<std::pair<std::string, size_t>> listed;
    // Stops at the empty line with `at` on its line break. After the heading, whose break is at
    // 14, the line "5 a.txt" ends at 22 and the empty line at 23, so the data starts at 24.
    for (size_t next; (next = bytes.find('\n', ++at)) != std::string::npos && next != at; at = next) {
        const std::string line = bytes.substr(at, next - at);
        const size_t blank = line.find(' ');
        const std::optional<std::int64_t> size =
            blank == std::string::npos ? std::nullopt : Strings::ParseLong(line.substr(0, blank));
        // Only the first blank separates the two, so a name may hold blanks itself.
        if (!size || *size < 0 || !IsSafeName(line.substr(blank + 1))) return std::nullopt;
        listed.emplace_back(line.substr(blank + 1), static_cast<size_t>(*size));
    }
    if (at >= bytes.size()) return std::nullopt;
    AssetBundle::Entries entries;
    for (size_t offset = at + 1; const auto& [name, size] : listed) {
        if (offset + size > bytes.size()) return std::nullopt;
        entries.emplace_back(name, bytes.substr(offset, size));
        offset += size;
    }
    return entries;
}

}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    static int s_count = 0;
    std::optional<Entries> entries;
    try {
        entries = ReadEntries(FileSystem::ReadBytes(path));
    } catch (const IoError& error) {
        Log::Warning("The asset bundle {} cannot be read: {}", path, error.what());
        return nullptr;
    }
    if (!entries) {
        Log::Warning("{} is no asset bundle.", path);
        return nullptr;
    }

    auto bundle = std::make_shared<AssetBundle>();
    // The number keeps the keys of two bundles apart, even when both come from one file. In the
    // first bundle, "ui/a.txt" is written to "resources/AssetBundles/1/ui/a.txt" below the root,
    // and its key prefix is "AssetBundles/1/".
    const std::string folder = fmt::format("{}/{}", KEY_FOLDER, ++s_count);
    bundle->m_Name = Paths::GetFileName(path);
    bundle->m_Root = std::filesystem::path(DataFolders::GetTemporaryCache()) / "bundles" / std::to_string(s_count);
    // The count starts again with each process, so the folder may still hold files from an earlier
    // run.
    std::filesystem::remove_all(bundle->m_Root);
    for (const auto& [name, data] : *entries)
        FileSystem::Write((bundle->m_Root / "resources" / folder / name).string(), data);
    Content::AddRoot(bundle->m_Root);
    bundle->m_Prefix = folder + "/";
    LoadedBundles().push_back(bundle);
    return bundle;
}

void AssetBundle::WriteFile(const std::string& path, const Entries& entries) {
    std::string bytes = std::string(MAGIC) + "\n";
    for (const auto& [name, data] : entries) {
        // Thrown before the file is written, so a bad name leaves nothing behind at `path`.
        if (!IsSafeName(name))
            throw ArgumentError(fmt::format("\"{}\" cannot name a resource of a bundle", name), "entries");
        bytes += fmt::format("{} {}\n", data.size(), name);
    }
    bytes += "\n";
    for (const auto& [name, data] : entries)
        bytes += data;
    FileSystem::Write(path, bytes);
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAssetWithSubAssets(std::string_view name,
                                                                        const WantedType& wanted) const {
    std::vector<std::shared_ptr<Asset>> found;
    if (!IsLoaded()) return found;
    // Keys that give no asset of the wanted type are passed over.
    for (const std::string& key : Resources::ListKeys(m_Prefix + std::string(name)))
        if (std::shared_ptr<Asset> asset = Resources::LoadAsset(key, wanted)) found.push_back(std::move(asset));
    return found;
}

// The caller gets a copy of the list, and so can unload bundles while going through it.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return LoadedBundles(); }

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (m_Root.empty() || !IsLoaded()) return;
    Content::RemoveRoot(m_Root);
    if (unloadAllLoadedObjects) Resources::Forget(m_Prefix);
    std::error_code ignored;
    // A folder that cannot be deleted does not stop the unloading.
    std::filesystem::remove_all(m_Root, ignored);
    std::erase_if(LoadedBundles(), [this](const auto& bundle) { return bundle.get() == this; });
    m_Prefix.clear();
}

}
