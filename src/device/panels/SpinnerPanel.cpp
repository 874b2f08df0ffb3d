/*
 * Draws one frame of the ring from the clock alone. Nothing is kept between draws except the shade
 * flag, so skipped frames cannot put the dots out of step.
 */
#include "device/panels/SpinnerPanel.h"

#include "device/panels/PanelPainter.h"
#include "engine/core/Time.h"

namespace DesktopDevice {

using namespace Engine;

void SpinnerPanel::Draw(PanelPainter& painter) {
    constexpr int DOTS = 10;
    constexpr float RING_RADIUS = 44;
    if (m_IsShaded) painter.DrawShade();
    painter.DrawRoundedBox({-80, -80, 160, 160}, 36, PanelColors::CARD);
    for (int dot = 0; dot < DOTS; ++dot) {
        // Each dot swells as the head of the ring passes it, once a second, and then fades.
        const float turn = float(dot) / DOTS;
        // At 2.5 seconds, dot 0 (turn 0) has strength 1 - 0.5 = 0.5, so its radius is halfway
        // between 5 and 11: 8.
        const float strength = 1 - Math::Repeat(Time::Unscaled() - turn, 1);
        const float radius = Math::Lerp(5, 11, strength);
        const Vector2 centre = Vector2(std::sin(2 * Math::PI * turn), std::cos(2 * Math::PI * turn)) * RING_RADIUS;
        painter.DrawRoundedBox(Rect::FromMinMax(centre - radius, centre + radius), radius,
                               PanelColors::BUTTON.WithAlpha(Math::Lerp(0.2f, 1, strength)));
    }
}

}
