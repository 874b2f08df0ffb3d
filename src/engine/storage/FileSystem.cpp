/*
 * Turns the system's file calls into functions that throw on failure. Reads, writes, renames and
 * deletes run through Attempt, which asks the fault hook, repeats interrupted calls and passes
 * errno to Fail; AttemptWithCode brings std::filesystem calls onto the same path. Replacing a file
 * combines these pieces: Write fills a temporary file through an Appender, syncs it and moves it
 * over the target, and Copy goes through Write.
 */
#include "engine/storage/FileSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace Engine::FileSystem {

namespace {

namespace fs = std::filesystem;

// Read by every Attempt without a lock, so it may only be set while no other thread is at work on
// files.
FaultHook s_FaultHook;

// Only ENOENT becomes FileNotFoundError; a catch of IoError gets both, as one derives from the
// other.
[[noreturn]] void Fail(std::string_view action, const std::string& path, int code) {
    const auto message = fmt::format("Could not {} \"{}\": {}.", action, path, std::generic_category().message(code));
    if (code == ENOENT) throw FileNotFoundError(message);
    throw IoError(message);
}

/// Runs one system call, again if a signal interrupted it, and throws when it or the fault hook says so.
template <class Call>
auto Attempt(Operation operation, const std::string& path, Call call) {
    // Indexed by Operation, so the order must follow the enum: Rename is 4 and gives "move".
    static constexpr const char* ACTIONS[] = {"open", "read", "write", "flush", "move", "delete", "create"};
    const char* action = ACTIONS[int(operation)];
    // Asked once, before the loop, so a repeat after a signal does not ask again.
    if (s_FaultHook && s_FaultHook(operation, path)) Fail(action, path, EIO);
    for (;;) {
        const auto result = call();
        if (result >= 0) return result;
        if (errno != EINTR) Fail(action, path, errno);
    }
}

/// The same for a call of the standard library.
template <class Call>
void AttemptWithCode(Operation operation, const std::string& path, Call call) {
    Attempt(operation, path, [&] {
        std::error_code error;
        call(error);
        // Attempt looks for the reason in errno, so the library's code is put there.
        errno = error.value();
        return error ? -1 : 0;
    });
}

// The mode matters only with O_CREAT and is narrowed by the umask. O_CLOEXEC keeps the descriptor
// out of programs started with exec.
int OpenDescriptor(const std::string& path, int flags) {
    return Attempt(Operation::Open, path, [&] { return open(path.c_str(), flags | O_CLOEXEC, 0666); });
}

struct DescriptorCloser {
    int Descriptor;

    ~DescriptorCloser() { close(Descriptor); }
};

/// Makes a rename last through a power cut. The file is already in place, so a failure here is not the write's.
void SyncFolderOf(const std::string& path) {
    // Joining "." covers a bare file name: "a.txt" has an empty folder name, which becomes ".",
    // and "b/a.txt" gives "b/.".
    const DescriptorCloser folder{
        open(Paths::Combine(Paths::GetDirectoryName(path), ".").c_str(), O_RDONLY | O_CLOEXEC)};
    fsync(folder.Descriptor);
}

template <class Iterator>
std::vector<std::string> ListEntries(const std::string& directory, fs::file_type type) {
    std::vector<std::string> paths;
    if (!DirectoryExists(directory)) return paths;
    AttemptWithCode(Operation::Read, directory, [&](std::error_code& error) {
        // An entry whose status cannot be read matches neither type and is left out, while an
        // error of the iterator itself ends the listing and throws.
        std::error_code ignored;
        for (Iterator it(directory, error); !error && it != Iterator(); it.increment(error))
            if (it->status(ignored).type() == type) paths.push_back(it->path());
    });
    // Directory iterators promise no order.
    std::ranges::sort(paths);
    return paths;
}

/// A write of more is made in steps, as the system may take only part of it.
constexpr std::size_t LARGEST_WRITE = 1 << 16;

fs::space_info MeasureDrive(const std::string& path) {
    fs::space_info space;
    AttemptWithCode(Operation::Read, path, [&](std::error_code& error) { space = fs::space(path, error); });
    return space;
}

}

// False also when the path cannot be looked at, for instance for lack of permission.
bool FileExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::int64_t GetFileSize(const std::string& path) {
    std::uintmax_t size = 0;
    // On an error file_size returns the largest value, but Attempt throws before that can be cast.
    AttemptWithCode(Operation::Read, path, [&](std::error_code& error) { size = fs::file_size(path, error); });
    return std::int64_t(size);
}

FileStamp GetStamp(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        Fail("look at", path, errno);
    }
    if (!S_ISREG(status.st_mode)) return {};
    const auto toNanoseconds = [](const timespec& time) {
        return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return {.Exists = true,
            .Device = status.st_dev,
            .Inode = status.st_ino,
            .Size = status.st_size,
            .Modified = toNanoseconds(status.st_mtim),
            .Changed = toNanoseconds(status.st_ctim)};
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    ReadInChunks(path, [&](std::string_view chunk) { bytes += chunk; });
    return bytes;
}

