/*
 * Turns JSON documents into the texts of the settings screens: localized legal and help pages,
 * how-to-play questions and the credits. Each LoadFromJsonFile fills the object's own members, and
 * the getters then serve from those without touching the JSON again. The help page's link is the
 * exception, as it lives in one static map. Localized and how-to-play documents are read
 * leniently, entry by entry, while the credits are taken whole or not at all.
 */
#include "framework/gates/settings/documents/SettingsDocuments.h"

#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/locales/Locale.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Settings::LocalizedTextFile {

REGISTER_TYPE(PrivacyPolicyConfiguration, FilterableConfiguration);
REGISTER_TYPE(UserAgreementConfiguration, FilterableConfiguration);
REGISTER_TYPE(HelpAndFaqConfiguration, FilterableConfiguration);

std::string LocalizedTextFileConfiguration::GetTitle() const {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    return localization ? localization->GetText(GetTitleLocalizationKey(), "") : "";
}

// With the locale "fr" and content for "en" alone, the lookup misses, a warning is logged and the
// English text is returned. A missing localization service or locale takes the same path. If
// English is missing too, an error follows and the result is empty.
std::string LocalizedTextFileConfiguration::GetText() const {
    std::optional<std::string> id;
    if (const auto localization = CoreServices::Get<Localization::ILocalizationService>())
        if (const auto& locale = localization->GetLocale()) id = locale->GetID();
    if (!id || !_content.contains(*id)) {
        Log::Write(eLogLevel::WARNING, DebugTag,
                   fmt::format("No localized content found for \"{}\"; defaulting to \"{}\".", id.value_or(""),
                               DefaultLanguageCode));
        id = DefaultLanguageCode;
    }
    const auto found = _content.find(*id);
    if (found != _content.end()) return found->second;
    Log::Error("No content found for {}", DefaultLanguageCode);
    return "";
}

void LocalizedTextFileConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    _content.clear();
    const Hashtable& values = jsonFile.GetValues();
    if (values.empty()) {
        Log::Write(eLogLevel::ERROR, DebugTag, fmt::format("Could not load {} from config file.", GetKey()));
        return;
    }
    for (const auto& [language, member] : values) {
        const Hashtable* table = member.AsTable();
        if (!table) continue;
        std::string text;
        // Each entry ends with a line break, the last one included: ["a", "b"] becomes "a\nb\n".
        // An entry that is not text becomes a blank line.
        if (const ArrayList* lines = FindList(*table, ContentKey))
            for (const JsonValue& line : *lines)
                text += (line.AsText() ? *line.AsText() : "") + "\n";
        _content[language] = std::move(text);
    }
}

}

namespace Kelto::Settings::Help {

REGISTER_TYPE(HelpConfiguration, FilterableConfiguration);

QuestionAnswerPair::QuestionAnswerPair(const Hashtable& object)
    : Answer(GetValue<std::string>(object, "Answer", "")), Question(GetValue<std::string>(object, "Question", "")) {
    if (const ArrayList* platforms = FindList(object, "Platforms"))
        for (const JsonValue& platform : *platforms)
            if (const std::string* text = platform.AsText(); text && !text->empty()) Platforms.push_back(*text);
}

const std::vector<std::string>& HelpConfiguration::GetPlatformKeywords() {
    static const std::vector<std::string> keywords{"GOOGLEPLAY", "ANDROID"};
    return keywords;
}

Localization::LocalizedUrl& HelpConfiguration::GetSharedHelpAndFaqUrl() {
    static Localization::LocalizedUrl url;
    return url;
}

void HelpConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    if (values.empty()) return;
    if (const Hashtable* urls = FindTable(values, "HelpAndFaqUrl")) GetSharedHelpAndFaqUrl().Load(*urls);
    // Cleared only once the document is known to have values, so an empty one keeps the earlier
    // questions, while one without a "HowToPlay" list leaves none.
    _howToPlay.clear();
    const ArrayList* pairs = FindList(values, "HowToPlay");
    if (!pairs) return;
    for (const JsonValue& entry : *pairs) {
        const Hashtable* object = entry.AsTable();
        if (!object) continue;
        const QuestionAnswerPair pair(*object);
        // At least one platform has to equal a keyword exactly, case included: ["OTHER",
        // "ANDROID"] passes, ["android"] does not. A pair with no platforms is left out too,
        // because any_of over an empty list is false.
        const bool isForThisPlatform = std::ranges::any_of(pair.Platforms, [](const std::string& platform) {
            return std::ranges::find(GetPlatformKeywords(), platform) != GetPlatformKeywords().end();
        });
        if (!isForThisPlatform || pair.Question.empty() || pair.Answer.empty()) continue;
        // The first answer wins: a repeated question is logged and its later answer dropped.
        if (_howToPlay.contains(pair.Question)) {
            Log::Write(eLogLevel::WARNING, "Settings",
                       fmt::format("Attempted to add the same {} twice. Check your Help.json file for conflicts.",
                                   pair.Question));
            continue;
        }
        _howToPlay[pair.Question] = pair.Answer;
    }
}

}

