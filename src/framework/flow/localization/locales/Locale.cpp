/*
 * Parses language tags into language, region and script, and formats them back into one normal
 * form. A part is a set of codes in which `None` means absent, and two parts are equal when they
 * share a code. Constructing a locale looks up each part in the reference tables, which are loaded
 * on demand, and then derives the identifier from the completed parts. Parsing and reading from a
 * content file both end in that constructor, so their identifiers are comparable as text.
 */
#include "framework/flow/localization/locales/Locale.h"

#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "framework/flow/localization/locales/ReferenceData.h"

namespace Kelto::Localization {

namespace {

template <class E>
bool IsSet(E code) {
    return code != E::None;
}

/// `x` decides which codes count: true when one of them is also `y`'s. Without a code, `x` equals only a value
/// without one.
template <class A, class B, class C>
bool EqualsByCodes(A xFirst, B xSecond, C xThird, A yFirst, B ySecond, C yThird) {
    // A region with just the number 419 skips the first two branches and is decided by the last
    // line, while one without codes returns early.
    bool result = false;
    if (IsSet(xFirst))
        result = xFirst == yFirst || (IsSet(xSecond) && xSecond == ySecond);
    else if (IsSet(xSecond))
        result = xSecond == ySecond;
    else if (!IsSet(xThird))
        return !IsSet(yFirst) && !IsSet(ySecond) && !IsSet(yThird);
    return result || (IsSet(xThird) && xThird == yThird);
}

template <class E>
std::optional<E> ParseCode(std::string_view text) {
    // `None` is itself a name that the enum parser can accept, so it is turned into no result
    // here; otherwise the word would pass for a real code.
    const std::optional<E> code = ParseEnum<E>(text, true);
    return code && *code != E::None ? code : std::nullopt;
}

}

Language::Language(Alpha2Code alpha2, Alpha3BCode alpha3B, Alpha3TCode alpha3T, std::string name)
    : Name(std::move(name)), Alpha2(alpha2), Alpha3B(alpha3B), Alpha3T(alpha3T) {
    if (!IsSet(alpha2) && !IsSet(alpha3B) && !IsSet(alpha3T))
        throw ArgumentError("A language needs at least one code.", "alpha2");
}

bool Language::Equals(const Language& other) const {
    return EqualsByCodes(Alpha2, Alpha3B, Alpha3T, other.Alpha2, other.Alpha3B, other.Alpha3T);
}

std::string Language::GetTag() const {
    if (IsSet(Alpha2)) return Strings::ToLower(EnumName(Alpha2));
    if (IsSet(Alpha3B)) return Strings::ToLower(EnumName(Alpha3B));
    if (IsSet(Alpha3T)) return Strings::ToLower(EnumName(Alpha3T));
    return {};
}

std::string Language::ToString() const {
    return fmt::format("Language (Alpha2={}, Alpha3B={}, Alpha3T={}, Name=\"{}\")", EnumName(Alpha2), EnumName(Alpha3B),
                       EnumName(Alpha3T), Name);
}

bool Region::Equals(const Region& other) const {
    return EqualsByCodes(Alpha2, Alpha3, Numeric, other.Alpha2, other.Alpha3, other.Numeric);
}

std::string Region::GetTag() const {
    if (IsSet(Alpha2)) return EnumName(Alpha2);
    if (IsSet(Alpha3)) return EnumName(Alpha3);
    // Numeric codes are named with a leading underscore, since an identifier cannot begin with a
    // digit: _419 gives 419.
    if (IsSet(Numeric)) return EnumName(Numeric).substr(1);
    return {};
}

std::string Region::ToString() const {
    return fmt::format("Region (Alpha2={}, Alpha3={}, Name=\"{}\", Numeric={})", EnumName(Alpha2), EnumName(Alpha3),
                       Name, EnumName(Numeric));
}

std::string Script::GetTag() const {
    if (!IsSet(Alpha4)) return {};
    const std::string name = EnumName(Alpha4);
    return name.substr(0, 1) + Strings::ToLower(name.substr(1));
}

std::string Script::ToString() const { return fmt::format("Script (Alpha4={}, Name=\"{}\")", EnumName(Alpha4), Name); }

Locale::Locale(const Language& language, const Region& region, const Script& script) {
    ReferenceData& references = ReferenceData::Instance();
    // While one of the lists is still empty, each further construction tries to load again.
    if (!references.IsLoaded()) references.Load();
    m_Language = references.GetLanguage(language);
    m_Region = references.GetRegion(region);
    m_Script = references.GetScript(script);
    // Has to follow the lookups: a language given by a three-letter code alone gets its two-letter
    // tag only once its table entry has supplied that code.
    m_ID = FormatLanguageTag(m_Language, m_Region, m_Script);
}

// Takes the subtags in either order and ignores case, so zh-cn-hans and zh-Hans-CN give the same
// locale. In es-419 the piece 419 becomes _419, fits no script or two-letter region, and is taken
// as the numeric region.
std::optional<Locale> Locale::Parse(std::string_view value) {
    const std::vector<std::string> pieces = Strings::Split(value, '-');
    // A three-letter language such as eng is refused here, although `Language` itself can hold
    // one.
    const auto alpha2 = pieces[0].size() == 2 ? ParseCode<Language::Alpha2Code>(pieces[0]) : std::nullopt;
    if (!alpha2) return std::nullopt;

    Region region;
    Script script;
    for (size_t i = 1; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        if (!piece.empty() && piece[0] >= '0' && piece[0] <= '9') piece.insert(piece.begin(), NumericPrefix);
        if (!IsSet(script.Alpha4)) {
            if (const auto code = ParseCode<ScriptCodes::ISO15924::Alpha4>(piece)) {
                script.Alpha4 = *code;
                continue;
            }
        }
        // The first region wins: en-US-GB becomes en-US.
        if (IsSet(region.Alpha2) || IsSet(region.Numeric)) continue;
        if (const auto code = ParseCode<RegionCodes::ISO31662::Alpha2>(piece))
            region.Alpha2 = *code;
        else if (const auto area = ParseCode<RegionCodes::Unm49::Numeric>(piece))
            region.Numeric = *area;
    }
    return Locale(Language(*alpha2), region, script);
}

// Script comes before region, as in standard language tags. The order must stay fixed, because
// locales are compared and looked up by this text.
std::string Locale::FormatLanguageTag(const Language& language, const Region& region, const Script& script) {
    std::string tag = language.GetTag();
    if (const std::string scriptTag = script.GetTag(); !scriptTag.empty()) tag += "-" + scriptTag;
    if (const std::string regionTag = region.GetTag(); !regionTag.empty()) tag += "-" + regionTag;
    return tag;
}

std::string Locale::ToString() const {
    return fmt::format("Locale (ID=\"{}\", Language={}, Region={}, Script={})", m_ID, m_Language.ToString(),
                       m_Region.ToString(), m_Script.ToString());
}

void Locale::Read(const XmlNode& node, LoadContext&) {
    const std::optional<Locale> parsed = Parse(Strings::Trim(node.Text));
    // `Fail` must not return, since the next statement reads the parsed value.
    if (!parsed) node.Fail(fmt::format("\"{}\" is no language tag", node.Text));
    *this = *parsed;
}

}
