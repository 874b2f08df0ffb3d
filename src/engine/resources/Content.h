#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Where a file's bytes lie: a whole file, or a stretch of one.
struct FileSpan {
    static constexpr std::uint64_t TO_THE_END = UINT64_MAX;

    FileSpan() = default;
    FileSpan(std::filesystem::path file, std::uint64_t offset = 0, std::uint64_t size = TO_THE_END)
        : File(std::move(file)), Offset(offset), Size(size) {}

    std::filesystem::path File;
    std::uint64_t Offset = 0;
    std::uint64_t Size = TO_THE_END;

    /// Its first `count` bytes, or all where it is shorter. Throws `LoadError` when the file cannot be read.
    std::string Read(std::uint64_t count = TO_THE_END) const;
};

struct ContentFile {
    /// From the content root, with its extension: "resources/Audio/SFX/Pop.ogg".
    std::string Name;
    /// Where it lies below its root; for a file kept in the root's pack, where it would lie, for its name and
    /// extension.
    std::filesystem::path Path;
    /// The pack that keeps it, if any, and where in the pack it lies: deflated when `StoredSize` differs from `Size`.
    std::filesystem::path Pack;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::uint64_t StoredSize = 0;

    /// Every byte of it. Throws `LoadError` when it cannot be read.
    std::string ReadAll() const;
    /// For a reader that reads as it goes. Throws `LoadError` for a file kept deflated, which can only be read whole.
    FileSpan GetSpan() const;
};

/// The read-only files that ship with the program. Names are looked up in an index and never joined to a path, so no
/// name, wherever it comes from, can reach outside the content.
///
/// A root may keep some of its files in one pack, `PACK_NAME`, beside the folders: a disk gives each file a whole
/// block, and the hundreds of small scenes, settings and sounds would take a good part more room loose.
class Content {
public:
    static constexpr std::string_view PACK_NAME = "content.pack";

    /// Indexes the roots; a file in a later root hides one of the same name in an earlier root.
    static void Mount(const std::vector<std::filesystem::path>& roots);
    /// A root that stays over those of `Mount` until it is removed, as an asset bundle's unpacked files are.
    static void AddRoot(const std::filesystem::path& root);
    static void RemoveRoot(const std::filesystem::path& root);

    static const ContentFile* Find(std::string_view name);
    /// The files in a folder and below it, by name.
    static std::vector<const ContentFile*> List(std::string_view folder);

    /// Writes into `pack` the root's files whose extension is among `deflated` or `kept`: the first deflated, the
    /// others as they are, so that they can be read as they go. Answers the names packed, in order.
    static std::vector<std::string> WritePack(const std::filesystem::path& root, const std::filesystem::path& pack,
                                              const std::vector<std::string>& deflated,
                                              const std::vector<std::string>& kept);
};

}
