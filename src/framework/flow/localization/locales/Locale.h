#pragma once

#include "framework/flow/localization/locales/Language.h"
#include "framework/flow/localization/locales/Region.h"
#include "framework/flow/localization/locales/Script.h"

namespace Kelto::Localization {

/// A language with an optional region and script. Compare locales by `GetID`; a content file gives one as its tag.
class Locale {
public:
    /// Turns a numeric subtag into the name of its code.
    static constexpr char NumericPrefix = '_';

    /// None unless the tag starts with a two-letter language. Subtags that fit nothing are ignored.
    static std::optional<Locale> Parse(std::string_view value);
    static std::string FormatLanguageTag(const Language& language, const Region& region, const Script& script);

    Locale() = default;
    /// Fills in each part's name and other codes from the reference tables.
    explicit Locale(const Language& language, const Region& region = {}, const Script& script = {});

    /// Such as "en", "es-419" or "zh-Hans-CN".
    const std::string& GetID() const { return m_ID; }
    const Language& GetLanguage() const { return m_Language; }
    const Region& GetRegion() const { return m_Region; }
    const Script& GetScript() const { return m_Script; }
    bool HasRegion() const { return !m_Region.Equals({}); }
    bool HasScript() const { return !m_Script.Equals({}); }
    std::string ToString() const;

    void Read(const XmlNode& node, LoadContext& context);

private:
    std::string m_ID;
    Language m_Language;
    Region m_Region;
    Script m_Script;
};

}