std::string ReadText(const std::string& path) {
    std::string text = ReadBytes(path);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

void ReadInChunks(const std::string& path, const std::function<void(std::string_view)>& onChunk) {
    const DescriptorCloser file{OpenDescriptor(path, O_RDONLY)};
    // Each chunk is a view of this buffer, which the next read overwrites: onChunk must copy what
    // it wants to keep.
    char buffer[64 * 1024];
    const auto readChunk = [&] { return read(file.Descriptor, buffer, sizeof buffer); };
    // A count of zero is the end of the file and stops the loop; errors have already thrown.
    while (const auto count = Attempt(Operation::Read, path, readChunk))
        onChunk({buffer, std::size_t(count)});
}

void Write(const std::string& path, std::string_view bytes) {
    // Beside the target, so that the rename stays within one folder; a rename cannot cross file
    // systems.
    const std::string temporary = path + ".writing";
    // Appender adds to what is there, so a leftover from an interrupted write would end up in
    // front of the new bytes.
    unlink(temporary.c_str());
    try {
        Appender file(temporary);
        file.Write(bytes);
        // Must come before the move, or a power cut could leave the final name on a file whose
        // bytes never reached the disk.
        file.Sync();
        Move(temporary, path);
    } catch (const IoError&) {
        unlink(temporary.c_str());
        throw;
    }
}

void Append(const std::string& path, std::string_view bytes) { Appender(path).Write(bytes); }

void Move(const std::string& from, const std::string& to) {
    Attempt(Operation::Rename, from, [&] { return std::rename(from.c_str(), to.c_str()); });
    SyncFolderOf(to);
}

// Holds the whole file in memory and carries over its bytes only, not its permissions or times.
void Copy(const std::string& from, const std::string& to) { Write(to, ReadBytes(from)); }

void CreateDirectory(const std::string& path) {
    // The folder name of a bare file name is empty, and stands for the current folder.
    if (path.empty() || DirectoryExists(path)) return;
    AttemptWithCode(Operation::CreateDirectory, path,
                    [&](std::error_code& error) { fs::create_directories(path, error); });
}

void DeleteFile(const std::string& path) {
    // A missing file is turned into success inside the call, so Fail never sees ENOENT.
    Attempt(Operation::Delete, path, [&] { return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : -1; });
}

void DeleteDirectory(const std::string& path) {
    AttemptWithCode(Operation::Delete, path, [&](std::error_code& error) { fs::remove_all(path, error); });
}

std::vector<std::string> ListFiles(const std::string& directory, bool recursive) {
    // The recursive iterator does not enter folders reached through symbolic links.
    return recursive ? ListEntries<fs::recursive_directory_iterator>(directory, fs::file_type::regular)
                     : ListEntries<fs::directory_iterator>(directory, fs::file_type::regular);
}

std::vector<std::string> ListDirectories(const std::string& directory) {
    return ListEntries<fs::directory_iterator>(directory, fs::file_type::directory);
}

std::vector<std::string> GetDrives() {
    std::vector<std::string> drives;
    std::ifstream mounts("/proc/self/mounts");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint)) continue;
        // Blanks and the like are written as three octal digits after a backslash.
        std::string path;
        for (size_t i = 0; i < mountPoint.size(); ++i) {
            const std::string_view code = std::string_view(mountPoint).substr(i + 1, 3);
            if (mountPoint[i] != '\\' || code.size() < 3 ||
                !std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '7'; })) {
                path += mountPoint[i];
                continue;
            }
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The three digits are then skipped,
            // and the loop steps past the backslash.
            path += static_cast<char>((code[0] - '0') * 64 + (code[1] - '0') * 8 + (code[2] - '0'));
            i += 3;
        }
        std::error_code error;
        // File systems such as /proc report no capacity and are left out.
        if (const fs::space_info space = fs::space(path, error); !error && space.capacity > 0) drives.push_back(path);
    }
    if (drives.empty()) drives.push_back(fs::current_path().root_path().string());
    return drives;
}

std::int64_t GetAvailableSpace(const std::string& path) {
    const auto available = std::int64_t(MeasureDrive(path).available);
    // Nothing can be written to a drive mounted read-only, however empty it is.
    struct statvfs drive {};
    return statvfs(path.c_str(), &drive) == 0 && (drive.f_flag & ST_RDONLY) != 0 ? 0 : available;
}
std::int64_t GetTotalSpace(const std::string& path) { return std::int64_t(MeasureDrive(path).capacity); }

void SetFaultHook(FaultHook hook) { s_FaultHook = std::move(hook); }

Appender::Appender(std::string path) : m_Path(std::move(path)) {
    CreateDirectory(Paths::GetDirectoryName(m_Path));
    // Opened only after its folder exists, as O_CREAT makes no folders. If this throws, the
    // destructor does not run, so no unset descriptor is closed.
    m_Descriptor = OpenDescriptor(m_Path, O_WRONLY | O_CREAT | O_APPEND);
}

// Closing does not force the bytes to the disk; a caller that needs that calls Sync first.
Appender::~Appender() { close(m_Descriptor); }

void Appender::Write(std::string_view bytes) {
    // A record cut short by a full disk would have the next one glued onto it, so a failure takes back its part.
    const off_t end = lseek(m_Descriptor, 0, SEEK_END);
    // Sees `bytes` by reference, so each step writes what is left: 150000 bytes go as 65536, 65536
    // and 18928 when the system takes each step whole.
    const auto writeSome = [&] { return write(m_Descriptor, bytes.data(), std::min(bytes.size(), LARGEST_WRITE)); };
    try {
        while (!bytes.empty())
            bytes.remove_prefix(std::size_t(Attempt(Operation::Write, m_Path, writeSome)));
    } catch (const IoError&) {
        // `end` is negative when the position could not be found, and then nothing is cut.
        if (end >= 0 && ftruncate(m_Descriptor, end) != 0)
            Log::Warning("Could not take back a cut write to {}.", m_Path);
        throw;
    }
}

void Appender::Sync() {
    Attempt(Operation::Sync, m_Path, [&] { return fsync(m_Descriptor); });
}

}
