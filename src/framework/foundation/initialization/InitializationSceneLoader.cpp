/*
 * Adds scene 0 before the first scene starts, unless a stored preference switches this off.
 */
#include "framework/foundation/initialization/InitializationSceneLoader.h"

#include "engine/storage/Preferences.h"

namespace Kelto {

REGISTER_HOOK(BEFORE_FIRST_SCENE, InitializationSceneLoader::InitializeOnLoad);

// With nothing stored the value is 1, so loading is on by default.
bool InitializationSceneLoader::IsEnabled() { return Preferences::GetInt(IsEnabledKey, 1) == 1; }

void InitializationSceneLoader::SetEnabled(bool isEnabled) { Preferences::SetInt(IsEnabledKey, isEnabled); }

void InitializationSceneLoader::InitializeOnLoad() {
    if (IsEnabled()) LoadScene(0, eLoadMode::ADDITIVE);
}

void InitializationSceneLoader::LoadScene(int buildIndex, eLoadMode mode) {
    // If the app is opened on scene 0 itself, this check keeps a second copy from being added.
    if (Scenes::GetActive()->GetIndex() != buildIndex) Scenes::Load(buildIndex, mode);
}

}
