#pragma once

#include "framework/foundation/collections/JsonValue.h"

namespace Kelto::Saving {

/// Values by key, held in memory and written to disk as a whole.
class ISaveFile {
public:
    virtual ~ISaveFile() = default;

    virtual std::string GetFilePath() const = 0;
    virtual bool ContainsKey(const std::string& key) const = 0;

    virtual void Load() = 0;
    virtual float Load(const std::string& key, float defaultValue) const = 0;
    virtual int Load(const std::string& key, int defaultValue) const = 0;
    virtual std::string Load(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void Remove(const std::string& key) = 0;
    /// Writes the file; true when it was written.
    virtual bool Save() = 0;
    /// Sets one value in memory.
    virtual void Save(const std::string& key, JsonValue value) = 0;
};

}
