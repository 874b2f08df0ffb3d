/*
 * Draws the developer log in an immediate-mode window and holds back the game's touches while the
 * pointer is over it. Each DebugGui::Drawn event reaches OnDrawn, which either draws the window or
 * gives the touches back. Rows, filter and scroll request are static, so messages can be logged
 * without a console object. Every change to rows or filter goes through RefreshConsole, which
 * marks the visible rows and asks for a scroll to the end.
 */
#include "framework/ads/debugging/AdvertisementConsole.h"

#include "engine/core/Strings.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/Window.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto::Advertising {

REGISTER_TYPE(GUIWindow, Component);
REGISTER_TYPE(AdvertisementConsole, GUIWindow);
REGISTER_TYPE(ToggleAdvertisementConsoleButton, Component);

namespace {

// Apart from "All", these must be spelled as in LevelName, because the filter compares text.
constexpr std::array ConsoleFilters{"All", "SUCCESS", "INFO", "WARNING", "ERROR"};

// Indexed by the enumerator's value without a bounds check, so the order must follow eLevel.
std::string LevelName(AdvertisementConsole::eLevel level) {
    constexpr std::array names{"SUCCESS", "INFO", "WARNING", "ERROR"};
    return names[static_cast<std::size_t>(level)];
}

}

// The window

void GUIWindow::WhenCreated() {
    const Vector2 screen = Window::GetSize();
    // A screen 1300 wide gives a window 1000 wide, placed 150 from the left.
    CONSOLE_WINDOW_W = screen.x / 1.3f;
    CONSOLE_WINDOW_H = screen.y / 1.3f;
    m_ConsoleWindowRect = Rect((screen.x - CONSOLE_WINDOW_W) / 2, 100, CONSOLE_WINDOW_W, CONSOLE_WINDOW_H);
    m_BackgroundTexture = Color(0, 0, 0, 0.7f);
}

// Without this, a window destroyed under the pointer would leave the game without touches.
void GUIWindow::WhenDestroyed() { EnableTouches(); }

void GUIWindow::OnGUI() {
    if (DebugGui::IsPointerOver(m_ConsoleWindowRect))
        DisableTouches();
    else
        EnableTouches();
    DebugGui::Window(
        "AdvertisementConsole", "", m_ConsoleWindowRect, [this] { DrawConsoleWindow(0); }, m_BackgroundTexture);
}

void GUIWindow::DrawConsoleWindow(int) {
    const Vector2 screen = Window::GetSize();
    // The shorter side decides: 1080 by 1920 gives 1080 / 40 = 27.
    m_FontSize = std::min(screen.x, screen.y) / FONT_SCALE;
}

// The flag is true while the game's touches are held back. It lets the manager be called only when
// the state changes, although OnGUI asks on every pass.
void GUIWindow::DisableTouches() {
    if (m_ConsoleTouchesEnabled) return;
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->SetIsHandlingTouches(false);
    m_ConsoleTouchesEnabled = true;
}

void GUIWindow::EnableTouches() {
    if (!m_ConsoleTouchesEnabled) return;
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->SetIsHandlingTouches(true);
    m_ConsoleTouchesEnabled = false;
}

// The console

Color AdvertisementConsole::GetLevelColor(eLevel level) {
    switch (level) {
    case eLevel::SUCCESS: return {0, 1, 0, 1};
    case eLevel::WARNING: return {1, 235 / 255.0f, 4 / 255.0f, 1};
    case eLevel::ERROR: return {1, 0, 0, 1};
    default: return {1, 1, 1, 1};
    }
}

// Messages that arrive while drawing is off are dropped, not kept for later.
void AdvertisementConsole::LogMessage(eLevel level, const std::string& text) {
    if (!m_DrawConsole) return;
    m_ConsoleContents.push_back({text, level, true});
    RefreshConsole();
}

std::string AdvertisementConsole::LogServiceResponse(eLevel, const std::string& message) {
    return Strings::Format("|-> SDK response: {0}", message);
}

void AdvertisementConsole::ClearConsole() {
    m_ConsoleContents.clear();
    RefreshConsole();
}

void AdvertisementConsole::RefreshConsole() {
    // The row after the 200th empties the whole list, itself included. ClearConsole calls back
    // into this method, but the list is empty by then, so the nesting ends there.
    if (m_ConsoleContents.size() > MaximumEvents) ClearConsole();
    for (AdvertisementEvent& row : m_ConsoleContents)
        row.isShown = m_Filter == "All" || m_Filter == LevelName(row.level);
    ScrollToBottom();
}

void AdvertisementConsole::OnToggleChanged(const std::string& toggleName, bool isOn) {
    m_Filter = isOn ? toggleName : std::string();
    RefreshConsole();
}

void AdvertisementConsole::WhenCreated() {
    GUIWindow::WhenCreated();
    m_Instance = this;
    m_ScrollBarWidth = 0.05f * Window::GetSize().x;
    DebugGui::Drawn.Add(this, &AdvertisementConsole::OnDrawn);
    RefreshConsole();
}

void AdvertisementConsole::WhenEnabled() { ScrollToBottom(); }

void AdvertisementConsole::WhenDestroyed() {
    DebugGui::Drawn.Remove(this, &AdvertisementConsole::OnDrawn);
    GUIWindow::WhenDestroyed();
}

void AdvertisementConsole::OnDrawn() {
    // Hiding or disabling the console skips OnGUI, so the touches must be released here.
    if (ShowGUIConsole && IsEnabled())
        OnGUI();
    else
        EnableTouches();
}

void AdvertisementConsole::OnGUI() { GUIWindow::OnGUI(); }

void AdvertisementConsole::DrawConsoleWindow(int id) {
    // Runs first because it sets the font size that the rows below use.
    GUIWindow::DrawConsoleWindow(id);
    // The lambdas here capture nothing, which works only because they use static members.
    DebugGui::Row([] {
        for (const char* filter : ConsoleFilters) {
            const bool isOn = m_Filter == filter;
            // The active filter is shown in brackets, and pressing it again switches it off.
            if (DebugGui::Button(isOn ? std::string("[") + filter + "]" : std::string(filter)))
                OnToggleChanged(filter, !isOn);
        }
        DebugGui::FlexibleSpace();
        if (DebugGui::Button("Clear")) ClearConsole();
    });
    // Takes the request and clears it, so the view jumps to the end once and can then be scrolled
    // freely.
    const bool showsEnd = std::exchange(m_ScrollToBottom, false);
    DebugGui::ScrollView("AdvertisementConsoleRows", showsEnd, [] {
        for (const AdvertisementEvent& row : m_ConsoleContents)
            if (row.isShown) DebugGui::Label(row.log, {.Tint = GetLevelColor(row.level), .FontSize = m_FontSize});
    });
}

}
