/*
 * Draws the clock's own text in a label as large as the screen, where the anchor puts it at the
 * foot. The font is a fiftieth of the height: 1080 gives 21.6, rounded to 22.
 */
#include "framework/data/time/ValidatedTimeDebugGUI.h"

#include "framework/data/time/ValidatedTime.h"

namespace Kelto {

REGISTER_TYPE(ValidatedTimeDebugGUI, DebugOverlay);

void ValidatedTimeDebugGUI::Draw() {
    const Vector2 screen = GetScreenSize();
    const DebugStyle style{.Tint = ValidatedTime::IsTrusted() ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1},
                           .FontSize = Math::Round(screen.y / 50),
                           .Anchor = TextAnchor::LowerCenter,
                           .Style = FontStyle::Bold};
    DebugGui::Label({0, 0, screen.x, screen.y}, ValidatedTime::Instance()->ToString(), style,
                    Color::Black().WithAlpha(0.4f));
}

}
