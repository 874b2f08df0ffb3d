/*
 * Declares a component that keeps the bare name of a picture and derives the full name anew
 * whenever the locale changes.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Localization {
class Locale;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::UI::Components {

/// Shows the variant of a picture that was drawn for the current language: "TitleFR", or else "Titlefr".
class LocalizedSprite : public Component {
public:
    static void Describe(Fields<LocalizedSprite>& fields);
    static std::string GetLocalizedName(const std::string& spriteBaseName, bool useOldLocale);

    const std::string& GetSpriteBaseName() const { return _spriteBaseName; }
    void Localize(std::optional<std::string> spriteName = {});
    // Only ends the subscription. WhenDestroyed calls it too, so an override has to bear a second
    // call.
    virtual void Dispose();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override { Dispose(); }

    Ref<KeltoSprite> Sprite;

private:
    // The argument isn't needed, since Localize asks the service for the locale.
    void OnLocaleUpdated(const Locale&) { Localize(); }

    std::string _spriteBaseName;
    std::string _fallbackLanguage;
};

}
