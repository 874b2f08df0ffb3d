#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// The hints and idle prompts live above the ingredients; they put here how an ingredient reaches them.
struct IngredientFeedback {
    /// Starts or stops the gesture hint on that object.
    static inline std::function<void(Ref<SceneObject> hint, bool isPlaying)> SwitchHint;
    /// Every idle prompt stops while the child plays.
    static inline std::function<void()> StopAllInactivityObjects;
    /// The idle prompts count again from now.
    static inline std::function<void()> StartInactivityObject;
};

}
