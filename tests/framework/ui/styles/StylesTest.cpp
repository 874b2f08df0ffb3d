/*
 * Checks the style resource, from its default colours to the scheme it derives from a primary
 * colour, and the stylers that carry those colours to widgets. The first tests work on a bare
 * resource in memory and need no engine. The later ones load a style through Resources to follow
 * the lifetime of its material, and hand a style to buttons built from XML to see which of them
 * accept it.
 */
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/styles/Stylers.h"
#include "framework/ui/widgets/KUIButton.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::UI {

using Testing::IsColor;

TEST(KUIStyleResourceTest, AFreshStyleAndTheColoursThatStylersTakeFromIt) {
    KUIStyleResource style;
    EXPECT_THAT(style.PrimaryColor, IsColor({0, 0, 0}));
    EXPECT_THAT(style.DisabledColor, IsColor(Color::FromBytes(128, 128, 128)));
    EXPECT_THAT(style.ToggleSwitchActiveColor, IsColor(Color::FromBytes(57, 185, 126)));
    EXPECT_THAT(style.ButtonTextColors.NormalColor, IsColor({0, 0, 0, 0})) << "labels are unstyled until authored";
    EXPECT_EQ(style.ButtonTextColors.FadeDuration, 0);

    style.TextColor = Color(0.2f, 0.4f, 0.6f);
    style.NeutralColor = Color::FromBytes(255, 255, 255, 128);
    using Type = GraphicColorStyler::ColorType;
    // Default resolves to the text colour. The inverted kinds subtract each channel from 1, so 0.2
    // becomes 0.8, but keep the alpha: the neutral white at 128 turns black and is still at 128.
    const std::vector<std::pair<Type, Color>> cases{
        {Type::Default, {0.2f, 0.4f, 0.6f}},
        {Type::Text, {0.2f, 0.4f, 0.6f}},
        {Type::TextInverted, {0.8f, 0.6f, 0.4f}},
        {Type::NeutralInverted, Color::FromBytes(0, 0, 0, 128)},
        {Type::Primary, {0, 0, 0}},
        {Type::PrimaryInverted, {1, 1, 1}},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_THAT(GraphicColorStyler::GetColor(style, type), IsColor(expected)) << EnumName(type);
}

TEST(KUIStyleResourceTest, ASchemeFromRedGivesBlackWordsAndRedToggleLabels) {
    KUIStyleResource style;
    style.PrimaryColor = Color(1, 0, 0);
    style.NeutralColor = Color(1, 1, 1);
    // Set before the scheme is generated, to show that generation leaves the selected colour as it
    // was.
    style.ButtonColors.SelectedColor = Color(0, 0, 1);
    style.GenerateColorSchemeFromPrimaryColor();
    EXPECT_THAT(style.TextColor, IsColor({0, 0, 0}));
    EXPECT_THAT(style.ButtonColors.NormalColor, IsColor({1, 1, 1}));
    // The neutral white serves as the normal colour, and pressing darkens it to 0.9 in each
    // channel.
    EXPECT_THAT(style.ButtonColors.PressedColor, IsColor({0.9f, 0.9f, 0.9f}));
    EXPECT_THAT(style.ButtonColors.SelectedColor, IsColor({0, 0, 1})) << "kept";
    EXPECT_THAT(style.ToggleButtonTextColors.NormalColor, IsColor({1, 0, 0}));
    // A toggle label is in the primary red at rest and takes the black of the text colour while
    // pressed.
    EXPECT_THAT(style.ToggleButtonTextColors.PressedColor, IsColor({0, 0, 0}));
    EXPECT_THAT(style.BackgroundColor, IsColor({1, 0, 0}));
}

class ButtonStylerTest : public Testing::EngineTest {};

TEST_F(ButtonStylerTest, TheGrayscaleMaterialIsMadeWithTheStyleAndGoesWithIt) {
    WriteContent("resources/UI/Styles/Grey.xml", R"(<KUIStyleResource grayscaleShader="Kelto Studios/Grayscale" />)");
    auto style = Resources::Load<KUIStyleResource>("UI/Styles/Grey");
    const std::shared_ptr<Material> material = style->GetGrayscaleMaterial();
    ASSERT_TRUE(material) << "made as the style loads";
    EXPECT_EQ(material->GetName(), "Grayscale");
    EXPECT_THAT(material->GetColor("_GrayscaleBaseColor"), IsColor({1, 1, 1}));
    EXPECT_TRUE(material->IsKeywordEnabled("USE_GRAYSCALE_COLORING"));
    EXPECT_FALSE(KUIStyleResource().GetGrayscaleMaterial()) << "none without a shader";

    // A weak pointer adds nothing to the count, so the local material accounts for the one owner
    // expected below.
    const std::weak_ptr<Material> held = material;
    style.reset();
    // Resetting the pointer gives up just this test's share of the style; unloading makes the
    // resource system drop what nobody uses any more.
    Resources::UnloadUnused();
    EXPECT_EQ(held.use_count(), 1) << "only this test still holds it";
}

TEST_F(ButtonStylerTest, AButtonWhoseMaskLacksTheBackgroundIsNotRestyledAtAll) {
    // Mask 4 sets a single bit, which is not the background's, while 2147483647 sets every bit of
    // a positive int and so includes it.
    const Ref<SceneObject> root = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Text"><RectTransform /><Image /><KUIButton targetGraphic="." defaultStyleMask="4" /><ButtonStyler /></Object>
        <Object name="All"><RectTransform /><Image /><KUIButton targetGraphic="." defaultStyleMask="2147483647" /><ButtonStyler /></Object>
        </Object>)");
    const auto style = std::make_shared<KUIStyleResource>();
    style->ButtonColors.NormalColor = Color(0, 1, 0);
    style->ButtonTextColors.NormalColor = Color(1, 0, 0);
    // Both buttons get the same style, so any difference between them comes from their masks.
    for (const char* name : {"Text", "All"})
        root->FindChild(name)->GetComponent<ButtonStyler>()->SetStyle(style);
    // The label colours stay at the ColorBlock default although the style offers red: without the
    // background bit, the styler skips the whole button and not just its background.
    EXPECT_THAT(root->FindChild("Text")->GetComponent<KUIButton>()->GetForegroundColors().NormalColor,
                IsColor(ColorBlock().NormalColor));
    EXPECT_THAT(root->FindChild("All")->GetComponent<KUIButton>()->GetBackgroundColors().NormalColor,
                IsColor({0, 1, 0}));
    EXPECT_THAT(root->FindChild("All")->GetComponent<KUIButton>()->GetForegroundColors().NormalColor,
                IsColor({1, 0, 0}));
}

}
