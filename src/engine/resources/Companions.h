#pragma once

#include "engine/core/StartHooks.h"

#include <typeindex>
#include <vector>

/// An object in a file that has a `Type` (or a subclass) is given a `Companion` unless it lists one, in time for
/// references to find it. Goes in the source file of `Type`.
#define REGISTER_COMPANION(Type, Companion)                                                                            \
    static const bool ENGINE_UNIQUE_NAME(s_Companion, __COUNTER__) =                                                   \
        ::Engine::Companions::Register(typeid(Type), typeid(Companion))

namespace Engine {

class SceneObject;
class TypeInfo;

/// Components that others cannot do without.
class Companions {
public:
    static bool Register(std::type_index type, std::type_index companion);
    static std::vector<const TypeInfo*> FindMissing(const SceneObject& object);
};

}
