/*
 * Sends each entry to standard error and then to the listeners, in the order of their ids. Write
 * holds one lock throughout, which keeps entries from different threads apart. The lock is
 * recursive, so that a listener may itself log, or add and remove listeners, during its call.
 */
#include "engine/core/Log.h"

#include "engine/core/TypeName.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {

namespace {

struct LogState {
    std::recursive_mutex Mutex;
    std::map<int, Log::Listener> Listeners;
    int LastId = 0;
    eLogLevel PrintedLevel = eLogLevel::INFO;
};

/// Never destroyed, so that destructors of static objects may log.
LogState& GetLogState() {
    static auto* state = new LogState;
    return *state;
}

}

std::string LogEntry::GetText() const { return Tag.empty() ? Message : fmt::format("{}: {}", Tag, Message); }

void Log::Exception(const std::exception& error, std::string_view context) {
    // Through the reference, typeid gives the type actually thrown, not std::exception.
    Write(eLogLevel::EXCEPTION, context, fmt::format("{}: {}", SimpleTypeName(typeid(error)), error.what()));
}

void Log::Write(eLogLevel level, std::string_view tag, std::string_view message) {
    // Indexed by level, so the order must match eLogLevel.
    static constexpr const char* LABELS[] = {"info", "warning", "error", "exception"};
    const LogEntry entry{level, std::string(tag), std::string(message)};

    LogState& state = GetLogState();
    const std::scoped_lock lock(state.Mutex);
    if (level >= state.PrintedLevel)
        std::fprintf(stderr, "[%s] %s\n", LABELS[static_cast<int>(level)], entry.GetText().c_str());
    // Walks a copy, because a listener may change the map; one removed during the walk still
    // receives this entry.
    for (const auto& [id, listener] : std::map(state.Listeners))
        listener(entry);
}

void Log::SetPrintedLevel(eLogLevel level) {
    const std::scoped_lock lock(GetLogState().Mutex);
    GetLogState().PrintedLevel = level;
}

int Log::AddListener(Listener listener) {
    LogState& state = GetLogState();
    const std::scoped_lock lock(state.Mutex);
    // Ids start at 1 and are not reused after a removal.
    state.Listeners.emplace(++state.LastId, std::move(listener));
    return state.LastId;
}

void Log::RemoveListener(int id) {
    const std::scoped_lock lock(GetLogState().Mutex);
    GetLogState().Listeners.erase(id);
}

}
