/*
 * Builds a sprite name from a base name and a language suffix, and shows that sprite at creation
 * and after each change of locale. Localize tries the suffixes in order and looks for the first
 * two in the sprite's atlas. The subscription made in WhenCreated lasts until Dispose.
 */
#include "framework/ui/components/device/LocalizedSprite.h"

#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/TextProcessors.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(LocalizedSprite, Component);

void LocalizedSprite::Describe(Fields<LocalizedSprite>& fields) {
    fields.Optional("spriteBaseName", &LocalizedSprite::_spriteBaseName);
    fields.Optional("fallbackLanguage", &LocalizedSprite::_fallbackLanguage);
}

std::string LocalizedSprite::GetLocalizedName(const std::string& spriteBaseName, bool useOldLocale) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    // Without a service or a locale the name gets no suffix.
    if (!localization || !localization->GetLocale()) return spriteBaseName;
    const Locale& locale = *localization->GetLocale();
    return spriteBaseName + (useOldLocale ? XmlContentProvider::GetKeltoLocaleID(locale) : locale.GetID());
}

void LocalizedSprite::WhenCreated() {
    Sprite = GetComponent<KeltoSprite>();
    Localize();
    if (const auto localization = CoreServices::Get<ILocalizationService>()) {
        // Removed before it is added, so that a repeated call doesn't subscribe twice.
        localization->LocaleUpdated.Remove(this, &LocalizedSprite::OnLocaleUpdated);
        localization->LocaleUpdated.Add(this, &LocalizedSprite::OnLocaleUpdated);
    }
}

void LocalizedSprite::Dispose() {
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        localization->LocaleUpdated.Remove(this, &LocalizedSprite::OnLocaleUpdated);
}

void LocalizedSprite::Localize(std::optional<std::string> spriteName) {
    // Stored even if there is no sprite to switch, so later locale updates use the new name.
    if (spriteName) _spriteBaseName = *spriteName;
    if (!Sprite || _spriteBaseName.empty()) return;
    std::string name = GetLocalizedName(_spriteBaseName, true);
    // Without an atlas there is nothing to check against, and the first name is used as it is.
    if (const Ref<KeltoSpriteAtlasData> atlas = Sprite->GetAtlasData()) {
        const auto has = [&atlas](const std::string& each) {
            return std::ranges::count(atlas->GetSprites(), each) > 0;
        };
        if (!has(name)) {
            name = GetLocalizedName(_spriteBaseName, false);
            // The fallback itself isn't looked up: "Title" with "EN" becomes "TitleEN". If no
            // fallback is set, the second name stays.
            if (!has(name) && !_fallbackLanguage.empty()) name = _spriteBaseName + _fallbackLanguage;
        }
    }
    Sprite->SwitchSprite(name);
}

}
