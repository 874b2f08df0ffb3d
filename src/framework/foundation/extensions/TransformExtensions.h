#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::TransformExtensions {

/// Sets the local scale that gives this scale in the world.
inline void SetLossyScale(SceneObject& self, Vector3 lossyScale) { self.SetWorldScale(lossyScale); }

}

namespace Kelto::Vector3Extensions {

inline Vector3 InverseScale(Vector3 self, Vector3 other) { return self / other; }

}
