#pragma once

#include "engine/core/Callback.h"

#include <string>

namespace Kelto::Saving {

/// The service in `CoreServices` to which the save manager offers every typed save.
class ICloudSaving {
public:
    virtual ~ICloudSaving() = default;

    /// The handler is called once: after the server's values have been read, or at once if they already have.
    virtual void AddReadComplete(Engine::Callback<> handler) = 0;
    virtual void RemoveReadComplete(const Engine::Callback<>& handler) = 0;

    virtual void Save(const std::string& key, int value, bool isEncrypted) = 0;
    virtual void Save(const std::string& key, float value, bool isEncrypted) = 0;
    virtual void Save(const std::string& key, const std::string& value, bool isEncrypted) = 0;

    virtual void ValidateUser(Engine::Callback<void(bool)> onComplete) = 0;
};

}
