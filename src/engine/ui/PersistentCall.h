#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

/// A call written in a scene: the bound method `method` of the object `on`, with an optional argument.
/// `<clicked><Call on="../Shop" method="Open" argument="cakes" /></clicked>`
struct PersistentCall {
    static void Describe(Fields<PersistentCall>& fields);

    Ref<SceneObject> On;
    std::string Method;
    std::string Argument;

    /// Logs an error when the object is gone or none of its components has the method.
    static void InvokeAll(const std::vector<PersistentCall>& calls);
};

}
