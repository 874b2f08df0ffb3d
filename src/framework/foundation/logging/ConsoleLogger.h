/*
 * Declares a logger that can take the place of the engine's own and decide by tag what gets
 * through. It also implements ITagLogger, which is how Vevazez asks it about a tag before it
 * passes on an exception.
 */
#pragma once

#include "framework/foundation/logging/ILogger.h"

#include <set>

namespace Kelto {

/// Stands in front of the default logger, remembers every tag that it sees and silences the disabled ones.
class ConsoleLogger : public ILogger, public ITagLogger {
public:
    struct IgnoringCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using TagSet = std::set<std::string, IgnoringCase>;

    // Applies to the whole program. Null is refused here; ResetEngineLogger is the way back to the
    // default.
    static void SetEngineLogger(std::shared_ptr<ILogger> logger);
    static void ResetEngineLogger();

    ConsoleLogger(const std::vector<std::string>& tags, const std::vector<std::string>& disabledTags);

    // The four events are raised after the change, with the spelling that the caller used. The
    // tags given to the constructor raise none.
    Event<ConsoleLogger&, const std::string&> TagAdded;
    Event<ConsoleLogger&, const std::string&> TagDisabled;
    Event<ConsoleLogger&, const std::string&> TagEnabled;
    Event<ConsoleLogger&, const std::string&> TagRemoved;

    // The live set, not a copy: logging under a new tag while walking it adds to it.
    const TagSet& GetTags() const { return _tags; }
    // A tag that has never been seen counts as enabled.
    bool IsTagEnabled(std::string_view tag) const override;
    void SetTagEnabled(std::string_view tag, bool isEnabled) override;
    void RemoveTag(const std::string& tag);

    void Log(eLogLevel level, std::string_view tag, std::string_view message, const Tracked* context) override;
    void LogException(const std::exception& exception, const Tracked* context) override;

    bool IsLogTypeAllowed(eLogLevel level) const override;
    bool IsLogEnabled() const override;
    void SetLogEnabled(bool isEnabled) override;
    eLogLevel GetFilterLevel() const override;
    void SetFilterLevel(eLogLevel level) override;

private:
    void AddTag(const std::string& tag);

    // May hold a tag that is missing from the other set, when only the constructor's second list
    // names it.
    TagSet _disabledTags;
    TagSet _tags;
};

}
