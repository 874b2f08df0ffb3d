#pragma once

#include <string>

namespace Kelto::Downloads::FileIO {

/// One place that holds content files, below its own "Content" folder. Relative paths come from servers, so one that
/// is absolute or climbs out with ".." is refused: it exists nowhere and is never deleted.
class AssetDirectory {
public:
    virtual ~AssetDirectory() = default;

    /// The root of the place, which holds the content folder.
    virtual std::string PathDirectory() const = 0;
    virtual bool FileExists(const std::string& path) const = 0;

    /// The content folder.
    std::string Path() const;
    bool Exists(const std::string& relativePath) const;
    /// Empty for a path that would leave the content folder.
    std::string RelativeToAbsolutePath(const std::string& path) const;
    /// Takes the content folder out of the path wherever it appears; a leading "/" stays.
    std::string AbsoluteToRelativePath(const std::string& absolutePath) const;

    static std::string Combine(const std::string& path1, const std::string& path2);
};

/// Where downloads land, and may be replaced or deleted.
class PersistentAssets final : public AssetDirectory {
public:
    std::string PathDirectory() const override;
    bool FileExists(const std::string& path) const override;
    /// Logs what it cannot do, and never throws.
    void Delete(const std::string& relativePath) const;
};

/// What ships with the app, read-only.
class StreamingAssets final : public AssetDirectory {
public:
    std::string PathDirectory() const override;
    bool FileExists(const std::string& path) const override;
};

/// Both places, the persistent one first.
class Files {
public:
    static const FileIO::PersistentAssets PersistentAssets;
    static const FileIO::StreamingAssets StreamingAssets;

    static bool Exists(const std::string& relativePath);
    /// The persistent copy, else the packaged one, else empty.
    static std::string GetLocalPath(const std::string& relativePath);
};

/// Asks the device's file plug-in about a packaged file, which on a phone lies inside the app's archive.
class AndroidFileHelper {
public:
    /// False away from the phone.
    static bool Exists(const std::string& path);
};

}

namespace Kelto::Downloads {

class CryptographyHelper {
public:
    /// Lower-case hexadecimal; empty when there is no such file.
    static std::string Md5(const std::string& filename);
};

}
