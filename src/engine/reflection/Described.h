#pragma once

#include "engine/core/Tracked.h"

#include <string>
#include <string_view>

namespace Engine {

class TypeInfo;
template <class T>
class Fields;

/// What components and assets share: a registered type whose fields and methods are known by name.
class Described : public Tracked {
public:
    /// Throws `InvalidOperationError` when the class has no `REGISTER_TYPE`.
    const TypeInfo& GetType() const;
    /// "Steam" and "Kelto.Baking.Steam".
    std::string GetTypeName() const;
    std::string GetFullTypeName() const;

    /// Calls a method that `Describe` has bound. Returns false when there is none of this name.
    bool CallMethod(std::string_view name, std::string_view argument = {});

    /// Runs once a whole file has been read, for templates too, and before any other hook. Throw to reject the data:
    /// the error gets the file and line.
    virtual void WhenLoaded() {}
    /// Runs on a fresh copy, once the described fields of the whole copied tree are set.
    virtual void WhenCopied(const Described& /*original*/) {}
    /// Runs after a clip has written fields directly.
    virtual void WhenAnimated() {}
};

}
