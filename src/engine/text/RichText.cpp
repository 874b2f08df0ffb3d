/*
 * Turns marked-up text into a list of characters that each carry their complete style. The
 * constructor walks the decoded source and hands whatever stands between angle brackets to
 * OpenTags, which keeps the list of open tags and works out the style from it. Content that
 * OpenTags refuses stays in the text as it was written. The ids of links go straight into the
 * result's Links, and styles refer to them by index.
 */
#include "engine/text/RichText.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace Engine {

namespace {

std::optional<Color> ParseTagColor(const std::string& text) {
    static const std::map<std::string, std::string> named{
        {"black", "#000000"},  {"blue", "#0000FF"}, {"brown", "#A52A2A"},   {"cyan", "#00FFFF"},
        {"green", "#008000"},  {"grey", "#808080"}, {"magenta", "#FF00FF"}, {"orange", "#FFA500"},
        {"purple", "#800080"}, {"red", "#FF0000"},  {"white", "#FFFFFF"},   {"yellow", "#FFFF00"}};
    const auto known = named.find(Strings::ToLower(text));
    std::string hex = known == named.end() ? text : known->second;
    // Colours without alpha are made opaque: "#FFA500" becomes "#FFA500FF".
    if (hex.size() == 7) hex += "FF";
    if (hex.size() != 9 || hex[0] != '#') return std::nullopt;
    unsigned rgba = 0;
    const char* end = hex.data() + hex.size();
    if (std::from_chars(hex.data() + 1, end, rgba, 16).ptr != end) return std::nullopt;
    return Color::FromBytes(rgba >> 24, rgba >> 16 & 255, rgba >> 8 & 255, rgba & 255);
}

/// The tags that are open at one place of a text.
class OpenTags {
public:
    OpenTags(const TextSettings& settings, std::vector<std::string>& links) : m_Settings(settings), m_Links(links) {}

    /// Takes what stands between the brackets; false when that is no tag.
    bool Read(const std::string& content) {
        return content.starts_with('/') ? Close(content.substr(1)) : Open(content);
    }

    RichText::Style GetStyle() const {
        RichText::Style style;
        style.IsBold = m_Settings.Style == FontStyle::Bold || m_Settings.Style == FontStyle::BoldAndItalic;
        style.IsItalic = m_Settings.Style == FontStyle::Italic || m_Settings.Style == FontStyle::BoldAndItalic;
        style.Tint = m_Settings.Tint;
        // Tags apply in the order they were opened, so the innermost colour, size or link wins,
        // while bold, italic and underline add up. A size replaces the outer one instead of
        // multiplying it.
        for (const Tag& tag : m_Tags) {
            style.IsBold |= tag.Name == "b";
            style.IsItalic |= tag.Name == "i";
            style.IsUnderlined |= tag.Name == "u";
            // A faded text fades its coloured parts too: alpha 0.5 in both gives 0.25.
            if (tag.Tint) style.Tint = tag.Tint->WithAlpha(tag.Tint->a * m_Settings.Tint.a);
            style.Scale = tag.Scale.value_or(style.Scale);
            style.Link = tag.Link.value_or(style.Link);
        }
        return style;
    }

private:
    struct Tag {
        std::string Name;
        std::optional<Color> Tint;
        std::optional<float> Scale;
        std::optional<int> Link;
    };

    bool Open(const std::string& content) {
        const size_t equals = content.find('=');
        Tag tag{Strings::ToLower(content.substr(0, equals))};
        std::string value = equals == std::string::npos ? "" : content.substr(equals + 1);
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);

        if (tag.Name == "color") {
            tag.Tint = ParseTagColor(value);
            if (!tag.Tint) return false;
        } else if (tag.Name == "size") {
            const bool isPercent = value.ends_with('%');
            const float size = Strings::ParseFloat(value.substr(0, value.size() - isPercent)).value_or(0);
            // Written this way round, the test refuses NaN as well as zero and negative sizes.
            if (!(size > 0)) return false;
            // With a text size of 16, "24" and "150%" both give a scale of 1.5.
            tag.Scale = size / (isPercent ? 100 : std::max(m_Settings.Size, 0.001f));
        } else if (tag.Name == "link") {
            tag.Link = static_cast<int>(m_Links.size());
            m_Links.push_back(value);
        } else if (tag.Name != "b" && tag.Name != "i" && tag.Name != "u") {
            return false;
        }
        m_Tags.push_back(tag);
        return true;
    }

    // Closes the latest open tag of that name, even when others were opened after it: with b and
    // then i open, closing b leaves i open.
    bool Close(const std::string& name) {
        const auto last = std::find_if(m_Tags.rbegin(), m_Tags.rend(),
                                       [&](const Tag& tag) { return Strings::EqualsIgnoreCase(tag.Name, name); });
        if (last == m_Tags.rend()) return false;
        // The base of a reverse iterator is the element after it, hence the step before erasing.
        m_Tags.erase(std::next(last).base());
        return true;
    }

    const TextSettings& m_Settings;
    std::vector<std::string>& m_Links;
    std::vector<Tag> m_Tags;
};

}

RichText::RichText(std::string_view source, const TextSettings& settings) {
    const std::u32string text = Strings::DecodeUtf8(source);
    SourceLength = static_cast<int>(text.size());
    OpenTags tags(settings, Links);
    Style style = tags.GetStyle();
    for (size_t at = 0; at < text.size(); ++at) {
        if (settings.IsRich && text[at] == '<') {
            // Stopping at a second opening bracket lets a stray one stay plain text without
            // swallowing the tag that follows.
            const size_t end = text.find_first_of(U"<>", at + 1);
            if (end != text.npos && text[end] == '>' &&
                tags.Read(Strings::EncodeUtf8(text.substr(at + 1, end - at - 1)))) {
                style = tags.GetStyle();
                at = end;
                continue;
            }
        }
        // Index counts the tags too: an x right after an opening b tag has index 3.
        Characters.push_back({text[at], static_cast<int>(at), style});
    }
}

}
