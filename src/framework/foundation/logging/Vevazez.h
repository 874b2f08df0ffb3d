/*
 * Offers one static logging interface for information, warnings, errors and exceptions, with a
 * separate route to the platform's log. Each kind has plain overloads, with or without a tag, and
 * format templates that build the text and then call a tagged overload. No instance is needed, as
 * the tag lists and the native logger are static and shared by the whole program. Filtering is
 * mostly left to the current logger.
 */
#pragma once

#include "engine/core/Strings.h"
#include "framework/foundation/logging/ILogger.h"

namespace Kelto {

/// The tagged log of every library. An entry reads "tag: message"; formats are written as "{0} of {1}".
class Vevazez {
public:
    using Attributes = OrderedMap<std::string, std::string>;

    static constexpr const char* AllTagsKey = "VEVAZEZ_ALL_TAGS";
    static constexpr const char* DisabledTagsKey = "VEVAZEZ_DISABLED_TAGS";
    // Used by the calls that name no tag. It can be disabled like any other, which silences them
    // together.
    static constexpr const char* DefaultTag = "DEFAULT";

    // These two lists are separate from the sets in a ConsoleLogger, whose constructor copies what
    // it is given. Changing them does not add or disable a tag in a logger that exists already.
    static inline std::vector<std::string> AllTags;
    static inline std::vector<std::string> DisabledTags;
    // Empty until one is assigned, and until then LogNative does nothing.
    static inline std::shared_ptr<INativeLogger> NativeLogger;

    // A single string is the message. Once there are two, the first is the tag.
    static void Log(std::string_view message, const Tracked* context = nullptr);
    static void Log(std::string_view tag, std::string_view message, const Tracked* context = nullptr);
    template <class... Args>
    static void LogFormat(std::string_view tag, std::string_view format, const Args&... parameters) {
        // The text is built before the logger is asked, so a disabled tag still costs the
        // formatting. The format "{0} of {1}" with 2 and 5 sends "2 of 5".
        Log(tag, Strings::Format(format, parameters...));
    }
    // The context stands before the format, so that it cannot be mistaken for one of the values to
    // fill in.
    template <class... Args>
    static void LogFormat(std::string_view tag, const Tracked* context, std::string_view format,
                          const Args&... parameters) {
        Log(tag, Strings::Format(format, parameters...), context);
    }

    static void LogWarning(std::string_view message, const Tracked* context = nullptr);
    static void LogWarning(std::string_view tag, std::string_view message, const Tracked* context = nullptr);
    template <class... Args>
    static void LogWarningFormat(std::string_view tag, std::string_view format, const Args&... parameters) {
        // No context is given, so the logger receives null for it.
        LogWarning(tag, Strings::Format(format, parameters...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view tag, const Tracked* context, std::string_view format,
                                 const Args&... parameters) {
        LogWarning(tag, Strings::Format(format, parameters...), context);
    }

    static void LogError(std::string_view message, const Tracked* context = nullptr);
    // Differs from the other messages only in the level that the logger receives, and by which it
    // may filter the entry.
    static void LogError(std::string_view tag, std::string_view message, const Tracked* context = nullptr);
    template <class... Args>
    static void LogErrorFormat(std::string_view tag, std::string_view format, const Args&... parameters) {
        LogError(tag, Strings::Format(format, parameters...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view tag, const Tracked* context, std::string_view format,
                               const Args&... parameters) {
        LogError(tag, Strings::Format(format, parameters...), context);
    }

    /// Exceptions are written only while a tag logger is installed and has the tag enabled.
    static void LogException(const std::exception& exception, const Tracked* context = nullptr);
    // The tag decides whether the exception is written but does not become part of the entry.
    static void LogException(std::string_view tag, const std::exception& exception, const Tracked* context = nullptr);
    // For a failure that has no exception object: the text is wrapped in an Error and then meets
    // the same conditions as a real one.
    static void LogException(std::string_view message, const Tracked* context = nullptr);
    static void LogException(std::string_view tag, std::string_view message, const Tracked* context = nullptr);
    template <class... Args>
    static void LogExceptionFormat(std::string_view tag, std::string_view format, const Args&... parameters) {
        // The finished text selects the string overload, which makes the Error.
        LogException(tag, Strings::Format(format, parameters...));
    }
    template <class... Args>
    static void LogExceptionFormat(std::string_view tag, const Tracked* context, std::string_view format,
                                   const Args&... parameters) {
        LogException(tag, Strings::Format(format, parameters...), context);
    }

    // Neither disabled tags nor the filter level of the current logger apply to this route.
    static void LogNative(std::string_view tag, std::string_view message);

    /// What a crash report would carry. This game sends none, so these have no effect.
    static void SetBacktraceAttributes(const Attributes&) {}
    // The body is empty, but the caller's arguments are still evaluated, so costly ones are not
    // free.
    static void SetBacktraceAttributes(std::string_view /*attributeName*/, std::string_view /*attributeValue*/) {}
    static void LogBacktraceBreadcrumb(std::string_view /*message*/, eLogLevel = eLogLevel::INFO,
                                       const Attributes& = {}) {}

    /// Each tag followed by a comma.
    static std::string Serialize(const std::vector<std::string>& tags);
    // Takes more than Serialize writes: commas, semicolons and spaces all separate tags.
    static std::vector<std::string> Deserialize(std::string_view tags);
};

}
