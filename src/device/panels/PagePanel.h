#pragma once

#include "device/panels/Panel.h"
#include "engine/text/TextLayout.h"

#include <functional>
#include <optional>
#include <string>

namespace DesktopDevice {

/// The device's page view, as far as a computer without one can stand in for it: a large card with the page's address
/// in its bar and the page's words below, which scroll and grow as the page allows. Its button closes it.
class PagePanel : public Panel {
public:
    struct Content {
        std::string Address;
        std::string Text;
        bool AllowsScrolling = true;
        bool AllowsZooming = false;
        std::function<void()> OnClosed;
    };

    static constexpr float SMALLEST_ZOOM = 1;
    static constexpr float LARGEST_ZOOM = 2.5f;
    static constexpr float ZOOM_STEP = 0.25f;

    explicit PagePanel(Content content);

    const Content& GetContent() const { return m_Content; }
    /// The first line of the page that shows at the top of its area.
    int GetFirstLine() const { return m_FirstLine; }
    int GetLineCount() const { return static_cast<int>(m_Page.GetLines().size()); }
    float GetZoom() const { return m_Zoom; }

    /// What a drag or a turn of the wheel does, and the zoom buttons: nothing where the page does not allow it.
    void ScrollBy(int lines);
    void ZoomBy(float steps);

    Engine::Rect GetCloseArea() const;
    Engine::Rect GetBodyArea() const;
    /// Only while zooming is allowed.
    Engine::Rect GetZoomArea(bool isZoomingIn) const;

protected:
    void Draw(PanelPainter& painter) override;
    void OnFinger(const Engine::Finger& finger, Engine::Vector2 point) override;
    void OnFrame() override;
    void OnBackKey() override {}

private:
    /// The page laid out whole at the current zoom, and what of it shows from the first line on.
    void LayOut();
    void Finish();

    Content m_Content;
    Engine::TextLayout m_Address;
    float m_AddressCentre = 0;
    Engine::TextLayout m_CloseLabel;
    Engine::TextLayout m_Page;
    Engine::TextLayout m_Shown;
    int m_FirstLine = 0;
    float m_Zoom = SMALLEST_ZOOM;
    /// The finger that came down on the close button, or that drags the page, and where it stood at the last line.
    std::optional<int> m_CloseFinger;
    std::optional<int> m_DragFinger;
    float m_DragAnchor = 0;
};

}
