/*
 * Draws a debug window over the app in development builds, from which the downloads can be watched
 * and steered. WhenCreated hooks OnGui into the drawing and HandleLog into the log; without that
 * hook nothing is drawn. OnGui then draws either the window or the button that opens it, and the
 * active tab picks the content. The window is redrawn from the current state of ManifestManager
 * and its bulk request, while tab, scroll mode, log text and pending removals live in static
 * fields shared by the static methods.
 */
#include "framework/downloads/debug/DebugWindow.h"

#include "engine/platform/Window.h"
#include "engine/storage/FileSystem.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/manifest/ManifestManager.h"
#include "framework/downloads/requests/BulkRequest.h"
#include "framework/downloads/settings/AssetDownloaderConfiguration.h"
#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto::Downloads::Debug {

REGISTER_TYPE(DebugWindow, SingletonComponentBase);

namespace {

constexpr float INDENT = 7;
// How long a file's confirm button stays before the plain remove button returns.
constexpr float REMOVAL_CONFIRMATION_SECONDS = 3;

using Manifest::ManifestManager;

}

// A ratio outside 0 to 1 is clamped. For the window's own height of 768 the bar is 768 / 25 =
// 30.72 high.
void ProgressBar::Draw(float ratio, std::string_view text, float screenHeight) {
    DebugGui::ProgressBar(std::clamp(ratio, 0.0f, 1.0f), text, screenHeight / 25);
}

void DebugWindow::WhenCreated() {
    SingletonComponent::WhenCreated();
    if (!BuildInfo::IsDevelopmentBuild()) return;
    const Vector2 screen = Window::GetSize();
    // The smaller ratio makes the whole layout fit without distortion. A window of 2048 by 1152
    // gives 2 and 1.5, so 1.5 is used and the layout covers 1536 by 1152.
    const float scale = std::min(screen.x / ScreenWidth, screen.y / ScreenHeight);
    s_guiScale = {scale, scale};
    m_LogListener = Log::AddListener([this](const LogEntry& entry) { HandleLog(entry); });
    DebugGui::Drawn.Add(this, &DebugWindow::OnGui);
}

void DebugWindow::WhenDestroyed() {
    // Zero means that no listener was added, as in builds that are not development builds.
    if (m_LogListener) Log::RemoveListener(m_LogListener);
    m_LogListener = 0;
    SingletonComponent::WhenDestroyed();
}

void DebugWindow::HandleLog(const LogEntry& entry) {
    // Guards the text against being read by GetConsoleLog while an entry is added from another
    // thread.
    const std::lock_guard lock(s_consoleLock);
    s_consoleLog += entry.Message + "\n";
}

// Returns a copy, so the caller can use the text after the lock is released.
std::string DebugWindow::GetConsoleLog() {
    const std::lock_guard lock(s_consoleLock);
    return s_consoleLog;
}

void DebugWindow::Show() {
    if (BuildInfo::IsDevelopmentBuild()) s_isShowing = true;
}

void DebugWindow::Hide() {
    if (BuildInfo::IsDevelopmentBuild()) s_isShowing = false;
}

// Removing the predicate first prevents duplicates and moves one that is added again to the end,
// where its answer decides.
void DebugWindow::AddShouldShowDebugButton(const Callback<bool()>& predicate) {
    RemoveShouldShowDebugButton(predicate);
    s_shouldShowDebugButton.push_back(predicate);
}

void DebugWindow::RemoveShouldShowDebugButton(const Callback<bool()>& predicate) {
    std::erase(s_shouldShowDebugButton, predicate);
}

bool DebugWindow::ShouldShowButton() const {
    std::erase_if(s_shouldShowDebugButton, [](const Callback<bool()>& predicate) { return !predicate; });
    if (s_shouldShowDebugButton.empty()) return true;
    bool answer = false;
    // Runs over a copy, so a predicate may add or remove predicates while it is called. Each one
    // is called, but the last answer wins: true followed by false hides the button.
    for (const Callback<bool()>& predicate : std::vector(s_shouldShowDebugButton))
        answer = predicate();
    return answer;
}

void DebugWindow::UpdateAllOutdatedFiles() { ManifestManager::UpdateFiles(ManifestManager::GetOutdatedFiles()); }

