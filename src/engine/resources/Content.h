#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ContentFile {
    /// From the content root, with its extension: "resources/Audio/SFX/Pop.ogg".
    std::string Name;
    std::filesystem::path Path;

    /// Every byte of it. Throws `LoadError` when it cannot be read.
    std::string ReadAll() const;
};

/// The read-only files that ship with the program. Names are looked up in an index and never joined to a path, so no
/// name, wherever it comes from, can reach outside the content.
class Content {
public:
    /// Indexes the roots; a file in a later root hides one of the same name in an earlier root.
    static void Mount(const std::vector<std::filesystem::path>& roots);
    /// A root that stays over those of `Mount` until it is removed, as an asset bundle's unpacked files are.
    static void AddRoot(const std::filesystem::path& root);
    static void RemoveRoot(const std::filesystem::path& root);

    static const ContentFile* Find(std::string_view name);
    /// The files in a folder and below it, by name.
    static std::vector<const ContentFile*> List(std::string_view folder);
};

}
