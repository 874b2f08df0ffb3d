/*
 * Builds labels with localized text components, switches the locale on a real service and reads
 * what the labels show after the next step. The configuration and the strings are written first
 * and the service is registered before the labels are built, as the markup names only a key and a
 * default text.
 */
#include "engine/text/TextMesh.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/text/LocalizedFontText.h"
#include "framework/ui/components/text/LocalizedText.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::Localization {

class LocaleChangeTest : public Testing::EngineTest {};

/// The real service behind the interface's texts: a change of language reaches what is on screen.
TEST_F(LocaleChangeTest, TextsOnScreenFollowTheLocaleWithFallbacks) {
    // Only fr has a fallback, which is what sets the last two checks apart: a text that fr lacks
    // comes from en, one that es lacks comes from nowhere.
    WriteContent("resources/Configs/Localization_GooglePlay.json",
                 R"({"SupportedLocales": ["en", "fr", "es"], "LocaleFallbacks": {"fr": "en"}})");
    WriteContent("resources/Configs/Localization/fr/menu.json", R"({"BAKE": "Au four !"})");
    WriteContent("resources/Configs/Localization/en/menu.json", R"({"BAKE": "Bake!", "ONLY_EN": "Flour"})");
    CameraManager::Init();
    const auto service = std::make_shared<LocalizationService>();
    CoreServices::Set<ILocalizationService>(service);

    const auto label = [this](const char* key, int y) {
        // The first argument fills both the object's name and the localized key; the second is the
        // height on screen, so that the two labels don't overlap.
        return Build(fmt::format(R"(<Object name="{0}" position="0 {1} 0"><TextMesh fontSize="40" color="#4A2B18" />
            <BoxCollider size="600 100 1" /><LocalizedText localizedKey="{0}" defaultText="..." /><LocalizedFontText /></Object>)",
                                 key, y))
            ->GetComponent<TextMesh>();
    };
    const Ref<TextMesh> bake = label("BAKE", 60), flour = label("ONLY_EN", -60);
    Step();
    EXPECT_EQ(bake->GetText(), "Bake!");

    // The region isn't listed as supported, so fr-FR settles on fr.
    service->SetLocale(*Locale::Parse("fr-FR"));
    TakeLog("Using fallback");
    Step();
    EXPECT_EQ(bake->GetText(), "Au four !");
    EXPECT_EQ(flour->GetText(), "Flour") << "from the chain fr, en";
    Testing::Screenshot("locale-change");

    service->SetLocale(*Locale::Parse("es"));
    Step();
    EXPECT_EQ(bake->GetText(), "...") << "es has no such text and falls back on nothing, so the default shows";
}

}
