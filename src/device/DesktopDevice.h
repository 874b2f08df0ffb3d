#pragma once

/// Desktop versions of the Android system and plug-in classes, behind the engine's bridge.
namespace DesktopDevice {

enum class eGallery { USER_PICTURES, DATA_FOLDER };

/// Defines every class. Call it once the settings are loaded and before the first scene.
void Install(eGallery gallery);

}
