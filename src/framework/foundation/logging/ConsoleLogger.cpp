/*
 * Filters messages by tag and passes the rest to the default engine logger. Two sets hold the
 * state, the tags seen and the tags disabled, and an event is raised only when a call has really
 * changed one of them. The level filter and the on/off switch live in the default logger, so
 * setting them here changes them there.
 */
#include "framework/foundation/logging/ConsoleLogger.h"

#include "engine/core/Strings.h"
#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/logging/EngineLogger.h"

namespace Kelto {

// Compares upper-case copies, so "Ads" and "ADS" are the same tag and a set keeps the spelling
// that came first.
bool ConsoleLogger::IgnoringCase::operator()(const std::string& a, const std::string& b) const {
    return Strings::ToUpper(a) < Strings::ToUpper(b);
}

void ConsoleLogger::SetEngineLogger(std::shared_ptr<ILogger> logger) {
    RequireArgument(logger, "logger");
    EngineLogger::SetCurrent(std::move(logger));
}

void ConsoleLogger::ResetEngineLogger() { EngineLogger::SetCurrent(nullptr); }

ConsoleLogger::ConsoleLogger(const std::vector<std::string>& tags, const std::vector<std::string>& disabledTags)
    : _disabledTags(disabledTags.begin(), disabledTags.end()), _tags(tags.begin(), tags.end()) {}

bool ConsoleLogger::IsTagEnabled(std::string_view tag) const { return !_disabledTags.contains(std::string(tag)); }

void ConsoleLogger::SetTagEnabled(std::string_view tag, bool isEnabled) {
    const std::string name(tag);
    // Makes the tag known first, so a listener hears TagAdded before it hears that the tag was
    // switched.
    AddTag(name);
    if (isEnabled && _disabledTags.erase(name)) TagEnabled(*this, name);
    if (!isEnabled && _disabledTags.insert(name).second) TagDisabled(*this, name);
}

void ConsoleLogger::RemoveTag(const std::string& tag) {
    // Forgetting a tag also lifts its ban: if it is logged again, it comes back as a new, enabled
    // tag.
    _disabledTags.erase(tag);
    // The extracted node lives until the event is over. A caller may therefore pass a string
    // straight from GetTags, but must not use that reference afterwards.
    if (const auto removed = _tags.extract(tag)) TagRemoved(*this, tag);
}

void ConsoleLogger::Log(eLogLevel level, std::string_view tag, std::string_view message, const Tracked* context) {
    if (!tag.empty()) {
        // Recorded even when the entry is then dropped, so disabled tags are listed too.
        AddTag(std::string(tag));
        if (!IsTagEnabled(tag)) return;
    }
    // This has to be the default logger and not the current one. When this object is the current
    // logger, asking for that would lead back here without end.
    EngineLogger::GetDefault().Log(level, tag, message, context);
}

void ConsoleLogger::LogException(const std::exception& exception, const Tracked* context) {
    EngineLogger::GetDefault().LogException(exception, context);
}

bool ConsoleLogger::IsLogTypeAllowed(eLogLevel level) const {
    return BuildInfo::IsDevelopmentBuild() && EngineLogger::GetDefault().IsLogTypeAllowed(level);
}

bool ConsoleLogger::IsLogEnabled() const { return EngineLogger::GetDefault().IsLogEnabled(); }

void ConsoleLogger::SetLogEnabled(bool isEnabled) { EngineLogger::GetDefault().SetLogEnabled(isEnabled); }

eLogLevel ConsoleLogger::GetFilterLevel() const { return EngineLogger::GetDefault().GetFilterLevel(); }

void ConsoleLogger::SetFilterLevel(eLogLevel level) { EngineLogger::GetDefault().SetFilterLevel(level); }

void ConsoleLogger::AddTag(const std::string& tag) {
    // The tag is in the set before the event, so a listener that logs under the same tag does not
    // raise it again.
    if (_tags.insert(tag).second) TagAdded(*this, tag);
}

}
