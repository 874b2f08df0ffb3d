#pragma once

#include "device/panels/Panel.h"
#include "engine/text/TextLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DesktopDevice {

/// A card with a title, a message and a row of buttons. Pressing a button closes it.
class DialogPanel : public Panel {
public:
    struct Content {
        std::string Title;
        std::string Message;
        std::vector<std::string> Buttons;
        /// Whether the back key closes it, without any button being pressed.
        bool IsCancellable = true;
        /// Gets the button's position in the row.
        std::function<void(int)> OnPressed;
    };

    explicit DialogPanel(Content content);

    const Content& GetContent() const { return m_Content; }
    Engine::Rect GetButtonArea(int index) const;

protected:
    void Draw(PanelPainter& painter) override;
    void OnFinger(const Engine::Finger& finger, Engine::Vector2 point) override;
    void OnBackKey() override;

private:
    struct Press {
        int Finger;
        int Button;
        bool IsOverButton = true;
    };

    void DrawButton(PanelPainter& painter, int index) const;

    Content m_Content;
    Engine::TextLayout m_Title;
    Engine::TextLayout m_Message;
    std::vector<Engine::TextLayout> m_Labels;
    Engine::Rect m_Card;
    std::optional<Press> m_Press;
};

}
