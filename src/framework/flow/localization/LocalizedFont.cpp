/*
 * Describes a replacement font's stored fields and builds a readable name for it. The font may be
 * missing in a default-constructed object, so the name is built without relying on it.
 */
#include "framework/flow/localization/LocalizedFont.h"

#include "engine/text/Font.h"

namespace Kelto::Localization {

void LocalizedFont::Describe(Fields<LocalizedFont>& fields) {
    fields.Optional("font", &LocalizedFont::m_Font);
    fields.Optional("offset", &LocalizedFont::m_Offset);
    fields.Optional("scale", &LocalizedFont::m_Scale);
    fields.Optional("locales", &LocalizedFont::m_Locales);
    fields.Optional("replacedFonts", &LocalizedFont::m_ReplacedFonts);
}

LocalizedFont::LocalizedFont(std::shared_ptr<Font> font, std::vector<Locale> locales)
    : m_Font(std::move(font)), m_Locales(std::move(locales)) {
    // The member is checked, not the parameter, which was emptied by the move above.
    RequireArgument(m_Font, "font");
}

std::string LocalizedFont::GetName() const {
    const auto join = [](const std::vector<std::string>& names) {
        std::string joined;
        for (const std::string& name : names)
            joined += joined.empty() ? name : ", " + name;
        return joined;
    };
    std::vector<std::string> locales;
    // Locales without an identifier are left out, so that the list has no empty places between
    // commas.
    for (const Locale& locale : m_Locales)
        if (!locale.GetID().empty()) locales.push_back(locale.GetID());
    std::vector<std::string> replaced;
    for (const auto& font : m_ReplacedFonts)
        if (font) replaced.push_back(font->GetName());

    std::string name;
    // With no locales left, the prefix and its colon are dropped: "* → Round".
    if (!locales.empty()) name += join(locales) + ": ";
    name += (replaced.empty() ? std::string("*") : join(replaced)) + " ";
    if (m_Font) name += "→ " + m_Font->GetName();
    return name;
}

}
