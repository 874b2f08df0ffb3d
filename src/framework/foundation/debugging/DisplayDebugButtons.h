#pragma once

#include "framework/foundation/debugging/DebugOverlay.h"

namespace Kelto {

/// In development builds, a button that switches the other debug controls on and off.
class DisplayDebugButtons : public DebugOverlay {
public:
    static constexpr const char* SaveKey = "ShowDebug";

    static void Describe(Fields<DisplayDebugButtons>& fields);

    static bool GetDisplayDebugButton();
    static void SetDisplayDebugButton(bool isDisplayed);

    /// Fractions of the screen, from its top left; the font's is of its width.
    Vector2 ScreenSpacePosition{0.75f, 0};
    Vector2 ScreenPercentageSize{0.25f, 0.1f};
    float FontSize = 0.02f;

protected:
    void Draw() override;
};

}
