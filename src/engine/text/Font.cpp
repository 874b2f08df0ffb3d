/*
 * Picks the font file that draws a character and says whether bold must be imitated by thickening.
 * The search follows the chain of fallback fonts, and a font's file is opened through FontFace
 * only once the search reaches that font.
 */
#include "engine/text/Font.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"

namespace Engine {

REGISTER_TYPE(Font, Asset);

void Font::Describe(Fields<Font>& fields) {
    fields.Required("regular", &Font::m_Regular);
    fields.Optional("bold", &Font::m_Bold);
    fields.Optional("fallback", &Font::m_Fallback);
}

std::shared_ptr<Font> Font::GetDefault() {
    std::shared_ptr<Font> font = Resources::Load<Font>("Fonts/Default");
    if (!font) throw InvalidOperationError("The resource \"Fonts/Default\" is missing.");
    return font;
}

Font::Choice Font::Choose(char32_t character, bool isBold) const {
    for (const Font* font = this; font; font = font->m_Fallback.get())
        if (const Choice choice = font->GetOwnFace(isBold); choice.Face->Has(character)) return choice;
    // Even a character that no font has gets a face here, so the result's Face is never null.
    return GetOwnFace(isBold);
}

std::shared_ptr<Texture> Font::GetTexture() const { return GlyphCache::Current().GetTexture(); }

Font::Choice Font::GetOwnFace(bool isBold) const {
    const bool usesBoldFile = isBold && !m_Bold.empty();
    return {&FontFace::Open(usesBoldFile ? m_Bold : m_Regular), isBold && !usesBoldFile};
}

}
