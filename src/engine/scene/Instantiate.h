#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

/// Where a copy goes. Whatever is not given is as in the original, local to the new parent.
struct Placement {
    Ref<SceneObject> Parent;
    /// In world space.
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
};

/// Copies a template or a live object with its children and described fields; references within the copied tree point
/// into the copy. It is named "...(Clone)", and its created and enabled hooks have run when the call returns.
/// Throws `MissingObjectError` for an empty original.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Placement& placement = {});

namespace Detail {

Ref<Component> InstantiateComponent(const Component& original, const Placement& placement);

}

/// Copies the component's whole object, and gives the component's copy.
template <class T>
    requires(!std::is_same_v<T, SceneObject>)
Ref<T> Instantiate(const Ref<T>& original, const Placement& placement = {}) {
    return Detail::InstantiateComponent(dynamic_cast<const Component&>(*original), placement).template As<T>();
}

}
