/*
 * Sends events, timed events and user properties to the telemetry services first and then to the
 * registered handlers. Event names can also be recorded in a table that is mirrored to a JSON file
 * and read back at start-up. A stack of contexts collects events that are logged when their
 * context ends. All state is static and changed without locks, so calls must not overlap between
 * threads.
 */
#include "framework/telemetry/KeltoTelemetry.h"

#include "engine/core/Strings.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/telemetry/KeltoTelemetryWrapperConfiguration.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"

namespace Kelto::Analytics {

namespace {

// Adding the same handler twice leaves one entry, so a notice reaches it once.
template <class Handler>
void AddHandler(std::vector<Ref<Handler>>& handlers, const Ref<Handler>& handler) {
    RequireArgument(handler, "handler");
    if (std::ranges::find(handlers, handler) == handlers.end()) handlers.push_back(handler);
}

// The list is taken by value because a notice may add handlers, which could reallocate the static
// vector during the loop. A handler added that way first hears the next notice. Dead handlers stay
// in the list and are skipped by the null test.
template <class Handler, class Notice>
void TellHandlers(std::vector<Ref<Handler>> handlers, Notice notice) {
    for (const Ref<Handler>& handler : handlers)
        if (handler) notice(*handler);
}

/// Names are put together from screen and button names, any of which may be missing.
std::string NameEmptyPieces(const std::string& eventName) {
    if (!Strings::Contains(eventName, "..")) return eventName;
    // "Menu..Play" splits into "Menu", an empty piece and "Play", and comes back as
    // "Menu.UNKNOWN.Play".
    std::vector<std::string> pieces = Strings::Split(eventName, '.');
    std::ranges::replace(pieces, std::string(), std::string("UNKNOWN"));
    return Strings::Join(pieces, ".");
}

bool MustQueue(const TelemetryService& service) {
    return !service.IsEnabled() ||
           (service.CanQueueEvents() && KeltoInternetReachability::Instance()->IsInternetReachable());
}

}

void KeltoTelemetry::LogEvent(const std::string& eventName, const TelemetryParameters& parameters,
                              bool ignoreWhitelist) {
    // Recorded under the name as given; services and handlers get the one with its gaps filled.
    RecordEventName(eventName, ignoreWhitelist);
    const std::string name = NameEmptyPieces(eventName);
    // A disabled service has the event queued rather than dropped. CanLogEvent() is asked only
    // when the event would go out directly.
    for (const auto& service : TelemetryServiceManager::GetListOfServices()) {
        if (MustQueue(*service))
            service->QueueEvent(name, parameters);
        else if (service->CanLogEvent(name))
            service->LogEvent(name, parameters);
    }
    // Handlers hear of the event even when no service took it.
    TellHandlers(s_EventHandlers, [&](auto& handler) { handler.OnEventLogged(name, parameters, true); });
}

void KeltoTelemetry::LogEvent(const TelemetryEvent& telemetryEvent, bool ignoreWhitelist) {
    LogEvent(telemetryEvent.GetEventName(), telemetryEvent.GetParameters(), ignoreWhitelist);
}

void KeltoTelemetry::LogDebug(const std::string& typeName, TelemetryParameters parameters) {
    // A "TYPE" that the caller already put in wins over typeName, because try_emplace leaves an
    // existing key alone. The parameters are a copy, so the caller's own map does not change.
    parameters.try_emplace("TYPE", typeName);
    LogEvent("DEBUG", parameters, true);
}

void KeltoTelemetry::StartTimedEvent(const std::string& eventName, const TelemetryParameters& parameters,
                                     bool ignoreWhitelist) {
    // Unlike LogEvent(), the name is passed on without filling its gaps. EndTimedEvent() does the
    // same, so give both calls the same string.
    RecordEventName(eventName, ignoreWhitelist);
    TelemetryServiceManager::StartTimedEvent(eventName, parameters);
    TellHandlers(s_TimedEventHandlers,
                 [&](auto& handler) { handler.OnTimedEventStarted(eventName, parameters, true); });
}

void KeltoTelemetry::EndTimedEvent(const std::string& eventName, const TelemetryParameters& parameters,
                                   bool ignoreWhitelist) {
    RecordEventName(eventName, ignoreWhitelist);
    TelemetryServiceManager::EndTimedEvent(eventName, parameters);
    TellHandlers(s_TimedEventHandlers, [&](auto& handler) { handler.OnTimedEventEnded(eventName, parameters, true); });
}

std::string KeltoTelemetry::GetTelemetryEventsFilePath() {
    return Paths::Combine(DataFolders::GetPersistent(), "TelemetryEvents.json");
}

void KeltoTelemetry::RecordEventName(const std::string& eventName, bool ignoreWhitelist) {
    if (!GetConfiguration().IsEventNameCollectionEnabled) return;
    // The last call decides the mark: a name logged with ignoreWhitelist and later without it ends
    // up as 0.
    s_EventNames[eventName] = ignoreWhitelist ? 1 : 0;
    // The whole table is written again for every recorded event, so collection costs a file write
    // each time.
    Guarded("Writing the telemetry event names",
            [] { FileSystem::Write(GetTelemetryEventsFilePath(), KeltoJson::JSONEncode(s_EventNames, true)); });
}

// Only handlers added before this runs hear the saved names, as they are not replayed later.
void KeltoTelemetry::LoadEventNames() {
    if (!FileSystem::FileExists(GetTelemetryEventsFilePath())) return;
    JsonValue names;
    Guarded("Reading the telemetry event names",
            [&] { names = KeltoJson::JSONDecode(FileSystem::ReadText(GetTelemetryEventsFilePath())); });
    // A file that could not be read, or that holds something other than a table, leaves the names
    // in memory as they were.
    if (!names.AsTable()) return;

    // Replaces the names in memory; nothing is merged. The loop walks the local table because a
    // handler that logs an event can add to s_EventNames, which must not change while it is being
    // iterated.
    s_EventNames = *names.AsTable();
    for (const auto& entry : *names.AsTable())
        TellHandlers(s_SavedEventHandlers, [&](auto& handler) { handler.OnEventLoaded(entry.first, {}, true); });
}

void KeltoTelemetry::SetUserProperty(const std::string& key, const std::optional<std::string>& value) {
    TelemetryServiceManager::SetUserProperty(key, value);
    // Handlers get an empty string when there is no value, so they cannot tell that from a value
    // that is empty.
    TellHandlers(s_UserPropertyHandlers,
                 [&](auto& handler) { handler.OnUserPropertyUpdated(key, value.value_or("")); });
}

void KeltoTelemetry::SetUserProperty(const std::string& key, const Callback<std::string()>& value) {
    TelemetryServiceManager::SetUserProperty(key, value);
    // The function is evaluated inside the notice, once for each living handler, so it should be
    // cheap and free of side effects.
    TellHandlers(s_UserPropertyHandlers,
                 [&](auto& handler) { handler.OnUserPropertyUpdated(key, UserProperties::Evaluate(value)); });
}

void KeltoTelemetry::SetUserProperties(const Hashtable& properties) {
    TelemetryServiceManager::SetUserProperties(properties);
    for (const auto& entry : properties) {
        // The services were given the whole table; this test keeps null entries from the handlers
        // only.
        if (entry.second.IsNull()) continue;
        TellHandlers(s_UserPropertyHandlers,
                     [&](auto& handler) { handler.OnUserPropertyUpdated(entry.first, entry.second.ToString()); });
    }
}

void KeltoTelemetry::AddUserProperty(const std::string& key, const TelemetryParameters& parameters) {
    TelemetryServiceManager::AddUserProperty(key, parameters);
    TellHandlers(s_UserPropertyHandlers, [&](auto& handler) { handler.OnUserPropertyUpdated(key, parameters); });
}

void KeltoTelemetry::AppendUserProperty(const std::string& key, const TelemetryParameters& parameters) {
    TelemetryServiceManager::AppendUserProperty(key, parameters);
    // The same notice as AddUserProperty() sends, so a handler cannot tell adding from appending.
    TellHandlers(s_UserPropertyHandlers, [&](auto& handler) { handler.OnUserPropertyUpdated(key, parameters); });
}

void KeltoTelemetry::UpdateUserProperties() { TelemetryServiceManager::UpdateUserProperties(); }

void KeltoTelemetry::StartContext(TelemetryContext telemetryContext) {
    // Shared ownership lets a caller of GetCurrentContext() go on using the context after it has
    // left the stack.
    s_Contexts.push_back(std::make_shared<TelemetryContext>(std::move(telemetryContext)));
}

void KeltoTelemetry::EndContext() {
    if (s_Contexts.empty()) return;
    const auto top = s_Contexts.back();
    // Logged while the context is still on the stack, so GetFullContext() includes its name.
    // Erasing by value afterwards removes this very context even if the logging pushed another
    // one, and does no harm if the stack was cleared meanwhile.
    top->LogEvents();
    std::erase(s_Contexts, top);
}

std::shared_ptr<TelemetryContext> KeltoTelemetry::GetCurrentContext() {
    if (!s_Contexts.empty()) return s_Contexts.back();
    Vevazez::LogError("There is no context on the stack");
    return nullptr;
}

std::string KeltoTelemetry::GetFullContext() {
    std::string names;
    // Runs from the oldest context to the newest. The closing dot makes the result a ready prefix:
    // with "Menu" and "Settings" open, adding "Play" gives "Menu.Settings.Play".
    for (const auto& context : s_Contexts)
        names += context->GetContextName() + ".";
    return names;
}

void KeltoTelemetry::AddEventHandler(Ref<IEventHandler> handler) { AddHandler(s_EventHandlers, handler); }

void KeltoTelemetry::AddSavedEventHandler(Ref<ISavedEventHandler> handler) {
    AddHandler(s_SavedEventHandlers, handler);
}

void KeltoTelemetry::AddTimedEventHandler(Ref<ITimedEventHandler> handler) {
    AddHandler(s_TimedEventHandlers, handler);
}

void KeltoTelemetry::AddUserPropertyHandler(Ref<IUserPropertyHandler> handler) {
    AddHandler(s_UserPropertyHandlers, handler);
}

}
