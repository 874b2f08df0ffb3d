/*
 * Works out the screen's size and orientation from the settings and the window's shape. The app's
 * request and its forbidden orientations are only stored here, and are weighed when the
 * orientation is read.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/Window.h"

#include <bitset>

namespace Engine {

namespace {

ScreenOrientation s_RequestedOrientation = ScreenOrientation::AutoRotation;
// One bit for each value before AutoRotation, set when forbidden, so all are allowed at first.
// AutoRotation itself is out of range, and the bitset throws for it.
std::bitset<static_cast<size_t>(ScreenOrientation::AutoRotation)> s_ForbiddenOrientations;

}

Vector2Int Screen::GetNativeSize() {
    const std::vector<std::string> size = SettingsFile::GetList("device.screenSize");
    if (size.empty()) return Window::GetSize();
    const int width = Strings::ParseInt(size.front()).value_or(0), height = Strings::ParseInt(size.back()).value_or(0);
    // The count matters too: a lone "1280" is both front and back and would pass as 1280 by 1280.
    if (size.size() != 2 || width <= 0 || height <= 0) throw FormatError("device.screenSize is not \"width, height\"");
    return {width, height};
}

ScreenOrientation Screen::GetOrientation() {
    using enum ScreenOrientation;
    const auto [upright, flipped] =
        Window::GetAspect() < 1 ? std::pair(Portrait, PortraitUpsideDown) : std::pair(LandscapeLeft, LandscapeRight);
    // In a wide window under AutoRotation, LandscapeRight wins only if it is allowed and
    // LandscapeLeft is not. A request for a portrait orientation there gives LandscapeLeft.
    const bool isFlipped = s_RequestedOrientation == AutoRotation
                               ? IsAutoRotationAllowed(flipped) && !IsAutoRotationAllowed(upright)
                               : s_RequestedOrientation == flipped;
    return isFlipped ? flipped : upright;
}

void Screen::SetOrientation(ScreenOrientation orientation) { s_RequestedOrientation = orientation; }

bool Screen::IsAutoRotationAllowed(ScreenOrientation orientation) {
    return !s_ForbiddenOrientations.test(static_cast<size_t>(orientation));
}

void Screen::SetAutoRotationAllowed(ScreenOrientation orientation, bool isAllowed) {
    s_ForbiddenOrientations.set(static_cast<size_t>(orientation), !isAllowed);
}

}
