/*
 * Lays out a modal card from its content, draws it and turns touches into button presses. The
 * constructor fits the texts first, since the card's height follows from theirs. Drawing and touch
 * both ask GetButtonArea, so a button is hit where it is seen. A touch lives in m_Press from its
 * start to its lift, and DrawButton reads it to show the pressed state.
 */
#include "device/panels/DialogPanel.h"

#include "device/panels/PanelPainter.h"
#include "engine/input/Input.h"

namespace DesktopDevice {

using namespace Engine;

namespace {

constexpr float CARD_WIDTH = 720;
constexpr float CARD_MARGIN = 44;
constexpr float CARD_INNER_WIDTH = CARD_WIDTH - 2 * CARD_MARGIN;
constexpr float CARD_GAP = 24;
constexpr float BUTTON_HEIGHT = 84;
constexpr float WIDEST_BUTTON = 280;

constexpr Color PRESSED_BUTTON_COLOR = Color::FromBytes(24, 96, 91);
constexpr float PRESSED_BUTTON_SINK = 5;

/// Centred on the origin, and shrunk as far as it takes to fit.
TextLayout FitText(const std::string& text, Vector2 room, int size, FontStyle style, Color color) {
    return TextLayout(text, {.Style = style,
                             .Tint = color,
                             .IsRich = false,
                             .Anchor = TextAnchor::MiddleCenter,
                             .Area = Rect::FromMinMax(-room / 2.0f, room / 2.0f),
                             .Wraps = true,
                             .Truncates = true,
                             .BestFit = true,
                             .MinSize = 16,
                             .MaxSize = size});
}

}

// The texts read m_Content, not the moved-from argument, so m_Content must stay declared before
// them in the class.
DialogPanel::DialogPanel(Content content)
    : m_Content(std::move(content)),
      m_Title(FitText(m_Content.Title, {CARD_INNER_WIDTH, 110}, 40, FontStyle::Bold, PanelColors::INK)),
      m_Message(FitText(m_Content.Message, {CARD_INNER_WIDTH, 380}, 28, FontStyle::Normal, PanelColors::INK)) {
    // Starts one gap short because each row below adds a gap after itself. Rows of 50, 100 and 84
    // give 64 + 74 + 124 + 108 = 370: two margins, three rows and two gaps. An empty row adds
    // nothing.
    float height = 2 * CARD_MARGIN - CARD_GAP;
    for (const float row :
         {m_Title.GetBounds().height, m_Message.GetBounds().height, m_Content.Buttons.empty() ? 0 : BUTTON_HEIGHT})
        if (row > 0) height += row + CARD_GAP;
    m_Card = {-CARD_WIDTH / 2, -height / 2, CARD_WIDTH, height};

    // Button size does not depend on the index, so button 0 serves for every label. Taking the gap
    // off both sides leaves 12 units around the label.
    for (const std::string& label : m_Content.Buttons)
        m_Labels.push_back(FitText(label, GetButtonArea(0).GetSize() - CARD_GAP, 30, FontStyle::Bold, Color::White()));
}

Rect DialogPanel::GetButtonArea(int index) const {
    const auto count = float(m_Content.Buttons.size());
    // The pitch is a button plus its gap. Two buttons could have 328 but are capped at 304, so
    // they are 280 wide and start at -292 and 12. Three get about 218.7 each and fill the inner
    // width.
    const float pitch = std::min((CARD_INNER_WIDTH + CARD_GAP) / count, WIDEST_BUTTON + CARD_GAP);
    return {(float(index) - count / 2) * pitch + CARD_GAP / 2, m_Card.y + CARD_MARGIN, pitch - CARD_GAP, BUTTON_HEIGHT};
}

void DialogPanel::Draw(PanelPainter& painter) {
    painter.DrawShade();
    painter.DrawRoundedBox({m_Card.x, m_Card.y - 8, m_Card.width, m_Card.height}, 36, PanelColors::INK.WithAlpha(0.3f));
    painter.DrawRoundedBox(m_Card, 36, PanelColors::CARD);

    // y grows upwards, so the rows are placed from the top edge down. Skipping empty texts must
    // match the height sum in the constructor, or the message would run into the buttons.
    float top = m_Card.GetMax().y - CARD_MARGIN;
    for (const TextLayout* text : {&m_Title, &m_Message}) {
        const float height = text->GetBounds().height;
        if (height == 0) continue;
        painter.DrawText(*text, {0, top - height / 2});
        top -= height + CARD_GAP;
    }
    for (int index = 0; index < std::ssize(m_Labels); ++index)
        DrawButton(painter, index);
}

void DialogPanel::DrawButton(PanelPainter& painter, int index) const {
    const bool isPressed = m_Press && m_Press->Button == index && m_Press->IsOverButton;
    // A pressed button sinks a little under the finger.
    const float sink = isPressed ? PRESSED_BUTTON_SINK : 0;
    const Rect full = GetButtonArea(index);
    // Shrinks by the sink on every side, so 280 by 84 becomes 270 by 74 about the same centre.
    const Rect area{full.x + sink, full.y + sink, full.width - 2 * sink, full.height - 2 * sink};
    painter.DrawRoundedBox(area, std::min(area.width, area.height) / 2,
                           isPressed ? PRESSED_BUTTON_COLOR : PanelColors::BUTTON);
    painter.DrawText(m_Labels[index], area.GetCenter());
}

void DialogPanel::OnFinger(const Finger& finger, Vector2 point) {
    if (finger.Phase == eFingerPhase::BEGAN)
        for (int index = 0; index < std::ssize(m_Labels); ++index)
            if (GetButtonArea(index).Contains(point)) {
                m_Press = Press{finger.Id, index};
                PlayPressSound();
            }
    // Other fingers have no say; a newer finger that lands on a button has already replaced the
    // press above.
    if (!m_Press || m_Press->Finger != finger.Id) return;

    // Followed on every event, so sliding off raises the button again and sliding back sinks it.
    m_Press->IsOverButton = GetButtonArea(m_Press->Button).Contains(point);
    if (!finger.IsLifted()) return;
    const Press press = *std::exchange(m_Press, std::nullopt);
    if (!press.IsOverButton || finger.Phase == eFingerPhase::CANCELED) return;
    // Closed before the callback, which can then show another panel. The input loop still holds a
    // reference to this panel, so m_Content outlives the removal from the stack.
    Close();
    if (m_Content.OnPressed) m_Content.OnPressed(press.Button);
}

void DialogPanel::OnBackKey() {
    if (m_Content.IsCancellable) Close();
}

}