namespace Kelto::Settings::Credits {

REGISTER_TYPE(CreditsConfiguration, FilterableConfiguration);

namespace {

/// Null for anything that is not a node of the documented shape.
std::optional<CreditsConfiguration::CreditsNode> ReadNode(const JsonValue& value) {
    const Hashtable* object = value.AsTable();
    if (!object) return std::nullopt;
    CreditsConfiguration::CreditsNode node;
    // A member that is absent or null keeps its default, so {} is a valid empty node; one of
    // another type rejects the node.
    if (const JsonValue* name = FindValue(*object, "Name"); name && !name->IsNull()) {
        if (!name->AsText()) return std::nullopt;
        node.Name = *name->AsText();
    }
    if (const JsonValue* entries = FindValue(*object, "Entries"); entries && !entries->IsNull()) {
        if (!entries->AsList()) return std::nullopt;
        for (const JsonValue& entry : *entries->AsList()) {
            if (!entry.AsText()) return std::nullopt;
            node.Entries.push_back(*entry.AsText());
        }
    }
    if (const JsonValue* children = FindValue(*object, "Children"); children && !children->IsNull()) {
        if (!children->AsList()) return std::nullopt;
        for (const JsonValue& child : *children->AsList()) {
            // One bad descendant rejects every node above it as well, so the caller needs a single
            // check per top-level node.
            auto read = ReadNode(child);
            if (!read) return std::nullopt;
            node.Children.push_back(std::move(*read));
        }
    }
    return node;
}

}

// Appends depth first: name, entries, children, then a blank line to close the node. "Art" with
// the entries "A" and "B" gives "Art\nA\nB\n\n". A name with children gets an extra blank line, so
// "Studio" holding only "Art" with the entry "A" gives "Studio\n\nArt\nA\n\n\n".
void CreditsConfiguration::Parse(std::string& builder, const std::vector<CreditsNode>& nodes) {
    for (const CreditsNode& node : nodes) {
        if (!node.Name.empty()) {
            builder += node.Name + "\n";
            if (!node.Children.empty()) builder += "\n";
        }
        for (const std::string& entry : node.Entries)
            builder += entry + "\n";
        Parse(builder, node.Children);
        builder += "\n";
    }
}

void CreditsConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const ArrayList* credits = FindList(jsonFile.GetValues(), "Credits");
    if (!credits) return;
    std::vector<CreditsNode> nodes;
    for (const JsonValue& value : *credits) {
        auto node = ReadNode(value);
        // A node of the wrong shape must not cost the credits that were there.
        if (!node) {
            Log::Error(
                "Settings: the \"Credits\" document has a node of the wrong shape; the credits stay as they were.");
            return;
        }
        nodes.push_back(std::move(*node));
    }
    // Built aside and moved in last, so GetContent changes only after all nodes were read. An
    // empty "Credits" list passes and leaves the content empty.
    std::string content;
    Parse(content, nodes);
    _content = std::move(content);
}

}
