/*
 * Reads string files into tables and adjusts texts for languages that need break marks. Both
 * providers share `ReadResources`, which finds the files and merges what the provider's own
 * `ReadStrings` returns for each. They differ in the folder name and the format. Parsing errors
 * pass through `Fail`, so that the message names the file.
 */
#include "framework/flow/localization/TextProcessors.h"

#include "engine/core/StrictJson.h"
#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "framework/flow/localization/HtmlText.h"

namespace Kelto::Localization {

namespace {

using Table = OrderedMap<std::string, std::string>;

/// Every text resource at the folder or file that the pattern names, merged in the order found.
Table ReadResources(const char* pattern, const std::string& folder, const std::optional<std::string>& fileName,
                    Table (*read)(const std::string&, const std::string&)) {
    std::string path = Strings::Format(pattern, folder, fileName.value_or(""));
    // Without a file name the pattern ends in "/", as in "Configs/Localization/en-US/"; dropping
    // it leaves the folder's own path.
    if (path.ends_with('/')) path.pop_back();
    Table strings;
    for (const auto& file : Resources::LoadAll<TextAsset>(path)) {
        // An empty file counts as one without texts and does not reach the parser, which could
        // refuse it.
        if (file->GetText().empty()) continue;
        for (const auto& [key, text] : read(file->GetText(), file->GetResourceKey()))
            strings[key] = text;
    }
    return strings;
}

// Always throws, so the returns after the catch blocks are reached only on success.
void Fail(const std::string& name, const std::exception& error) {
    throw FormatError(fmt::format("The string file {} does not read: {}", name, error.what()));
}

void GatherEntries(const XmlNode& node, Table& strings) {
    if (node.Name == "LocalizedString") {
        const XmlNode* key = node.FindChild("Key");
        const XmlNode* value = node.FindChild("Value");
        // A backslash followed by "n" in the file becomes a real line break. A repeated key keeps
        // its last value.
        if (key && value && !key->GetInnerText().empty())
            strings[key->GetInnerText()] = Strings::Replace(value->GetInnerText(), "\\n", "\n");
    }
    // Goes through the whole tree, so entries are found at any depth and under any root name.
    for (const XmlNode& child : node.Children)
        GatherEntries(child, strings);
}

}

bool SegmentationProcessor::IsSupported(const Locale& locale) const {
    using enum LanguageCodes::ISO6391::Alpha2;
    static const std::vector<Language> languages{Language(JA), Language(KO), Language(TH), Language(ZH)};
    // Only the language is compared; script and region play no part, so simplified and traditional
    // Chinese both match.
    return std::ranges::any_of(languages,
                               [&](const Language& language) { return language.Equals(locale.GetLanguage()); });
}

std::string SegmentationProcessor::Process(std::string value) const {
    return value.empty() ? value : Strings::Replace(value, SpaceControl, ZeroWidthSpace);
}

// The XML folders have their own names: es-419 gives "ES_LA", while en-US takes the general path
// to "EN_US". Simplified Chinese gives "ZH" whatever its region.
std::string XmlContentProvider::GetKeltoLocaleID(const Locale& locale) {
    const Language& language = locale.GetLanguage();
    if (language.Alpha2 == LanguageCodes::ISO6391::Alpha2::ZH &&
        locale.GetScript().Alpha4 == ScriptCodes::ISO15924::Alpha4::HANS)
        return "ZH";
    if (language.Alpha2 == LanguageCodes::ISO6391::Alpha2::ES &&
        locale.GetRegion().Numeric == RegionCodes::Unm49::Numeric::_419)
        return "ES_LA";
    return Strings::ToUpper(Strings::Replace(locale.GetID(), "-", "_"));
}

Table XmlContentProvider::ReadStrings(const std::string& text, const std::string& name) {
    Table strings;
    try {
        GatherEntries(XmlNode::Parse(text, name), strings);
    } catch (const std::exception& error) {
        Fail(name, error);
    }
    return strings;
}

Table XmlContentProvider::GetStrings(const Locale& locale, const std::optional<std::string>& fileName) const {
    return ReadResources(PathFormat, GetKeltoLocaleID(locale), fileName, &XmlContentProvider::ReadStrings);
}

Table JsonContentProvider::ReadStrings(const std::string& text, const std::string& name) {
    Table strings;
    try {
        const StrictJson document = StrictJson::Parse(text);
        for (const StrictJson::Member& member : document.GetMembers()) {
            // A null leaves the key out of the table, so a text merged earlier from a less
            // specific locale stays visible.
            if (member.value.IsNull()) continue;
            // Thrown inside the try on purpose of the message: `Fail` adds the file name to the
            // member's name.
            if (member.value.GetKind() == StrictJson::Kind::Array || member.value.GetKind() == StrictJson::Kind::Object)
                throw FormatError(fmt::format("the member {} holds no text", member.name));
            strings[member.name] = DecodeHtml(member.value.AsString());
        }
    } catch (const std::exception& error) {
        Fail(name, error);
    }
    return strings;
}

Table JsonContentProvider::GetStrings(const Locale& locale, const std::optional<std::string>& fileName) const {
    // Uses the identifier as it is, without the renaming that the XML folders need.
    return ReadResources(PathFormat, locale.GetID(), fileName, &JsonContentProvider::ReadStrings);
}

}
