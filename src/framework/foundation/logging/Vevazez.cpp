/*
 * Sends the static logging calls of the libraries to whichever logger is current. Overloads
 * without a tag fill in the default one, and the tagged ones look up the logger at each call, so a
 * replacement takes effect at once. Exceptions pass an extra tag check here, and native messages
 * go around the current logger altogether. Two helpers turn a list of tags into text and back.
 */
#include "framework/foundation/logging/Vevazez.h"

#include "framework/foundation/logging/EngineLogger.h"

namespace Kelto {

void Vevazez::Log(std::string_view message, const Tracked* context) { Log(DefaultTag, message, context); }

void Vevazez::Log(std::string_view tag, std::string_view message, const Tracked* context) {
    EngineLogger::GetCurrent().Log(eLogLevel::INFO, tag, message, context);
}

void Vevazez::LogWarning(std::string_view message, const Tracked* context) { LogWarning(DefaultTag, message, context); }

void Vevazez::LogWarning(std::string_view tag, std::string_view message, const Tracked* context) {
    EngineLogger::GetCurrent().Log(eLogLevel::WARNING, tag, message, context);
}

void Vevazez::LogError(std::string_view message, const Tracked* context) { LogError(DefaultTag, message, context); }

void Vevazez::LogError(std::string_view tag, std::string_view message, const Tracked* context) {
    EngineLogger::GetCurrent().Log(eLogLevel::ERROR, tag, message, context);
}

void Vevazez::LogException(const std::exception& exception, const Tracked* context) {
    LogException(DefaultTag, exception, context);
}

void Vevazez::LogException(std::string_view tag, const std::exception& exception, const Tracked* context) {
    ILogger& logger = EngineLogger::GetCurrent();
    // The pointer form of the cast gives null for a logger without tags, such as EngineLogger,
    // where the reference form would throw.
    const auto* tagLogger = dynamic_cast<const ITagLogger*>(&logger);
    // The tag has to be checked here, because the logger's own LogException does not receive it.
    if (tagLogger && tagLogger->IsTagEnabled(tag)) logger.LogException(exception, context);
}

void Vevazez::LogException(std::string_view message, const Tracked* context) {
    LogException(DefaultTag, message, context);
}

void Vevazez::LogException(std::string_view tag, std::string_view message, const Tracked* context) {
    // The Error is a temporary that lasts only until this call returns, so a logger must not keep
    // a reference to it.
    LogException(tag, Error(std::string(message)), context);
}

void Vevazez::LogNative(std::string_view tag, std::string_view message) {
    if (NativeLogger) NativeLogger->Log(tag, message);
}

std::string Vevazez::Serialize(const std::vector<std::string>& tags) {
    std::string text;
    // Blank tags are left out: "Ads", " " and "Net" become "Ads,Net,".
    for (const std::string& tag : tags)
        if (!Strings::IsBlank(tag)) text += Strings::Trim(tag) + ',';
    return text;
}

std::vector<std::string> Vevazez::Deserialize(std::string_view tags) {
    // Spaces are replaced first and semicolons second, so "Ads; Net" becomes "Ads,,Net" before it
    // is split. A tag with a space inside comes back as two.
    return Strings::SplitList(Strings::Replace(Strings::Replace(tags, " ", ","), ";", ","), ',');
}

}
