#pragma once

#include "engine/resources/Asset.h"

#include <memory>
#include <string>

namespace Engine {

class FontFace;
class Texture;

/// A family of font files, and the font to turn to for characters that it lacks.
class Font : public Asset {
public:
    struct Choice {
        const FontFace* Face = nullptr;
        /// Bold was asked of a font without a bold file.
        bool IsThickened = false;

        bool operator==(const Choice&) const = default;
    };

    static void Describe(Fields<Font>& fields);

    /// "Fonts/Default".
    static std::shared_ptr<Font> GetDefault();

    /// The first face along the fallbacks that has the character; this font's own when none does.
    Choice Choose(char32_t character, bool isBold) const;
    /// The glyph texture that all fonts share. Texts bind the right one themselves, whatever their material holds.
    std::shared_ptr<Texture> GetTexture() const;

private:
    Choice GetOwnFace(bool isBold) const;

    std::string m_Regular;
    std::string m_Bold;
    std::shared_ptr<Font> m_Fallback;
};

}
