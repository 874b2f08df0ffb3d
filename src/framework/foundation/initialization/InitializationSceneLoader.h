#pragma once

#include "engine/scene/Scenes.h"
#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Loads the start-up scene beside whatever other scene the app is opened on.
class InitializationSceneLoader {
public:
    static constexpr const char* IsEnabledKey = "Initialization.SceneLoader.IsEnabled";

    static bool IsEnabled();
    static void SetEnabled(bool isEnabled);

    static void InitializeOnLoad();
    /// Unless it is the active scene already.
    static void LoadScene(int buildIndex, eLoadMode mode);
};

}