// The folder goes first, then the manifest's entries. Without a local manifest only the folder is
// deleted.
void DebugWindow::ClearAll() {
    FileSystem::DeleteDirectory(FileIO::Files::PersistentAssets.Path());
    if (auto* local = ManifestManager::GetLocalManifest())
        for (const std::string& path : local->GetPaths())
            local->Remove(path, false);
}

// The active count is taken as the files still to finish: with 5 children and 2 active, 5 - 2 + 1
// gives file 4 of 5.
std::string DebugWindow::GetOverviewText(int childCount, int activeDownloads) {
    if (activeDownloads == 0) return "Complete";
    return fmt::format("Downloading file {} of {}", childCount - activeDownloads + 1, childCount);
}

// By rounding halves to even, 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string DebugWindow::GetPercentText(float ratio) { return fmt::format("{}%", Math::RoundToInt(ratio * 100.0)); }

// Left wins over Right and Top over Bottom when both bits are set; with neither, that axis is
// centred. Right with Bottom gives 1024 - 102.4 = 921.6 and 768 - 50 = 718, and no bits at all
// give 460.8 and 359.
Rect DebugWindow::GetButtonRect(int anchor) {
    const auto has = [anchor](Settings::AssetDownloaderEditorAnchor bit) {
        return (anchor & static_cast<int>(bit)) != 0;
    };
    const float left = has(Settings::AssetDownloaderEditorAnchor::Left)    ? 0
                       : has(Settings::AssetDownloaderEditorAnchor::Right) ? s_screenRect.width - ButtonWidth
                                                                           : (s_screenRect.width - ButtonWidth) / 2;
    const float top = has(Settings::AssetDownloaderEditorAnchor::Top)      ? 0
                      : has(Settings::AssetDownloaderEditorAnchor::Bottom) ? s_screenRect.height - ButtonHeight
                                                                           : (s_screenRect.height - ButtonHeight) / 2;
    return {s_screenRect.x + left, s_screenRect.y + top, ButtonWidth, ButtonHeight};
}

// The active file reports its own progress; the others are either 0 or 1. With paths a, b and c,
// one request completed and b active, c is queued at position 2 and gives 0, while a at position 0
// gives 1. A path that is not in the queue also gives 1.
float DebugWindow::GetProgressRatio(const std::string& path) {
    const auto& bulk = ManifestManager::GetBulkRequest();
    if (!bulk) return 0;
    if (const auto& active = bulk->GetActiveRequest(); active && active->GetRelativePath() == path)
        return active->GetProgress();
    const auto& queue = bulk->GetRequestQueue();
    const bool isQueued = std::ranges::find(queue, path) != queue.end();
    const auto& paths = bulk->GetPaths();
    const int position = static_cast<int>(std::ranges::find(paths, path) - paths.begin());
    // A queued file that the bulk download has not reached yet has no progress.
    return isQueued && position >= bulk->GetRequestsCompleted() ? 0 : 1;
}

bool DebugWindow::IsPendingDelete(const std::string& path) {
    return std::ranges::find(s_pendingDelete, path) != s_pendingDelete.end();
}

void DebugWindow::OnGui() {
    DebugGui::SetScale(s_guiScale);
    if (s_isShowing)
        DrawDebugWindow();
    else if (ShouldShowButton())
        DrawDebugWindowButton();
    // Put back so that whatever is drawn after this window is not scaled with it.
    DebugGui::SetScale({1, 1});
}

// The configuration must allow the button too; the registered predicates alone do not bring it up.
void DebugWindow::DrawDebugWindowButton() {
    const auto configuration = Settings::AssetDownloaderConfiguration::Instance();
    if (!configuration || !configuration->GetShowButton()) return;
    if (DebugGui::Button(GetButtonRect(static_cast<int>(configuration->GetButtonAnchor())),
                         "Asset\nDownloader\nDebug Window"))
        s_isShowing = true;
}

