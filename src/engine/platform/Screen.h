#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
ENUM_NAMES(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation)

enum class FullScreenMode { FullScreenWindow, Windowed };
enum class SleepTimeout { NeverSleep, SystemSetting };

/// The device's screen, which the window stands for. A desktop cannot be turned, so the orientation follows the
/// window's shape, and what the app asks for only decides which way up that counts.
class Screen {
public:
    /// A monitor has been connected, removed or turned.
    static inline Event<> DisplaysUpdated;

    /// In pixels: the setting "device.screenSize", or else the window's size.
    static Vector2Int GetNativeSize();

    /// Never `AutoRotation`.
    static ScreenOrientation GetOrientation();
    static void SetOrientation(ScreenOrientation orientation);
    static bool IsAutoRotationAllowed(ScreenOrientation orientation);
    static void SetAutoRotationAllowed(ScreenOrientation orientation, bool isAllowed);
};

}
