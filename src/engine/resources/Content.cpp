/*
 * Keeps one index from content names to files, whether they lie loose on disk or inside a pack,
 * and reads their bytes. Mounting a root first lists its pack and then its loose folders, and each
 * later entry replaces an earlier one of the same name. Lookups hand out pointers into that index,
 * and a file's record then decides whether to read a loose file, a stretch of a pack or a deflated
 * stretch that must be inflated and checked. The pack writer and the pack indexer share one table
 * layout, so a change to either needs the same change in the other.
 */
#include "engine/resources/Content.h"

#include "engine/core/Errors.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

// The image writer's deflater, which its header declares only alongside its implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength, int quality);

namespace Engine {

namespace {

// Indexing loose files, accepting pack entries and writing packs all go by this list, so a folder
// added here takes part in all three.
constexpr std::array<const char*, 3> FOLDERS{"resources", "scenes", "shaders"};
/// A pack starts with these bytes, then the number of files, each file's name, place, size and stored size, and then
/// the files' bytes. Numbers are little-endian.
constexpr std::string_view PACK_MAGIC = "DVPACK\x01\n";

/// A deflated file's two-byte header and four-byte checksum around its stream.
constexpr size_t ZLIB_FRAME = 6;
/// How many earlier places the deflater tries for each match: past this the text shrinks by well under a percent more.
constexpr int DEFLATE_EFFORT = 32;

/// The checksum that closes a deflated file, over its inflated bytes.
std::uint32_t Adler32(std::string_view bytes) {
    // The largest prime below 65536, so both sums fit in 16 bits and can share one 32-bit result.
    constexpr std::uint32_t MODULUS = 65521;
    // Starting at 1 makes the checksum of no bytes 1. For the single byte 97, low becomes 98 and
    // high 98, giving 0x00620062.
    std::uint32_t low = 1, high = 0;
    for (const char byte : bytes) {
        low = (low + static_cast<unsigned char>(byte)) % MODULUS;
        high = (high + low) % MODULUS;
    }
    return high << 16 | low;
}

// Reads four bytes without checking, so the caller must pass at least that many.
std::uint32_t ReadBigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Allocated once and not destroyed, so it stays usable while other statics are torn down. The
// transparent comparison lets a string_view be looked up without building a string.
auto& ContentIndex() {
    static auto* index = new std::map<std::string, ContentFile, std::less<>>;
    return *index;
}

auto& AddedRoots() {
    static auto* roots = new std::vector<std::filesystem::path>;
    return *roots;
}

bool IsInFolders(std::string_view name) {
    return std::ranges::any_of(FOLDERS, [&](std::string_view folder) {
        // The size test comes first so that the index of the slash is in range. "scenes/A.xml"
        // passes, while "scenes" and "scenes2/A.xml" do not.
        return name.size() > folder.size() && name.starts_with(folder) && name[folder.size()] == '/';
    });
}

template <class T>
void Put(std::string& out, T value) {
    // Lowest byte first whatever the machine's own order: a 32-bit 258 is written as the bytes 2,
    // 1, 0, 0.
    for (size_t byte = 0; byte < sizeof value; ++byte)
        out.push_back(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * byte) & 0xff));
}

template <class T>
T Take(std::istream& in) {
    // A short read leaves the remaining bytes zero and the stream failed, so callers test the
    // stream before relying on the value.
    std::array<unsigned char, sizeof(T)> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    T value = 0;
    for (size_t byte = 0; byte < sizeof(T); ++byte)
        value |= static_cast<T>(bytes[byte]) << (8 * byte);
    return value;
}