void DebugWindow::DrawDebugWindow() {
    DebugGui::Area("AssetDownloaderDebugWindow", s_screenRect,
                   [this] {
                       DebugGui::Row([] {
                           // As wide as the Hide button at the other end, which keeps the title in
                           // the middle.
                           DebugGui::Space(ButtonWidth);
                           DebugGui::FlexibleSpace();
                           DebugGui::Label("Asset Downloader Debug Window",
                                           {.FontSize = 26, .Anchor = TextAnchor::MiddleCenter});
                           DebugGui::FlexibleSpace();
                           if (DebugGui::Button("Hide", {ButtonWidth, ButtonHeight})) s_isShowing = false;
                       });
                       DebugGui::Row([] {
                           DrawToolbarButton("Overview", TabType::Overview);
                           DrawToolbarButton("Server Manifest", TabType::Server);
                           DrawToolbarButton("Local Manifest", TabType::Local);
                           DrawToolbarButton("Console", TabType::Console);
                           DebugGui::FlexibleSpace();
                           DrawToolbarButton("Update", &DebugWindow::UpdateAllOutdatedFiles, true);
                           DrawToolbarButton("Download All", &ManifestManager::DownloadAll, true);
                           // Each scroll button is enabled only while the other mode is on, so the
                           // disabled one shows the current mode.
                           DrawToolbarButton(
                               "Free Scroll", [] { s_keepAtBottom = false; }, s_keepAtBottom);
                           DrawToolbarButton(
                               "Fixed Scroll", [] { s_keepAtBottom = true; }, !s_keepAtBottom);
                       });
                       DebugGui::ScrollView("AssetDownloaderDebugContent", s_keepAtBottom, [this] {
                           switch (s_activeTab) {
                           case TabType::Overview: DrawOverview(); break;
                           case TabType::Server:
                           case TabType::Local: DrawManifest(s_activeTab); break;
                           case TabType::Console: DrawConsole(); break;
                           }
                       });
                   },
                   {0.1f, 0.1f, 0.12f, 0.92f});
}

void DebugWindow::DrawOverview() {
    const auto& bulk = ManifestManager::GetBulkRequest();
    const auto* local = ManifestManager::GetLocalManifest();
    DebugGui::Box([&] {
        // Leaves only this box; the row of buttons below is still drawn.
        if (!bulk) return DrawLabel("No files have been requested.");
        const int active = local ? local->GetActiveDownloadCount() : 0;
        ProgressBar::Draw(ManifestManager::GetUpdateProgress(), GetOverviewText(bulk->GetChildRequestCount(), active),
                          ScreenHeight);
        DebugGui::Space(10);
        const auto& child = bulk->GetActiveRequest();
        // A child that is left over when the bulk download is not running counts as no file, and
        // the bar shows "None" at 0.
        const bool isRunning = child && bulk->IsDownloading();
        ProgressBar::Draw(isRunning ? child->GetProgress() : 0, isRunning ? child->GetRelativePath() : "None",
                          ScreenHeight);
        DebugGui::Space(2);
    });
    DebugGui::Space(10);
    DebugGui::Row([&] {
        PauseManager* pause = PauseManager::Instance();
        if (DebugGui::Button(pause->IsPaused() ? "Resume" : "Pause", {0, ButtonHeight}, bulk != nullptr))
            pause->IsPaused() ? pause->Resume() : pause->Pause();
        if (DebugGui::Button("Clear All Downloaded Assets", {0, ButtonHeight},
                             FileSystem::DirectoryExists(FileIO::Files::PersistentAssets.Path())))
            ClearAll();
        if (DebugGui::Button("Refresh Manifest", {0, ButtonHeight}, !ManifestManager::IsUpdating()))
            ManifestManager::InitializeManifest();
    });
}

