#pragma once

#include "framework/foundation/collections/JsonValue.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelto::Downloads::Manifest {

/// What a manifest says of one file.
class ManifestData {
public:
    virtual ~ManifestData() = default;

    const std::string& GetHash() const { return _hash; }
    void SetHash(std::string hash) { _hash = std::move(hash); }
    const std::string& GetDate() const { return _date; }
    void SetDate(std::string date) { _date = std::move(date); }

    /// Its members as the file holds them, without the empty ones.
    virtual Hashtable ToHashtable() const;
    virtual void ParseHashtable(const Hashtable& ht);
    std::string ToString() const;

    /// By hash; two missing entries are equal too.
    static bool AreEqual(const ManifestData* a, const ManifestData* b);

protected:
    static void Put(Hashtable& table, const std::string& key, const std::string& value);

private:
    std::string _hash;
    std::string _date;
};

/// What the device knows of a file that it has, or is fetching.
class LocalManifestData final : public ManifestData {
public:
    bool GetDownloading() const { return _downloading; }
    void SetDownloading(bool downloading) { _downloading = downloading; }
    bool GetExists() const { return _exists; }
    void SetExists(bool exists) { _exists = exists; }

    Hashtable ToHashtable() const override;
    void ParseHashtable(const Hashtable& ht) override;
    /// Takes every member that `data` has; a server entry leaves the two flags as they are.
    void Update(const ManifestData& data);

private:
    bool _downloading = false;
    bool _exists = false;
};

/// The content files by their path below the content folder, each with a hash and a date. It is walked in the
/// order of the paths.
class Manifest {
public:
    virtual ~Manifest() = default;

    template <class T>
    static std::unique_ptr<T> Create() {
        return std::make_unique<T>();
    }
    /// From its file when there is one, else empty.
    template <class T>
    static std::unique_ptr<T> CreateOrLoad() {
        auto manifest = Create<T>();
        manifest->Load();
        return manifest;
    }
    template <class T>
    static std::unique_ptr<T> FromJSON(std::string_view json) {
        auto manifest = Create<T>();
        manifest->ParseJSON(json);
        return manifest;
    }

    virtual std::string LocalFileName() const = 0;
    std::string FilePath() const;

    /// None when the path is not listed.
    ManifestData* operator[](const std::string& path) const;
    bool Contains(const std::string& path) const { return ManifestInternal.contains(path); }
    /// Empty when the path or its hash is missing.
    std::string GetHash(const std::string& path) const;
    /// A sorted copy, so the manifest may change while it is walked.
    std::vector<std::string> GetPaths() const;

    std::string ToJson() const;
    void ParseJSON(std::string_view json);

protected:
    virtual std::unique_ptr<ManifestData> CreateData() const { return std::make_unique<ManifestData>(); }
    void Load();

    std::map<std::string, std::unique_ptr<ManifestData>> ManifestInternal;
};

/// The copy of the content server's manifest.
class ServerManifest final : public Manifest {
public:
    std::string LocalFileName() const override { return "Manifest.json"; }
};

/// What the device has. It writes itself only when something changed.
class LocalManifest final : public Manifest {
public:
    std::string LocalFileName() const override { return "Local.json"; }

    LocalManifestData* operator[](const std::string& path) const;
    /// Those that are being fetched, in path order.
    std::vector<LocalManifestData*> GetActiveDownloads() const;
    int GetActiveDownloadCount() const { return static_cast<int>(GetActiveDownloads().size()); }

    /// Throws ArgumentError for a path that is listed already.
    void Add(const std::string& path, std::unique_ptr<LocalManifestData> data, bool saveImmediate);
    void Add(const std::string& path, const ManifestData& data, bool saveImmediate);
    /// Adds or replaces, and marks the file as present.
    void Update(const std::string& path, std::unique_ptr<LocalManifestData> data, bool saveImmediate);
    /// Copies the server manifest's entry, when it has one.
    void AddFromServerManifest(const std::string& path, bool saveImmediate);
    /// Also deletes the file.
    void Remove(const std::string& path, bool saveImmediate);
    /// Writes the file, when something changed.
    void Save();
    void MarkChanged() { _cacheChanged = true; }

protected:
    std::unique_ptr<ManifestData> CreateData() const override { return std::make_unique<LocalManifestData>(); }

private:
    bool _cacheChanged = false;
};

}
