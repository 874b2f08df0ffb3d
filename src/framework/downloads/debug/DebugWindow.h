#pragma once

#include "engine/debug/DebugGui.h"
#include "framework/foundation/services/SingletonComponent.h"

#include <mutex>

namespace Kelto::Downloads::Debug {

/// A bar with its text over it.
class ProgressBar {
public:
    /// As high as a 25th of the screen.
    static void Draw(float ratio, std::string_view text, float screenHeight);
};

/// The developers' window of the downloads: the bulk download, both manifests with each file's state, and the log.
/// A floating button opens it. Outside development builds it draws and collects nothing.
class DebugWindow : public SingletonComponent<DebugWindow> {
public:
    static constexpr float ScreenWidth = 1024;
    static constexpr float ScreenHeight = 768;
    static constexpr float ToolbarButtonHeight = 40;
    static constexpr float ButtonHeight = 50;
    static constexpr float ButtonWidth = 102.4f;

    enum class TabType { Overview, Server, Local, Console };

    static void Describe(Fields<DebugWindow>&) {}

    static void Show();
    static void Hide();
    static void SetWindowVisibility(bool isVisible) { s_isShowing = isVisible; }
    static bool IsShowing() { return s_isShowing; }
    static TabType GetActiveTab() { return s_activeTab; }

    /// The open button shows while none is registered, or while the last one answers true.
    static void AddShouldShowDebugButton(const Callback<bool()>& predicate);
    static void RemoveShouldShowDebugButton(const Callback<bool()>& predicate);

    static void UpdateAllOutdatedFiles();
    /// Deletes the persistent content folder, and forgets the local manifest's files.
    static void ClearAll();

    /// "Downloading file 4 of 5", or "Complete" once nothing is downloading.
    static std::string GetOverviewText(int childCount, int activeDownloads);
    /// Whole percent, halves to even.
    static std::string GetPercentText(float ratio);
    /// The open button's place in the 1024 by 768 space, by the anchor's bits.
    static Rect GetButtonRect(int anchor);
    static float GetProgressRatio(const std::string& path);
    static bool IsPendingDelete(const std::string& path);
    static std::string GetConsoleLog();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnGui();
    void HandleLog(const LogEntry& entry);
    bool ShouldShowButton() const;
    void DrawDebugWindowButton();
    void DrawDebugWindow();
    void DrawOverview();
    void DrawManifest(TabType tab);
    static void DrawConsole();
    void RequestRemoval(const std::string& path);
    Routine RemoveFromPending(std::string path);

    static void DrawLabel(std::string_view text);
    static void DrawIndented(const DebugGui::Content& draw);
    static void DrawIndentedLabel(std::string_view text);
    static void DrawIndentedButton(std::string_view text, const std::function<void()>& onClick, float height = 0);
    static void DrawIndentedLabelBoldTag(std::string_view tag, std::string_view text);
    static void DrawToolbarButton(std::string_view text, TabType tab);
    static void DrawToolbarButton(std::string_view text, const std::function<void()>& onClick, bool enabled);

    static inline std::vector<Callback<bool()>> s_shouldShowDebugButton;
    static inline bool s_isShowing = false;
    static inline bool s_keepAtBottom = false;
    static inline TabType s_activeTab = TabType::Overview;
    static inline std::vector<std::string> s_pendingDelete;
    static inline Rect s_screenRect{0, 0, ScreenWidth, ScreenHeight};
    static inline Vector2 s_guiScale{1, 1};
    static inline std::mutex s_consoleLock;
    static inline std::string s_consoleLog;

    int m_LogListener = 0;
};

}