// Serves both manifest tabs. The local one shows each file's status, while the server one offers
// to add files to the local manifest or remove them from it.
void DebugWindow::DrawManifest(TabType tab) {
    const bool isServer = tab == TabType::Server;
    const Manifest::Manifest* manifest =
        isServer ? static_cast<const Manifest::Manifest*>(ManifestManager::GetServerManifest())
                 : ManifestManager::GetLocalManifest();
    if (!manifest) return DrawLabel(isServer ? "There is no server manifest yet." : "There is no local manifest yet.");
    auto* local = ManifestManager::GetLocalManifest();
    const std::vector<std::string> outdated = ManifestManager::GetOutdatedFiles();
    for (const std::string& path : manifest->GetPaths()) {
        const Manifest::ManifestData* entry = (*manifest)[path];
        if (!entry) continue;
        // On the server tab, files for other platforms are listed but disabled, and get no add or
        // remove button.
        const bool isEnabled = !isServer || ManifestManager::IsFileForCurrentPlatform(path);
        DebugGui::Enabled(isEnabled, [&] {
            DebugGui::Box([&] {
                DebugGui::Box([&] { DrawLabel("<b>" + path + "</b>"); });
                DrawIndentedLabelBoldTag("Hash", entry->GetHash());
                DrawIndentedLabelBoldTag("Date", entry->GetDate());
                if (!isServer) {
                    const auto* data = dynamic_cast<const Manifest::LocalManifestData*>(entry);
                    const bool isDownloading = data && data->GetDownloading();
                    const bool isOutdated = std::ranges::find(outdated, path) != outdated.end();
                    // The first match wins, so a file that is both downloading and outdated reads
                    // "Downloading."
                    DrawIndentedLabelBoldTag("Status", isDownloading               ? "Downloading."
                                                       : isOutdated                ? "Out of Date."
                                                       : data && data->GetExists() ? "Up To Date."
                                                                                   : "Waiting to download.");
                    if (isOutdated) DrawIndentedButton("Update", [path] { ManifestManager::UpdateFile(path); });
                    if (isDownloading && ManifestManager::GetBulkRequest()) {
                        const float ratio = GetProgressRatio(path);
                        ProgressBar::Draw(ratio, GetPercentText(ratio), ScreenHeight);
                    }
                } else if (isEnabled && local) {
                    // Removal takes two clicks: the first puts the path on the pending list, which
                    // swaps the button for the confirming one on a later draw, and the second
                    // removes the file.
                    if (!local->Contains(path)) {
                        DrawIndentedButton("<color=green>Add to Local Manifest</color>", [path] {
                            ManifestManager::GetLocalManifest()->AddFromServerManifest(path, true);
                        });
                    } else if (IsPendingDelete(path)) {
                        DrawIndentedButton("<color=red><b>Confirm Remove?</b></color>", [path] {
                            ManifestManager::GetLocalManifest()->Remove(path, true);
                            // Forgotten at once, so a file that is added back starts again with
                            // the plain remove button.
                            std::erase(s_pendingDelete, path);
                        });
                    } else {
                        DrawIndentedButton("<color=red>Remove from Local Manifest</color>",
                                           [this, path] { RequestRemoval(path); });
                    }
                }
            });
        });
    }
}

void DebugWindow::RequestRemoval(const std::string& path) {
    s_pendingDelete.push_back(path);
    StartRoutine(RemoveFromPending(path));
}

// The path is taken by value because the routine outlives the click that started it.
Routine DebugWindow::RemoveFromPending(std::string path) {
    co_await WaitSeconds(REMOVAL_CONFIRMATION_SECONDS);
    // A confirmed removal has already taken the path off the list, so it may be gone after the
    // wait, and erasing the end iterator is not allowed.
    if (const auto found = std::ranges::find(s_pendingDelete, path); found != s_pendingDelete.end())
        s_pendingDelete.erase(found);
}

void DebugWindow::DrawConsole() { DrawLabel(GetConsoleLog()); }

void DebugWindow::DrawLabel(std::string_view text) { DebugGui::Label(text); }

void DebugWindow::DrawIndented(const DebugGui::Content& draw) {
    DebugGui::Row([&] {
        DebugGui::Space(INDENT);
        draw();
    });
}

void DebugWindow::DrawIndentedLabel(std::string_view text) {
    DrawIndented([&] { DrawLabel(text); });
}

void DebugWindow::DrawIndentedButton(std::string_view text, const std::function<void()>& onClick, float height) {
    DrawIndented([&] {
        if (DebugGui::Button(text, {0, height})) onClick();
    });
}

void DebugWindow::DrawIndentedLabelBoldTag(std::string_view tag, std::string_view text) {
    DrawIndentedLabel(fmt::format("<b>{}:</b> {}", tag, text));
}

// The active tab's own button is disabled, which also marks it as the current one.
void DebugWindow::DrawToolbarButton(std::string_view text, TabType tab) {
    if (DebugGui::Button(text, {0, ToolbarButtonHeight}, s_activeTab != tab)) s_activeTab = tab;
}

void DebugWindow::DrawToolbarButton(std::string_view text, const std::function<void()>& onClick, bool enabled) {
    if (DebugGui::Button(text, {0, ToolbarButtonHeight}, enabled)) onClick();
}

}
