/*
 * Shows a page's address and text on a card and handles its close button, zoom buttons, drags and
 * mouse wheel. ScrollBy and ZoomBy change the first line or the zoom and then call LayOut, which
 * limits the position and rebuilds the text that Draw paints. Both check for themselves what the
 * page allows. The close button goes through Finish, which takes the panel down and then tells its
 * owner.
 */
#include "device/panels/PagePanel.h"

#include "device/panels/PanelPainter.h"
#include "engine/input/Input.h"

namespace DesktopDevice {

using namespace Engine;

namespace {

// In panel units, with the origin at the window's centre and y upwards: the card spans -390 to 390
// across and -330 to 330 in height.
constexpr Rect CARD = {-390, -330, 780, 660};
constexpr float MARGIN = 36;
constexpr float BAR_HEIGHT = 96;
constexpr float BAR_BUTTON_HEIGHT = 72;
constexpr float CLOSE_WIDTH = 190;
constexpr float ZOOM_WIDTH = 80;
constexpr float GAP = 16;
constexpr float TEXT_SIZE = 26;
/// How far a finger drags the page for it to move by a line, at the smallest zoom.
constexpr float DRAG_PER_LINE = TEXT_SIZE * TextLayout::LINE_HEIGHT;

constexpr Color BAR_COLOR = Color::FromBytes(240, 226, 204);

TextSettings GetSettings(Rect area, float size, TextAnchor anchor, bool truncates, FontStyle style, Color color) {
    return {.Size = size,
            .Style = style,
            .Tint = color,
            .IsRich = false,
            .Anchor = anchor,
            .Area = area,
            .Wraps = true,
            .Truncates = truncates};
}

/// The byte where a character starts, counting characters as the layout does.
size_t FindByte(const std::string& text, int character) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so only the other bytes are
    // counted. In "éa" the é takes bytes 0 and 1, so character 1 is found at byte 2. A character
    // past the end gives the text's size, which substr accepts and answers with an empty string.
    size_t byte = 0;
    for (int seen = -1; byte < text.size(); ++byte)
        if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80 && ++seen == character) break;
    return byte;
}

}

PagePanel::PagePanel(Content content) : m_Content(std::move(content)) {
    const Rect close = GetCloseArea();
    // The address gets what the buttons leave: 164 + 354 - 16 = 502 units, or 310 when two zoom
    // buttons take 96 each.
    const float addressWidth =
        close.x - (CARD.x + MARGIN) - GAP - (m_Content.AllowsZooming ? 2 * (ZOOM_WIDTH + GAP) : 0);
    // Text areas are centred on the origin because DrawText moves a layout by an offset;
    // m_AddressCentre is that offset across.
    const Rect address = {-addressWidth / 2, -BAR_HEIGHT / 2, addressWidth, BAR_HEIGHT};
    m_AddressCentre = CARD.x + MARGIN + addressWidth / 2;
    m_Address = TextLayout(m_Content.Address,
                           GetSettings(address, 24, TextAnchor::MiddleLeft, true, FontStyle::Normal, PanelColors::INK));
    const Rect label = {-close.width / 2, -close.height / 2, close.width, close.height};
    m_CloseLabel =
        TextLayout("Close", GetSettings(label, 30, TextAnchor::MiddleCenter, true, FontStyle::Bold, Color::White()));
    LayOut();
}

Rect PagePanel::GetCloseArea() const {
    // Centres the button in the bar: 12 units below the card's top, so it spans 246 to 318 in
    // height.
    const float top = CARD.GetMax().y - (BAR_HEIGHT - BAR_BUTTON_HEIGHT) / 2;
    return {CARD.GetMax().x - MARGIN - CLOSE_WIDTH, top - BAR_BUTTON_HEIGHT, CLOSE_WIDTH, BAR_BUTTON_HEIGHT};
}

Rect PagePanel::GetZoomArea(bool isZoomingIn) const {
    const Rect close = GetCloseArea();
    // Plus stands next to the close button, from 68 to 148, and minus to the left of it, from -28
    // to 52.
    const float right = close.x - GAP - (isZoomingIn ? 0 : ZOOM_WIDTH + GAP);
    return {right - ZOOM_WIDTH, close.y, ZOOM_WIDTH, BAR_BUTTON_HEIGHT};
}

Rect PagePanel::GetBodyArea() const {
    return Rect::FromMinMax(CARD.GetMin() + MARGIN, {CARD.GetMax().x - MARGIN, CARD.GetMax().y - BAR_HEIGHT - MARGIN});
}