/// The pack's files, each checked to lie within the pack and to be named below one of the content's folders.
void IndexPack(const std::filesystem::path& root, const std::filesystem::path& pack) {
    std::ifstream in(pack, std::ios::binary);
    const auto fail = [&](std::string_view why) { throw LoadError(pack.string(), 0, why); };
    std::string magic(PACK_MAGIC.size(), '\0');
    in.read(magic.data(), static_cast<std::streamsize>(magic.size()));
    if (!in || magic != PACK_MAGIC) fail("This is not a pack of content");
    std::error_code noSize;
    const std::uint64_t packSize = std::filesystem::file_size(pack, noSize);
    const auto count = Take<std::uint32_t>(in);
    std::vector<ContentFile> files;
    // Testing the stream as well ends the loop at the first short read, however large a count the
    // pack claims.
    for (std::uint32_t i = 0; i < count && in; ++i) {
        const auto length = Take<std::uint32_t>(in);
        // Checked before the string is allocated, so a damaged length cannot ask for gigabytes.
        if (length > 4096) fail("A name in the pack is too long");
        std::string name(length, '\0');
        in.read(name.data(), length);
        ContentFile file{.Name = name, .Path = root / name, .Pack = pack};
        file.Offset = Take<std::uint64_t>(in);
        file.Size = Take<std::uint64_t>(in);
        file.StoredSize = Take<std::uint64_t>(in);
        if (!in) break;
        if (!IsInFolders(name) || name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
            fail("The pack names a file outside the content: " + name);
        // Subtracting from the pack's size avoids the overflow that adding offset and stored size
        // could cause. In a pack of 100 bytes, offset 90 leaves room for 10, so a stored size of
        // 20 fails.
        if (file.Offset > packSize || file.StoredSize > packSize - file.Offset)
            fail("The pack's file lies past its end: " + name);
        // Deflating shrinks nothing by more than about a thousand times.
        if (file.StoredSize > file.Size || file.Size / 1100 > file.StoredSize)
            fail("The pack gives a file a size that its bytes cannot have: " + name);
        files.push_back(std::move(file));
    }
    if (!in) fail("The pack's table of files is cut short");
    // Entries reach the index only once the whole table has passed, so a rejected pack adds none
    // of its files.
    for (ContentFile& file : files) {
        // Copied because the record, name included, is moved from in the next statement.
        const std::string name = file.Name;
        ContentIndex()[name] = std::move(file);
    }
}

void Index(const std::filesystem::path& root) {
    // The pack goes first so that a loose file of the same name takes its place below.
    if (const std::filesystem::path pack = root / Content::PACK_NAME; std::filesystem::is_regular_file(pack))
        IndexPack(root, pack);
    // Joining an empty path adds the closing separator, so cutting this many characters leaves the
    // name. With root "/game" the length is 6, and "/game/scenes/A.xml" becomes "scenes/A.xml".
    const size_t rootLength = (root / "").native().size();
    for (const char* folder : FOLDERS) {
        // With an error code, a folder that is not there yields an empty iteration instead of an
        // exception, so a root need not have all the folders.
        std::error_code noSuchFolder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, noSuchFolder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().native().substr(rootLength);
            // The whole record is replaced, which also empties Pack, so a file that was packed is
            // now read from its loose path.
            ContentIndex()[name] = {.Name = name, .Path = entry.path()};
        }
    }
}

}

std::string FileSpan::Read(std::uint64_t count) const {
    std::ifstream file(File, std::ios::binary);
    if (!file) throw LoadError(File.string(), 0, "The file cannot be read");
    // The result is still TO_THE_END only when neither the caller nor the span sets a limit; then
    // the length must come from the file itself.
    std::uint64_t length = std::min(count, Size);
    if (length == TO_THE_END) {
        std::error_code noSize;
        const std::uint64_t whole = std::filesystem::file_size(File, noSize);
        // An offset beyond the end gives no bytes, where a plain subtraction would wrap to a huge
        // length.
        length = noSize || whole < Offset ? 0 : whole - Offset;
    }
    std::string bytes(length, '\0');
    file.seekg(static_cast<std::streamoff>(Offset));
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    // Running short is an error only when the whole of a span of known size was wanted. Asking a
    // 100-byte span for its first 16 bytes returns what there is.
    if (bytes.size() != length && Size != TO_THE_END && count >= Size)
        throw LoadError(File.string(), 0, "The file cannot be read to its end");
    return bytes;
}

std::string ContentFile::ReadAll() const {
    if (Pack.empty()) {
        const std::ifstream file(Path, std::ios::binary);
        if (!file) throw LoadError(Name, 0, "The file cannot be read");
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return std::move(bytes).str();
    }
    std::string stored = FileSpan(Pack, Offset, StoredSize).Read();
    // Equal sizes mark bytes stored as they were, so they must not go through the inflater.
    if (StoredSize == Size) return stored;
    std::string bytes(Size, '\0');
    // The order matters: the length test makes room for the four checksum bytes, and the size test
    // makes the casts to int valid. The inflater must then fill exactly the recorded size, and the
    // checksum is compared here because stb_image does not verify it.
    if (stored.size() < ZLIB_FRAME || bytes.size() > INT_MAX ||
        stbi_zlib_decode_buffer(bytes.data(), static_cast<int>(bytes.size()), stored.data(),
                                static_cast<int>(stored.size())) != static_cast<int>(bytes.size()) ||
        Adler32(bytes) != ReadBigEndian32(std::string_view(stored).substr(stored.size() - 4)))
        throw LoadError(Name, 0, "The file's packed bytes are damaged");
    return bytes;
}

FileSpan ContentFile::GetSpan() const {
    if (Pack.empty()) return {Path};
    if (StoredSize != Size) throw LoadError(Name, 0, "The file is packed deflated and can only be read whole");
    return {Pack, Offset, Size};
}

void Content::Mount(const std::vector<std::filesystem::path>& roots) {
    // Ends the life of every pointer that Find or List has handed out.
    ContentIndex().clear();
    for (const std::filesystem::path& root : roots)
        Index(root);
    // Indexed last so that added roots keep hiding mounted files of the same name after a new
    // mount.
    for (const std::filesystem::path& root : AddedRoots())
        Index(root);
}

void Content::AddRoot(const std::filesystem::path& root) {
    AddedRoots().push_back(root);
    Index(root);
}

void Content::RemoveRoot(const std::filesystem::path& root) {
    std::erase(AddedRoots(), root);
    // The closing separator keeps "/data/a" from also matching files below "/data/ab". Packed
    // files match too, since their Path is built from the root.
    const std::string prefix = (root / "").native();
    std::erase_if(ContentIndex(), [&](const auto& entry) { return entry.second.Path.native().starts_with(prefix); });
}

