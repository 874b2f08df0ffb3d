/*
 * Checks two components that follow the state of the device: a LocalizedSprite that picks a sprite
 * name by language, and a ToggleInternet that hides its object while offline. The sprite tests
 * differ in whether a fake localization is installed, and read the outcome from the KeltoSprite
 * beside the component. The connection test calls the reachability service directly instead of
 * touching a real network.
 */
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/device/LocalizedSprite.h"
#include "framework/ui/components/device/ToggleInternet.h"
#include "framework/ui/components/text/FakeLocalization.h"
#include "support/EngineTest.h"

namespace Testing {
namespace {

using namespace Kelto;

class DeviceComponentsTest : public EngineTest {};

TEST_F(DeviceComponentsTest, ALocalizedSpriteFallsBackFromTheLanguageFormsToItsSuffix) {
    const auto object =
        Build(R"(<Object><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Home" />
        <LocalizedSprite spriteBaseName="Play" /></Object>)");
    EXPECT_EQ(object->GetComponent<KeltoSprite>()->GetCurrentSprite(), "Play") << "without a language, the base name";
    EXPECT_EQ(UI::Components::LocalizedSprite::GetLocalizedName("Title", true), "Title");

    // The fallback suffix would make "Nexter", but "Next" is in the atlas, so the suffix is not
    // used.
    const auto suffixed =
        Build(R"(<Object><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Home" />
        <LocalizedSprite spriteBaseName="Next" fallbackLanguage="er" /></Object>)");
    EXPECT_EQ(suffixed->GetComponent<KeltoSprite>()->GetCurrentSprite(), "Next") << "a form that exists wins";
    suffixed->GetComponent<UI::Components::LocalizedSprite>()->Localize("Camera");
    EXPECT_EQ(suffixed->GetComponent<KeltoSprite>()->GetCurrentSprite(), "Camera");
    // "Speak" is not a sprite, so the suffix is appended: "Speak" + "er" = "Speaker".
    suffixed->GetComponent<UI::Components::LocalizedSprite>()->Localize("Speak");
    EXPECT_EQ(suffixed->GetComponent<KeltoSprite>()->GetCurrentSprite(), "Speaker")
        << "neither form is in the atlas: the suffix is taken unchecked";
}

TEST_F(DeviceComponentsTest, ALocalizedSpriteTriesTheOldFolderIdThenTheLocaleId) {
    FakeLocalization::Install("fr");
    // The flag chooses the form of the language id: "FR" when true, "fr" when false.
    EXPECT_EQ(UI::Components::LocalizedSprite::GetLocalizedName("Title", true), "TitleFR");
    EXPECT_EQ(UI::Components::LocalizedSprite::GetLocalizedName("Title", false), "Titlefr");
    // "PlayFR" and "Playfr" are both absent from the atlas, which leaves "Play" + "Pressed". The
    // plain "Play" is passed over even though it exists, because a language is set.
    const auto object =
        Build(R"(<Object><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Home" />
        <LocalizedSprite spriteBaseName="Play" fallbackLanguage="Pressed" /></Object>)");
    EXPECT_EQ(object->GetComponent<KeltoSprite>()->GetCurrentSprite(), "PlayPressed")
        << "neither PlayFR nor Playfr is drawn";
}

TEST_F(DeviceComponentsTest, AConnectionSignShowsOnlyWhileTheInternetIsThere) {
    // Has to be built before the Instance call below, while there is no service to listen to.
    const auto lonely = Build("<Object><ToggleInternet /></Object>");
    EXPECT_TRUE(lonely->IsActiveSelf()) << "without the reachability service nothing hides it";

    const auto reachability = KeltoInternetReachability::Instance();
    const auto sign = Build("<Object><ToggleInternet /></Object>");
    reachability->ReachabilityChanged(false);
    EXPECT_FALSE(sign->IsActiveSelf());
    // The sign's object is inactive by now, so it must go on listening while hidden or it could
    // never come back.
    reachability->ReachabilityChanged(true);
    EXPECT_TRUE(sign->IsActiveSelf()) << "a hidden sign comes back";
}

}
}
