#pragma once

#include "engine/storage/IoError.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The one way to the disk. A file's bytes are held in a std::string. Failures throw IoError, or FileNotFoundError for
/// a file that is not there.
namespace Engine::FileSystem {

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
std::int64_t GetFileSize(const std::string& path);

/// What tells one state of a file from another without reading it. A write or a file moved into its place changes
/// it, as does any change made once the clock has passed the stamp's times by more than a tick of the system's clock.
struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    /// Nanoseconds since 1970 of the last write to its bytes, and of the last change of any kind.
    std::int64_t Modified = 0;
    std::int64_t Changed = 0;

    bool operator==(const FileStamp&) const = default;
};
/// A missing file, or what is not a file, has a stamp that does not exist. Throws IoError when it cannot be looked at.
FileStamp GetStamp(const std::string& path);

std::string ReadBytes(const std::string& path);
/// Like ReadBytes, without a leading byte-order mark.
std::string ReadText(const std::string& path);
/// For files that need not fit in memory.
void ReadInChunks(const std::string& path, const std::function<void(std::string_view)>& onChunk);

/// Replaces the file in one step, so a crash or a failure leaves the old or the new content. Creates missing folders.
void Write(const std::string& path, std::string_view bytes);
/// Creates the file and its folders when missing. A failure leaves the file as it was.
void Append(const std::string& path, std::string_view bytes);

/// Both replace a file at `to`.
void Move(const std::string& from, const std::string& to);
void Copy(const std::string& from, const std::string& to);

/// With its parents.
void CreateDirectory(const std::string& path);
/// Deleting what is not there is no error.
void DeleteFile(const std::string& path);
/// With everything in it.
void DeleteDirectory(const std::string& path);

/// Whole paths in name order; none for a missing folder.
std::vector<std::string> ListFiles(const std::string& directory, bool recursive = false);
std::vector<std::string> ListDirectories(const std::string& directory);

/// The mount points of the file systems that hold any bytes, as the system lists them.
std::vector<std::string> GetDrives();
/// Bytes that may be written on the drive that holds `path`: none on a drive mounted read-only.
std::int64_t GetAvailableSpace(const std::string& path);
std::int64_t GetTotalSpace(const std::string& path);

enum class Operation { Open, Read, Write, Sync, Rename, Delete, CreateDirectory };

/// For tests: asked before each step on the disk, which fails when the answer is true. An empty function removes it.
using FaultHook = std::function<bool(Operation operation, const std::string& path)>;
void SetFaultHook(FaultHook hook);

/// A file held open for appending, as for a download that arrives in chunks.
class Appender {
public:
    /// Creates the file and its folders when missing.
    explicit Appender(std::string path);
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender();

    /// Leaves the file as it was when it fails.
    void Write(std::string_view bytes);
    /// Returns once everything written has reached the disk.
    void Sync();

private:
    std::string m_Path;
    int m_Descriptor;
};

}
