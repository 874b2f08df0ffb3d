#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::ObjectExtensions {

/// For code that takes either an object or one of its components.
inline SceneObject& GetSceneObject(SceneObject& self) { return self; }
inline SceneObject& GetSceneObject(const Component& self) { return self.GetObject(); }

}
