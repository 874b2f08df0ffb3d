/*
 * Checks the legal notice's layout helpers: height scaling, text sizes by language and
 * orientation, the underline below a link, and the picture of a pressed button. Each test first
 * calls StartOn() with a window size, since the helpers' results depend on the orientation, then
 * builds a small scene from markup and reads the components' values. No flow or view is involved.
 */
#include "framework/gates/legal/LegalLayout.h"

#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/EngineTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Legal::UI;

namespace {

/// The notice's layout helpers on a tall phone held upright, or on a wide screen.
class LegalLayoutTest : public ManualEngineTest {
protected:
    // The size must be in the options before Start(). The localization service is set before any
    // scene is built, so that the entries can be matched to the current language.
    void StartOn(Vector2Int size) {
        Options.WindowSize = size;
        Start();
        CoreServices::Set<Localization::ILocalizationService>(std::make_shared<Localization::LocalizationService>());
    }

    // The path must lead to a child that has a RectTransform; nothing here checks for null.
    static Vector2 SizeDeltaOf(const Ref<SceneObject>& root, const char* path) {
        return root->FindChild(path)->GetComponent<RectTransform>()->GetSizeDelta();
    }

    /// A label with a text for each orientation of the current language, and one for another language.
    static constexpr const char* Adjusted = R"(<Object name="Notice"><UiCanvas />
        <Object name="Text"><RectTransform sizeDelta="400 100" /><KUIText fontSize="30" minSize="10" maxSize="40" /></Object>
        <AdjustTextBasedOnLocale textToAdjust="Text">
          <overrideData>
            <Item fontSize="20" minTextSize="12" maxTextSize="22" orientation="Landscape" localeId="fr" />
            <Item fontSize="50" minTextSize="40" maxTextSize="60" orientation="Portrait" localeId="en" />
            <Item fontSize="24" minTextSize="14" maxTextSize="26" orientation="Landscape" localeId="en" />
            <Item fontSize="99" minTextSize="99" maxTextSize="99" orientation="Landscape" localeId="en" />
          </overrideData>
        </AdjustTextBasedOnLocale></Object>)";
};

}

TEST_F(LegalLayoutTest, UprightTheHeightGrowsByTheAspectAndTheTextTakesItsPortraitSizes) {
    StartOn({1080, 1920});
    const Ref<SceneObject> scaled = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Panel"><RectTransform sizeDelta="50 100" /><AspectRatioHeightScaler /></Object></Object>)");
    // The height is multiplied by the screen's long side over its short one: 1920 / 1080 = 1.778,
    // so 100 becomes 177.78. The width of 50 is set to 0.
    const Vector2 delta = SizeDeltaOf(scaled, "Panel");
    EXPECT_FLOAT_EQ(delta.x, 0);
    EXPECT_NEAR(delta.y, 177.78f, 0.01f);
    EXPECT_TRUE(AspectRatioHeightScaler::IsEqualToScreenOrientation());

    const Ref<SceneObject> notice = Build(Adjusted);
    const auto text = notice->FindChild("Text")->GetComponent<Kelto::UI::KUIText>();
    // The portrait entry for English replaces the label's own 30 and its upper limit of 40.
    EXPECT_EQ(text->GetFontSize(), 50);
    EXPECT_EQ(text->GetMaxSize(), 60);
}

