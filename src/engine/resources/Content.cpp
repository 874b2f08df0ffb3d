#include "engine/resources/Content.h"

#include "engine/core/Errors.h"

#include <fstream>
#include <map>
#include <sstream>

namespace Engine {

namespace {

auto& ContentIndex() {
    static auto* index = new std::map<std::string, ContentFile, std::less<>>;
    return *index;
}

auto& AddedRoots() {
    static auto* roots = new std::vector<std::filesystem::path>;
    return *roots;
}

void Index(const std::filesystem::path& root) {
    const size_t rootLength = (root / "").native().size();
    for (const char* folder : {"resources", "scenes", "shaders"}) {
        std::error_code noSuchFolder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, noSuchFolder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().native().substr(rootLength);
            ContentIndex()[name] = {name, entry.path()};
        }
    }
}

}

std::string ContentFile::ReadAll() const {
    const std::ifstream file(Path, std::ios::binary);
    if (!file) throw LoadError(Name, 0, "The file cannot be read");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void Content::Mount(const std::vector<std::filesystem::path>& roots) {
    ContentIndex().clear();
    for (const std::filesystem::path& root : roots)
        Index(root);
    for (const std::filesystem::path& root : AddedRoots())
        Index(root);
}

void Content::AddRoot(const std::filesystem::path& root) {
    AddedRoots().push_back(root);
    Index(root);
}

void Content::RemoveRoot(const std::filesystem::path& root) {
    std::erase(AddedRoots(), root);
    const std::string prefix = (root / "").native();
    std::erase_if(ContentIndex(), [&](const auto& entry) { return entry.second.Path.native().starts_with(prefix); });
}

const ContentFile* Content::Find(std::string_view name) {
    const auto found = ContentIndex().find(name);
    return found == ContentIndex().end() ? nullptr : &found->second;
}

std::vector<const ContentFile*> Content::List(std::string_view folder) {
    const std::string prefix = std::string(folder) + (folder.ends_with('/') ? "" : "/");
    std::vector<const ContentFile*> files;
    for (auto entry = ContentIndex().lower_bound(prefix);
         entry != ContentIndex().end() && entry->first.starts_with(prefix); ++entry)
        files.push_back(&entry->second);
    return files;
}

}
