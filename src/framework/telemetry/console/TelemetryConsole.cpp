/*
 * Shows telemetry in debug overlays and lets a tester produce some by hand. The console registers
 * itself with the telemetry facade, whose callbacks turn each report into an entry of a static
 * list; drawing then walks that list and applies the display switches. The entries, switches and
 * window geometry are static, while the names counted for the session belong to the console
 * instance. A second overlay drives telemetry contexts from buttons, and what it logs through the
 * facade can come back to the console as reports.
 */
#include "framework/telemetry/console/TelemetryConsole.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/Preferences.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryHooks.h"

namespace Kelto::Analytics {

REGISTER_TYPE(TelemetryConsole, DebugOverlay);
REGISTER_TYPE(GuiTelemetryTest, DebugOverlay);
// The entries are static and would outlive the console object, so they are dropped when the engine
// stops.
REGISTER_HOOK(ENGINE_STOP, TelemetryConsole::ClearContents);

namespace {

constexpr float ButtonWidth = 100;
constexpr Color Cyan{0, 1, 1, 1};
constexpr Color Red{1, 0, 0, 1};

std::string ToText(bool value) { return value ? "True" : "False"; }

}

void TelemetryConsole::WhenCreated() {
    DebugOverlay::WhenCreated();
    const Vector2 screen = GetScreenSize();
    // The window is laid out for a 1024 by 768 screen and stretched to the real one on each axis
    // separately: 2048 by 1536 gives a scale of 2 and 2, 1920 by 1080 gives 1.875 and 1.40625. In
    // layout units the 900 by 600 window is centred, since (1024 - 900) / 2 = 62 and (768 - 600) /
    // 2 = 84.
    s_guiScale = {screen.x / 1024, screen.y / 768};
    s_consoleWindowRect = {62, 84, ConsoleWindowW, ConsoleWindowH};
    GetObject().KeepAcrossScenes();
    KeltoTelemetry::AddEventHandler(this);
    KeltoTelemetry::AddSavedEventHandler(this);
    KeltoTelemetry::AddTimedEventHandler(this);
    KeltoTelemetry::AddUserPropertyHandler(this);
}

// Null parameters mean that the entry has none. Otherwise they are copied, because the entry is
// drawn long after the caller's object may be gone.
void TelemetryConsole::LogEvent(const std::string& name, const TelemetryParameters* parameters, bool isWhitelisted) {
    s_consoleContents.push_back({.Parameters = parameters ? std::optional(*parameters) : std::nullopt,
                                 .EventName = name,
                                 .IsWhitelisted = isWhitelisted});
    s_scrollsToEnd = true;
}

// The property name must not be empty: `Entry::IsUserProperty` tests only that name, so an entry
// without one would be drawn as an event.
void TelemetryConsole::LogUserProperty(const std::string& userPropertyName, const std::string& userPropertyValue,
                                       const TelemetryParameters* parameters) {
    s_consoleContents.push_back({.Parameters = parameters ? std::optional(*parameters) : std::nullopt,
                                 .PropertyName = userPropertyName,
                                 .PropertyValue = userPropertyValue});
    s_scrollsToEnd = true;
}

void TelemetryConsole::OnEventLogged(const std::string& name, const TelemetryParameters& parameters,
                                     bool isWhitelisted) {
    LogEvent(name, &parameters, isWhitelisted);
    // The set keeps distinct names, so the session count in the title is not a number of reports:
    // "A" logged twice and "B" once count as 2. A timed event that starts and ends also counts
    // once.
    m_SessionNames.insert(name);
}

// A loaded event is listed like the others, but its name is left out of the session count.
void TelemetryConsole::OnEventLoaded(const std::string& name, const TelemetryParameters& parameters,
                                     bool isWhitelisted) {
    LogEvent(name, &parameters, isWhitelisted);
}

void TelemetryConsole::OnTimedEventEnded(const std::string& name, const TelemetryParameters& parameters,
                                         bool isWhitelisted) {
    LogEvent(name, &parameters, isWhitelisted);
    m_SessionNames.insert(name);
}

void TelemetryConsole::OnTimedEventStarted(const std::string& name, const TelemetryParameters& parameters,
                                           bool isWhitelisted) {
    LogEvent(name, &parameters, isWhitelisted);
    m_SessionNames.insert(name);
}

void TelemetryConsole::OnUserPropertyUpdated(const std::string& name, const std::string& value) {
    LogUserProperty(name, value, nullptr);
}

// The empty value makes the window show the property name alone, with the parameters listed
// beneath it.
void TelemetryConsole::OnUserPropertyUpdated(const std::string& name, const TelemetryParameters& parameters) {
    LogUserProperty(name, "", &parameters);
}

// Disabling the console only hides it; the handlers go on collecting entries, which appear once it
// is enabled again.
void TelemetryConsole::Draw() {
    if (!KeltoTelemetry::IsConsoleEnabled()) return;
    DebugGui::SetScale(s_guiScale);
    const std::string title =
        "Telemetry EventsTotal No Events: " + std::to_string(KeltoTelemetry::GetTotalEventCounts()) +
        " Event count for Current Session: " + std::to_string(m_SessionNames.size());
    DebugGui::Window("TelemetryConsole", title, s_consoleWindowRect, &TelemetryConsole::DrawConsoleWindow);
    // The scale is restored so that whatever is drawn next is not stretched along with this
    // window.
    DebugGui::SetScale({1, 1});
}

void TelemetryConsole::DrawConsoleWindow() {
    // The stored preference is read again at every draw, so the button below has to save its new
    // value; changing the variable alone would be undone at the next draw.
    s_logParameters = Preferences::GetInt(ShowParametersKey, 0) == 1;
    // A new entry brings the end into view; otherwise the list stays where the tester scrolled it.
    DebugGui::ScrollView(
        "TelemetryConsoleEntries", std::exchange(s_scrollsToEnd, false),
        [] {
            DebugGui::Box([] {
                for (const Entry& entry : s_consoleContents) {
                    if (!entry.IsUserProperty()) {
                        // White marks a whitelisted event, red one that is not, and cyan below
                        // marks a user property.
                        DebugGui::Label(entry.EventName, {.Tint = entry.IsWhitelisted ? Color::White() : Red});
                    } else if (s_logUserProperties) {
                        DebugGui::Label(entry.PropertyValue.empty() ? entry.PropertyName
                                                                    : entry.PropertyName + "=" + entry.PropertyValue,
                                        {.Tint = Cyan});
                    }
                    if (entry.Parameters && s_logParameters) {
                        for (const auto& [key, value] : *entry.Parameters)
                            DebugGui::Label(fmt::format("   {}={}", key, value));
                    }
                }
            });
        },
        60);
    DebugGui::Row([] {
        if (DebugGui::Button("Collapse", {ButtonWidth, 0})) {
            CancelTouches();
            s_isConsoleCollapsed = !s_isConsoleCollapsed;
            // Only the height changes, from 600 to 120 and back; the position and width stay as
            // they are.
            s_consoleWindowRect.height = s_isConsoleCollapsed ? CollapsedHeight : ConsoleWindowH;
        }
        if (DebugGui::Button("E-Mail", {ButtonWidth, 0})) {
            CancelTouches();
            SendEmail(false);
        }
        if (DebugGui::Button("Parameters: " + ToText(s_logParameters), {ButtonWidth, 0})) {
            CancelTouches();
            s_logParameters = !s_logParameters;
            Preferences::SetInt(ShowParametersKey, s_logParameters ? 1 : 0);
        }
        if (DebugGui::Button("User Properties: " + ToText(s_logUserProperties), {ButtonWidth, 0})) {
            CancelTouches();
            s_logUserProperties = !s_logUserProperties;
            Preferences::SetInt(ShowUserPropertiesKey, s_logUserProperties ? 1 : 0);
        }
        if (DebugGui::Button("E-Mail QA", {ButtonWidth, 0})) SendEmail(true);
    });
}

// Tells the game to drop its current touches, so that a press on a console button does not also
// act on what lies beneath the window.
void TelemetryConsole::CancelTouches() { TelemetryHooks::TouchCancelRequested(); }

// One line for each event name: "CakeEaten" in the plain mail, and in the QA mail the same name
// followed by its whitelist flag in brackets. With no names collected the body is empty.
std::string TelemetryConsole::GetEmailBody(bool isQaEmail) {
    std::string body;
    for (const auto& [name, ignoresWhitelist] : KeltoTelemetry::GetTelemetryEventNames())
        body += isQaEmail ? name + "(" + ignoresWhitelist.ToString() + ")\n" : name + "\n";
    return body;
}

void TelemetryConsole::SendEmail(bool isQaEmail) {
    const std::string recipient = KeltoTelemetry::GetEmailRecipient();
    // In the editor the request is only logged, and the body is not even built.
    if (DeviceFacts::IsEditor()) {
        Log::Info("Sending Telemetry Event Names e-mail to {} for app: {}", recipient, KeltoTelemetry::GetAppName());
        return;
    }
    const std::string subject = "Telemetry Event Names - " + KeltoTelemetry::GetAppName() + " - GooglePlay";
    // The hook is optional; if none is set, no mail is sent.
    if (TelemetryHooks::SendEmail) TelemetryHooks::SendEmail(recipient, subject, GetEmailBody(isQaEmail));
}

void GuiTelemetryTest::Draw() {
    DebugGui::Area("GuiTelemetryTest", {10, 10, 260, 520}, [this] {
        // This switch belongs to the overlay and does not change the facade. It only decides
        // whether "Start Context" also logs an event named after the new context.
        if (DebugGui::Button("Telemetry Enabled: " + ToText(m_IsTelemetryEnabled)))
            m_IsTelemetryEnabled = !m_IsTelemetryEnabled;
        if (DebugGui::Button("Start Context")) {
            // The random number tells one test context from another, as in "Kelto Telemetry
            // Test42".
            const std::string name = "Kelto Telemetry Test" + std::to_string(Random::Range(0, 10000));
            KeltoTelemetry::StartContext(TelemetryContext(name));
            if (m_IsTelemetryEnabled) KeltoTelemetry::LogEvent(name);
        }
        for (const char* sample : {"Oven Timer", "Whisk Speed"}) {
            if (DebugGui::Button(std::string("Add ") + sample)) {
                // Without a current context the button does nothing.
                if (const auto context = KeltoTelemetry::GetCurrentContext()) {
                    TelemetryEvent event(sample);
                    event.AddParameter("Setting", std::string(sample) + " " + std::to_string(Random::Range(0, 10000)));
                    context->AddEvent(std::move(event));
                }
            }
        }
        if (DebugGui::Button("End Context")) KeltoTelemetry::EndContext();
        if (DebugGui::Button("Clear Context")) KeltoTelemetry::ClearContext();
        if (DebugGui::Button("Get full Context")) Log::Info("Full Context = {}", KeltoTelemetry::GetFullContext());
        if (DebugGui::Button("UI Button"))
            KeltoTelemetry::LogEvent("GO_TO_MAIN_MENU", {{"Full Context", KeltoTelemetry::GetFullContext()}});
    });
}

}