TEST_F(LegalLayoutTest, OnAWideScreenNothingGrowsTheFirstMatchWinsAndTheUnderlineKeepsToItsBox) {
    StartOn({1024, 768});
    const Ref<SceneObject> scaled = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Panel"><RectTransform sizeDelta="50 100" /><AspectRatioHeightScaler /></Object>
        <Object name="Container"><RectTransform sizeDelta="0 300" />
          <Object name="Part"><RectTransform sizeDelta="40 90" /><RelativeHeightScaler containerRect=".."
            percentOfContainer="0.5" /></Object></Object></Object>)");
    EXPECT_EQ(SizeDeltaOf(scaled, "Panel"), Vector2(50, 100));
    // The container is the parent, 300 high, so a share of 0.5 gives 150; the width of 40 stays.
    EXPECT_EQ(SizeDeltaOf(scaled, "Container/Part"), Vector2(40, 150)) << "half of its container";

    const Ref<SceneObject> notice = Build(Adjusted);
    const auto text = notice->FindChild("Text")->GetComponent<Kelto::UI::KUIText>();
    // The French entry fails on the language and the 50 on the orientation. Both 24 and 99 match,
    // and the earlier one is taken.
    EXPECT_EQ(text->GetFontSize(), 24) << "the landscape entry of this language, and only the first";
    EXPECT_EQ(text->GetMinSize(), 14);

    // The underline is 1.15 times the letters' width but no longer than its box. With letters over
    // 100 wide it would need more than 115, so the box of 60 cuts it to 60, while the box of 600
    // leaves it whole.
    for (const auto& [width, label, isClipped] : std::vector<std::tuple<float, const char*, bool>>{
             {600, "Terms of play", false}, {60, "Terms of play", true}}) {
        const Ref<SceneObject> link = Build(fmt::format(R"(<Object name="Link"><UiCanvas />
            <Object name="Label"><RectTransform sizeDelta="{} 60" /><KUIText fontSize="30" wrap="false" />
              <UnderlineResizer text="." underlineRenderer="Line" />
              <Object name="Line"><LineRenderer useWorldSpace="false" /></Object></Object></Object>)",
                                                        width));
        const auto labelText = link->FindChild("Label")->GetComponent<Kelto::UI::KUIText>();
        labelText->SetValue(label);
        const auto resizer = link->FindChild("Label")->GetComponent<UnderlineResizer>();
        // Called after the text is set, so that the line is measured from the new label.
        resizer->Resize();
        const float letters = resizer->CalculateWidth();
        EXPECT_GT(letters, 100) << "some width per letter";
        const auto line = link->FindChild("Label/Line")->GetComponent<LineRenderer>();
        // The line has its start at point 0 and its end at point 1, both in local space, so the
        // difference in x is its length.
        const float length = line->GetPosition(1).x - line->GetPosition(0).x;
        EXPECT_FLOAT_EQ(length, isClipped ? width : 1.15f * letters) << width;
        EXPECT_FLOAT_EQ(line->GetPosition(0).y, 5);
        // Removed at once, so that the next pass builds its "Link" without the old one beside it.
        link->DestroyNow();
    }
}

TEST_F(LegalLayoutTest, APressedButtonWithoutAPressedPictureShowsNoneThenItsOwnAgain) {
    StartOn({1024, 768});
    const Ref<SceneObject> button = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Button"><RectTransform sizeDelta="200 80" /><KUIImage sprite="UI/Sprites/Confirm" />
          <KUIButton targetGraphic="." /><PressedImageButtonEffect image="." /></Object></Object>)")
                                        ->FindChild("Button");
    const auto image = button->GetComponent<Kelto::UI::KUIImage>();
    const auto own = image->GetSprite();
    // Without this check, a picture that failed to load would make the later comparisons pass with
    // null on both sides.
    ASSERT_TRUE(own);
    const auto effect = button->GetComponent<PressedImageButtonEffect>();
    auto& kuiButton = *button->GetComponent<Kelto::UI::KUIButton>();
    // The handlers are called directly rather than through taps, so the state between press and
    // release can be checked.
    effect->OnButtonPressed(kuiButton);
    EXPECT_FALSE(image->GetSprite());
    effect->OnButtonReleased(kuiButton);
    EXPECT_EQ(image->GetSprite(), own);
    // A second press shows that the button's own picture was not lost in the first round, and that
    // losing the selection restores it just as a release does.
    effect->OnButtonPressed(kuiButton);
    effect->OnButtonDeselected(kuiButton);
    EXPECT_EQ(image->GetSprite(), own);
}

}
