/*
 * Sorts the screen's shape into a small set of aspects, once as an enum value for the hub and once
 * as a ratio name. Orientation and the enum value prefer the first display of the hardware service
 * and fall back to the native screen size. The ratio name takes its numbers from the native size
 * and asks the display only which way round to divide them.
 */
#include "framework/crosspromo/hub/KeltoNetworkHardwareSettings.h"

#include "engine/platform/Screen.h"
#include "framework/crosspromo/network/MathExtensions.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/services/CoreServices.h"

#include <utility>

namespace Kelto::KeltoNetwork::Hub {

namespace {

const std::pair<float, const char*> AspectRatioNames[] = {{2.11f, "19:9"},   {2.0f, "2:1"},   {1.77f, "16:9"},
                                                          {1.72f, "160:93"}, {1.6f, "16:10"}, {1.33f, "4:3"},
                                                          {0.56f, "75:133"}};

// Null when there is no hardware service or it lists no display; callers then use the native size.
std::shared_ptr<IDisplay> GetDisplay() {
    const auto hardware = CoreServices::Get<IHardwareService>();
    if (!hardware) return nullptr;
    const auto displays = hardware->GetDevices<IDisplay>();
    return displays.empty() ? nullptr : displays.front();
}

// A height of 0 counts as square, which avoids the division and ends as _4x3 in GetPlayerAspect.
float GetContentAspect() {
    if (const auto display = GetDisplay()) return display->GetAspectRatio();
    const Vector2Int size = Screen::GetNativeSize();
    return size.y == 0 ? 1.0f : static_cast<float>(size.x) / static_cast<float>(size.y);
}

}

bool KeltoNetworkHardwareSettings::IsPortrait() {
    if (const auto display = GetDisplay()) return display->GetAspectRatio() < 1;
    const Vector2Int size = Screen::GetNativeSize();
    return size.x < size.y;
}

KeltoNetworkHardwareSettings::ePlayerAspect KeltoNetworkHardwareSettings::GetPlayerAspect() {
    const float aspect = GetContentAspect();
    if (aspect < 1) {
        const float inverse = 1 / aspect;
        if (inverse >= 2) return ePlayerAspect::_1x2;
        return inverse >= 1.77f ? ePlayerAspect::_9x16 : ePlayerAspect::_3x4;
    }
    if (aspect >= 2) return ePlayerAspect::_2x1;
    return aspect >= 1.77f ? ePlayerAspect::_16x9 : ePlayerAspect::_4x3;
}

// The enum value is the index, so the names must stay in the order of ePlayerAspect.
std::string KeltoNetworkHardwareSettings::GetPlayerAspectName(ePlayerAspect aspect) {
    static const char* const names[] = {"None", "_4x3", "_2x1", "_16x9", "_3x4", "_1x2", "_9x16"};
    return names[static_cast<int>(aspect)];
}

std::string KeltoNetworkHardwareSettings::GetAspectRatio() {
    const Vector2Int size = Screen::GetNativeSize();
    if (size.x <= 0 || size.y <= 0) return "Others";
    const double ratio = IsPortrait() ? static_cast<double>(size.y) / size.x : static_cast<double>(size.x) / size.y;
    // The match below is exact, so table values must be cut to two decimals, not rounded:
    // 1920x1080 gives 1.777, then 1.77 and "16:9". A key below 1 arises only when the display and
    // the native size disagree on orientation.
    const float key = MathExtensions::TruncateTwoDecimalsNoRounding(ratio);
    for (const auto& [value, name] : AspectRatioNames)
        if (key == value) return name;
    return "Others";
}

}
