#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class eLogLevel { INFO, WARNING, ERROR, EXCEPTION };

struct LogEntry {
    eLogLevel Level = eLogLevel::INFO;
    std::string Tag;
    std::string Message;

    /// "tag: message", or the message alone.
    std::string GetText() const;
};

/// The log: standard error, and whoever listens. Any thread may write.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(eLogLevel::INFO, {}, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(eLogLevel::WARNING, {}, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(eLogLevel::ERROR, {}, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Write(eLogLevel level, std::string_view tag, std::string_view message);

    /// Entries below this level are not printed. Listeners get them all.
    static void SetPrintedLevel(eLogLevel level);

    /// Listeners are called on the writing thread, one entry at a time. Returns the id for `RemoveListener`.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

/// Runs foreign code: an error is logged with the context and goes no further. Returns whether all went well.
template <class F>
bool Guarded(std::string_view context, F&& function) {
    try {
        function();
        return true;
    } catch (const std::exception& error) {
        Log::Exception(error, context);
        return false;
    }
}

}
