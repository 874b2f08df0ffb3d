#pragma once

#include "framework/flow/localization/locales/Locale.h"

namespace Engine {
class Font;
}

namespace Kelto::Localization {

/// The font that texts take in some locales, with the nudge and the scale that make it sit like the one it replaces.
class LocalizedFont {
public:
    static void Describe(Fields<LocalizedFont>& fields);

    LocalizedFont() = default;
    LocalizedFont(std::shared_ptr<Font> font, std::vector<Locale> locales);

    /// Such as "ja, ko: * → Round".
    std::string GetName() const;
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font) { m_Font = std::move(font); }
    Vector3 GetOffset() const { return m_Offset; }
    void SetOffset(Vector3 offset) { m_Offset = offset; }
    /// A scale of 0 counts as 1.
    float GetScale() const { return m_Scale == 0 ? 1 : m_Scale; }
    void SetScale(float scale) { m_Scale = scale; }
    const std::vector<Locale>& GetLocales() const { return m_Locales; }
    /// Empty when it replaces every font.
    const std::vector<std::shared_ptr<Font>>& GetReplacedFonts() const { return m_ReplacedFonts; }

private:
    std::shared_ptr<Font> m_Font;
    Vector3 m_Offset{1};
    float m_Scale = 1;
    std::vector<Locale> m_Locales;
    std::vector<std::shared_ptr<Font>> m_ReplacedFonts;
};

}