// The pointer leads into the index and holds until its entry is erased or the index is mounted
// anew.
const ContentFile* Content::Find(std::string_view name) {
    const auto found = ContentIndex().find(name);
    return found == ContentIndex().end() ? nullptr : &found->second;
}

std::vector<const ContentFile*> Content::List(std::string_view folder) {
    // With the slash, "scenes/Level" does not take in "scenes/Level2/A.xml". Names are sorted, so
    // those sharing the prefix stand together and the walk stops at the first that differs.
    const std::string prefix = std::string(folder) + (folder.ends_with('/') ? "" : "/");
    std::vector<const ContentFile*> files;
    for (auto entry = ContentIndex().lower_bound(prefix);
         entry != ContentIndex().end() && entry->first.starts_with(prefix); ++entry)
        files.push_back(&entry->second);
    return files;
}

std::vector<std::string> Content::WritePack(const std::filesystem::path& root, const std::filesystem::path& pack,
                                            const std::vector<std::string>& deflated,
                                            const std::vector<std::string>& kept) {
    const auto isAmong = [](const std::vector<std::string>& extensions, const std::filesystem::path& path) {
        // Extensions are compared exactly, with their leading dot and in the same case, such as
        // ".xml".
        return std::ranges::find(extensions, path.extension().string()) != extensions.end();
    };
    // Sorting by name makes the pack's order independent of the order in which the disk lists
    // files.
    std::map<std::string, std::filesystem::path> chosen;
    const size_t rootLength = (root / "").native().size();
    for (const char* folder : FOLDERS) {
        std::error_code noSuchFolder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, noSuchFolder)) {
            if (entry.is_regular_file() && (isAmong(deflated, entry.path()) || isAmong(kept, entry.path())))
                chosen[entry.path().native().substr(rootLength)] = entry.path();
        }
    }
    std::vector<std::string> names;
    std::vector<std::string> stored;
    std::vector<std::uint64_t> sizes;
    for (const auto& [name, path] : chosen) {
        const ContentFile loose{.Name = name, .Path = path};
        std::string bytes = loose.ReadAll();
        // Taken before deflating may replace the bytes, since the table needs the inflated size as
        // well.
        sizes.push_back(bytes.size());
        if (isAmong(deflated, path)) {
            if (bytes.size() > INT_MAX) throw LoadError(name, 0, "The file is too large to deflate");
            int length = 0;
            unsigned char* deflatedBytes = stbi_zlib_compress(reinterpret_cast<unsigned char*>(bytes.data()),
                                                              static_cast<int>(bytes.size()), &length, DEFLATE_EFFORT);
            if (!deflatedBytes) throw LoadError(name, 0, "The file cannot be deflated");
            std::string packed(reinterpret_cast<const char*>(deflatedBytes), static_cast<size_t>(length));
            // The deflater's buffer belongs to the caller and is released once its bytes are
            // copied.
            std::free(deflatedBytes);
            // Kept as it is where deflating gains nothing, which the reader tells by the two sizes being equal.
            if (packed.size() < bytes.size()) bytes = std::move(packed);
        }
        stored.push_back(std::move(bytes));
        names.push_back(name);
    }

    std::string table(PACK_MAGIC);
    Put(table, static_cast<std::uint32_t>(names.size()));
    // Offsets count from the start of the pack, so the table's full size must be known before the
    // first is written. One file named "scenes/A.xml" gives 12 bytes of header plus 4 + 12 + 24,
    // so its bytes start at 52.
    std::uint64_t tableSize = table.size();
    for (const std::string& name : names)
        tableSize += sizeof(std::uint32_t) + name.size() + 3 * sizeof(std::uint64_t);
    // Files alike are stored once, and each of their names points at the same bytes.
    std::unordered_map<std::string_view, std::uint64_t> placed;
    // The map's keys are views into the stored strings, which must stay unchanged while it is in
    // use.
    std::vector<bool> isFirst(names.size());
    std::uint64_t offset = tableSize;
    for (size_t i = 0; i < names.size(); ++i) {
        const auto [place, isNew] = placed.try_emplace(stored[i], offset);
        isFirst[i] = isNew;
        Put(table, static_cast<std::uint32_t>(names[i].size()));
        table += names[i];
        Put(table, place->second);
        Put(table, sizes[i]);
        Put(table, static_cast<std::uint64_t>(stored[i].size()));
        if (isNew) offset += stored[i].size();
    }
    std::ofstream out(pack, std::ios::binary | std::ios::trunc);
    out << table;
    // Follows the order in which the offsets were given out, skipping repeats, so each stretch
    // lands where the table says.
    for (size_t i = 0; i < stored.size(); ++i)
        if (isFirst[i]) out << stored[i];
    // Flushing here brings out a late write error while it can still be thrown.
    if (!out.flush()) throw LoadError(pack.string(), 0, "The pack cannot be written");
    return names;
}

}