void PagePanel::LayOut() {
    const Rect body = GetBodyArea();
    const float size = TEXT_SIZE * m_Zoom;
    // Laid out whole, as high as it needs, to know its lines; then from the first line on, into the page's area.
    const Rect tall = {-body.width / 2, -1e6f, body.width, 2e6f};
    m_Page = TextLayout(m_Content.Text,
                        GetSettings(tall, size, TextAnchor::UpperLeft, false, FontStyle::Normal, PanelColors::INK));
    // It scrolls no further than to show its last line at the bottom.
    const int fitting = static_cast<int>(body.height / (size * TextLayout::LINE_HEIGHT));
    // With 40 lines and room for 15, the first line can be at most 25. The inner max keeps the
    // upper limit from going below 0 on a short page, as clamp requires. A zoom changes the line
    // count, so the old position is limited anew here too.
    m_FirstLine = std::clamp(m_FirstLine, 0, std::max(GetLineCount() - fitting, 0));
    // An empty page may have no lines to index.
    const int character = m_Page.GetLines().empty() ? 0 : m_Page.GetLines()[m_FirstLine].FirstCharacter;
    const Rect area = {-body.width / 2, -body.height / 2, body.width, body.height};
    // Width and size must match those of m_Page, so that the cut text breaks into the same lines
    // as the whole one.
    m_Shown = TextLayout(m_Content.Text.substr(FindByte(m_Content.Text, character)),
                         GetSettings(area, size, TextAnchor::UpperLeft, true, FontStyle::Normal, PanelColors::INK));
}

void PagePanel::ScrollBy(int lines) {
    if (!m_Content.AllowsScrolling || lines == 0) return;
    // May overshoot either end; LayOut brings it back into range.
    m_FirstLine += lines;
    LayOut();
}

void PagePanel::ZoomBy(float steps) {
    if (!m_Content.AllowsZooming) return;
    const float zoom = std::clamp(m_Zoom + steps * ZOOM_STEP, SMALLEST_ZOOM, LARGEST_ZOOM);
    // Already at a limit: a step down from 1 is clamped back to 1, and the page need not be laid
    // out again.
    if (zoom == m_Zoom) return;
    m_Zoom = zoom;
    LayOut();
}

void PagePanel::Draw(PanelPainter& painter) {
    painter.DrawShade();
    painter.DrawRoundedBox({CARD.x, CARD.y - 8, CARD.width, CARD.height}, 36, PanelColors::INK.WithAlpha(0.3f));
    painter.DrawRoundedBox(CARD, 36, PanelColors::CARD);
    const Rect bar = {CARD.x, CARD.GetMax().y - BAR_HEIGHT, CARD.width, BAR_HEIGHT};
    painter.DrawRoundedBox(bar, 36, BAR_COLOR);

    const Rect close = GetCloseArea();
    painter.DrawText(m_Address, {m_AddressCentre, bar.GetCenter().y});
    painter.DrawRoundedBox(close, BAR_BUTTON_HEIGHT / 2, PanelColors::BUTTON);
    painter.DrawText(m_CloseLabel, close.GetCenter());
    if (m_Content.AllowsZooming)
        for (const bool isZoomingIn : {false, true}) {
            const Rect area = GetZoomArea(isZoomingIn);
            painter.DrawRoundedBox(area, BAR_BUTTON_HEIGHT / 2, PanelColors::BUTTON);
            const Rect label = {-area.width / 2, -area.height / 2, area.width, area.height};
            painter.DrawText(TextLayout(isZoomingIn ? "+" : "-", GetSettings(label, 40, TextAnchor::MiddleCenter, true,
                                                                             FontStyle::Bold, Color::White())),
                             area.GetCenter());
        }
    painter.DrawText(m_Shown, GetBodyArea().GetCenter());
}

void PagePanel::OnFinger(const Finger& finger, Vector2 point) {
    // The chain gives a new finger one role at most. Zoom acts as the finger comes down, while
    // closing waits for the lift.
    if (finger.Phase == eFingerPhase::BEGAN) {
        if (GetCloseArea().Contains(point)) {
            m_CloseFinger = finger.Id;
        } else if (m_Content.AllowsZooming && GetZoomArea(true).Contains(point)) {
            ZoomBy(1);
        } else if (m_Content.AllowsZooming && GetZoomArea(false).Contains(point)) {
            ZoomBy(-1);
        } else if (GetBodyArea().Contains(point)) {
            m_DragFinger = finger.Id;
            m_DragAnchor = point.y;
        }
    }
    if (m_DragFinger == finger.Id) {
        // Pushing the page up brings its later lines.
        const float step = DRAG_PER_LINE * m_Zoom;
        // The cast drops the part of a line, and the anchor moves on by whole lines only, so the
        // rest counts towards the next one. With a step of 30, a push of 70 scrolls two lines and
        // keeps 10. The anchor moves even when the page is at its end, so turning back scrolls
        // without first undoing the extra drag.
        const int lines = static_cast<int>((point.y - m_DragAnchor) / step);
        if (lines != 0) {
            ScrollBy(lines);
            m_DragAnchor += float(lines) * step;
        }
        if (finger.IsLifted()) m_DragFinger.reset();
    }
    if (m_CloseFinger == finger.Id && finger.IsLifted()) {
        m_CloseFinger.reset();
        // A cancelled touch also gives up the button but does not close the page.
        if (finger.Phase == eFingerPhase::ENDED && GetCloseArea().Contains(point)) Finish();
    }
}

void PagePanel::OnFrame() {
    // Turning the wheel up goes to earlier lines, by one line a frame however far it turned.
    if (const float turn = Input::GetMouse().Wheel.y; turn != 0) ScrollBy(turn > 0 ? -1 : 1);
}

void PagePanel::Finish() {
    // The panel is off the stack before the owner hears of it. Only this path calls OnClosed; a
    // plain Close() does not.
    Close();
    if (m_Content.OnClosed) m_Content.OnClosed();
}

}
