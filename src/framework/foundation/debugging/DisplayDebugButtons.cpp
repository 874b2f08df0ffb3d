/*
 * Draws a button that flips a stored flag, which other debug displays read through the static
 * getter before they draw.
 */
#include "framework/foundation/debugging/DisplayDebugButtons.h"

#include "engine/storage/Preferences.h"
#include "framework/foundation/BuildInfo.h"

namespace Kelto {

REGISTER_TYPE(DisplayDebugButtons, DebugOverlay);

void DisplayDebugButtons::Describe(Fields<DisplayDebugButtons>& fields) {
    fields.Optional("screenSpacePosition", &DisplayDebugButtons::ScreenSpacePosition);
    fields.Optional("screenPercentageSize", &DisplayDebugButtons::ScreenPercentageSize);
    fields.Optional("fontSize", &DisplayDebugButtons::FontSize);
}

// With nothing stored the default of 1 applies, so the controls start switched on.
bool DisplayDebugButtons::GetDisplayDebugButton() { return Preferences::GetInt(SaveKey, 1) == 1; }

void DisplayDebugButtons::SetDisplayDebugButton(bool isDisplayed) { Preferences::SetInt(SaveKey, isDisplayed); }

void DisplayDebugButtons::Draw() {
    if (!BuildInfo::IsDevelopmentBuild()) return;
    const Vector2 screen = GetScreenSize();
    // With the default fields a 1920 by 1080 screen gives a button from (1440, 0) to (1920, 108),
    // and a font size of 38.4 cut to 38.
    const Rect area =
        Rect::FromMinMax(ScreenSpacePosition * screen, (ScreenSpacePosition + ScreenPercentageSize) * screen);
    // The flag changes only the caption; if it hid the button too, nothing here could switch it on
    // again.
    const bool isOn = GetDisplayDebugButton();
    if (DebugGui::Button(area, isOn ? "Debug Buttons: ON" : "Debug Buttons: OFF", std::trunc(FontSize * screen.x)))
        SetDisplayDebugButton(!isOn);
}

}
