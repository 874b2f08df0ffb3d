#pragma once

#include "framework/foundation/services/CoreServices.h"

namespace Kelto {

class Permission {
public:
    explicit Permission(std::string id) : m_ID(std::move(id)) {}

    const std::string& GetID() const { return m_ID; }
    bool operator==(const Permission&) const = default;

private:
    std::string m_ID;
};

/// The camera and microphone permissions. Found in `CoreServices`.
class IPermissionsService {
public:
    virtual ~IPermissionsService() = default;

    /// With a permission whose state may have changed: ask `IsAllowed`.
    Event<const Permission&> Updated;

    virtual const Permission& GetCamera() const = 0;
    virtual const Permission& GetMicrophone() const = 0;
    virtual bool IsAllowed(const Permission& permission) const = 0;
    /// Does nothing for one that is granted already.
    virtual void Request(const Permission& permission) = 0;
};

}
