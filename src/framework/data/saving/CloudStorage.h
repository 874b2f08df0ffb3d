/*
 * Defines a key-value store with typed overloads for bool, int, float and text, and an
 * implementation that satisfies it without storing anything. SaveManager holds its store through
 * the CloudStorage alias, so its sync and clear calls end in the empty methods here.
 */
#pragma once

#include <string>

namespace Kelto::Saving {

/// A platform's own cloud key-value store.
class ICloudStorageService {
public:
    virtual ~ICloudStorageService() = default;

    virtual void Init() = 0;
    virtual bool Sync() = 0;
    virtual bool ContainsKey(const std::string& key) const = 0;
    // A string literal passed to Save picks this overload and not the text one, since a pointer
    // turns into bool by a built-in conversion but into std::string only by a user-defined one.
    // Wrap literals in std::string; the same holds for the default values of Load.
    virtual void Save(const std::string& key, bool value) = 0;
    virtual void Save(const std::string& key, int value) = 0;
    virtual void Save(const std::string& key, float value) = 0;
    virtual void Save(const std::string& key, const std::string& value) = 0;
    virtual bool Load(const std::string& key, bool defaultValue) const = 0;
    virtual int Load(const std::string& key, int defaultValue) const = 0;
    virtual float Load(const std::string& key, float defaultValue) const = 0;
    virtual std::string Load(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void ClearCloudAccount() = 0;
};

/// For a platform without such a store: it keeps nothing.
class DefaultCloudStorageService : public ICloudStorageService {
public:
    bool IsCloudAvailable() const { return true; }

    void Init() override {}
    bool Sync() override { return true; }
    // Agrees with the Load overloads below, which hand back the caller's default whatever the key.
    bool ContainsKey(const std::string&) const override { return false; }
    void Save(const std::string&, bool) override {}
    void Save(const std::string&, int) override {}
    void Save(const std::string&, float) override {}
    void Save(const std::string&, const std::string&) override {}
    bool Load(const std::string&, bool defaultValue) const override { return defaultValue; }
    int Load(const std::string&, int defaultValue) const override { return defaultValue; }
    float Load(const std::string&, float defaultValue) const override { return defaultValue; }
    std::string Load(const std::string&, const std::string& defaultValue) const override { return defaultValue; }
    void ClearCloudAccount() override {}
};

/// The store of the platform that we run on.
using CloudStorage = DefaultCloudStorageService;

}
