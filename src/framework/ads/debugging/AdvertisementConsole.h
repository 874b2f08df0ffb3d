#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {

/// A translucent immediate-mode window that keeps the game's touches while the pointer is over it.
class GUIWindow : public Component {
public:
    static constexpr float FONT_SCALE = 40;

    static const Rect& GetWindowRect() { return m_ConsoleWindowRect; }
    bool HoldsTouches() const { return m_ConsoleTouchesEnabled; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    /// One pass of the immediate-mode drawing.
    virtual void OnGUI();
    virtual void DrawConsoleWindow(int id);
    virtual void EnableTouches();
    virtual void DisableTouches();

    static inline float m_FontSize = 16;
    static inline float CONSOLE_WINDOW_W = 0;
    static inline float CONSOLE_WINDOW_H = 0;
    static inline Rect m_ConsoleWindowRect;
    static inline Color m_BackgroundTexture{0, 0, 0, 0.7f};

private:
    bool m_ConsoleTouchesEnabled = false;
};

/// The framework's log for developers, coloured by level, with level filters and a clear button. Service messages are
/// formatted and dropped; rows come only from `LogMessage` while drawing is on.
class AdvertisementConsole : public GUIWindow {
public:
    enum class eLevel { SUCCESS = 0, INFO = 1, WARNING = 2, ERROR = 3 };

    struct AdvertisementEvent {
        std::string log;
        eLevel level = eLevel::INFO;
        /// Whether the row is shown under the current filter.
        bool isShown = true;
    };

    static constexpr std::size_t MaximumEvents = 200;

    static Color GetLevelColor(eLevel level);
    /// Appends a row while `m_DrawConsole` is set.
    static void LogMessage(eLevel level, const std::string& text);
    static std::string LogServiceResponse(eLevel level, const std::string& message);
    static void ToggleGUIConsole(bool show) { ShowGUIConsole = show; }
    static void SetDrawConsole(bool draw) { m_DrawConsole = draw; }
    static void ClearConsole();
    static void RefreshConsole();
    static void ScrollToBottom() { m_ScrollToBottom = true; }
    static void Load() {}
    static void SetToggleButtonVisibility(bool /*visible*/) {}
    static const std::vector<AdvertisementEvent>& GetContents() { return m_ConsoleContents; }
    /// The filter "All" or a level's name; off hides every row.
    static void OnToggleChanged(const std::string& toggleName, bool isOn);

    static inline bool ShowGUIConsole = false;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    void OnGUI() override;
    void DrawConsoleWindow(int id) override;

private:
    void OnDrawn();

    static inline std::vector<AdvertisementEvent> m_ConsoleContents;
    static inline Ref<AdvertisementConsole> m_Instance;
    static inline bool m_DrawConsole = false;
    static inline float m_ScrollBarWidth = 0;
    static inline bool m_ScrollToBottom = false;
    static inline std::string m_Filter = "All";
};

/// Kept for scenes that name it.
class ToggleAdvertisementConsoleButton : public Component {};

}
