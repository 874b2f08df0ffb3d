/*
 * Checks how texts are fitted into a box, by shrinking on one line or by wrapping and shrinking on
 * several, and how a localized text and font take part in that. AddCard builds a label whose
 * TextMesh, BoxCollider and text component share one object: the collider gives the box and the
 * mesh carries the resulting character size. A fit happens in a Step after the card is built, or
 * at once through UpdateText. The default character size is 10, so a result of 10 means that
 * nothing had to shrink.
 */
#include "framework/ui/components/text/BoundedText.h"

#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/text/FakeLocalization.h"
#include "framework/ui/components/text/LocalizedFontText.h"
#include "framework/ui/components/text/LocalizedText.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Testing {
namespace {

using namespace Kelto;

class BoundedTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
    }

    /// A card of the kitchen's backdrop with a fitted text on it, in a box of that size.
    Ref<BoundedText> AddCard(Vector2 position, Vector2 box, const std::string& text, std::string_view attributes = "",
                             std::string_view type = "BoundedText") {
        const auto card = Build(fmt::format(
            R"(<Object name="Card" position="{0} {1} 5" scale="{2} {3} 1">
                 <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)",
            position.x, position.y, box.x / 1664, box.y / 768));
        const auto label = Build(fmt::format(R"(<Object name="Label" position="{0} {1} 0">
            <TextMesh fontSize="40" color="#4A2B18" /><BoxCollider size="{2} {3} 1"/><{5} {4} /></Object>)",
                                             position.x, position.y, box.x, box.y, attributes, type));
        // Set on the mesh and not written into the markup, so line breaks and special characters
        // need no escaping. It happens before the first Step, so the first fit already sees it.
        label->GetComponent<TextMesh>()->SetText(text);
        (void)card;
        // `type` may name another component, such as LocalizedText, as long as this lookup finds
        // it as a BoundedText.
        return label->GetComponent<BoundedText>();
    }

    static Ref<TextMesh> MeshOf(Ref<BoundedText> text) { return text->GetComponent<TextMesh>(); }
    static Vector3 SizeOf(Ref<BoundedText> text) { return MeshOf(text)->GetBounds().Size; }
};

TEST_F(BoundedTextTest, OneLineShrinksToTheBoxWidthAndNoFurtherThanItsMinimum) {
    const auto fits = AddCard({0, 200}, {500, 80}, "Cupcakes");
    const auto shrinks = AddCard({0, 0}, {300, 80}, "Strawberry and lemon cupcakes");
    // The same text needs a size below 6 to fit 300 units, so in a box of 100 it reaches its
    // minimum of 6 and stays wider than the box.
    const auto floored = AddCard({0, -200}, {100, 80}, "Strawberry and lemon cupcakes", R"(characterSizeMin="6")");
    Step();

    EXPECT_EQ(MeshOf(fits)->GetCharacterSize(), 10);
    EXPECT_LT(MeshOf(shrinks)->GetCharacterSize(), 6);
    // Allows 2 percent over the width, up to 306. The next check asks for at least 90 percent of
    // the box, so a text shrunk far too small fails as well.
    EXPECT_LE(SizeOf(shrinks).x, 300 * 1.02f) << "measured a letter at a time, so near enough";
    EXPECT_GT(SizeOf(shrinks).x, 270) << "it shrinks only as far as it must";
    EXPECT_EQ(MeshOf(floored)->GetCharacterSize(), 6);
    EXPECT_EQ(shrinks->GetCurrentText(), "Strawberry and lemon cupcakes") << "on one line";
    Screenshot("fitted-text-one-line");
}

TEST_F(BoundedTextTest, SeveralLinesWrapAndStepDownUntilTheyFitTheHeight) {
    const std::string recipe = "Mix the flour with the sugar, then stir in two eggs and a cup of milk";
    const auto wraps = AddCard({-250, 150}, {400, 300}, recipe, R"(isMultiline="true")");
    const auto steps = AddCard({250, 150}, {300, 120}, recipe, R"(isMultiline="true")");
    const auto floored =
        AddCard({0, -250}, {400, 100}, recipe + "\n" + recipe, R"(isMultiline="true" characterSizeMin="9.2")");
    Step();

    EXPECT_EQ(MeshOf(wraps)->GetCharacterSize(), 10);
    EXPECT_GE(std::ranges::count(wraps->GetCurrentText(), '\n'), 2);
    const float stepped = MeshOf(steps)->GetCharacterSize();
    EXPECT_LT(stepped, 10);
    // The size goes down from 10 by 0.5 at a time, so the difference leaves no remainder: 8.5, for
    // one, is three steps down.
    EXPECT_FLOAT_EQ(std::fmod(10 - stepped, 0.5f), 0) << "by whole steps";
    EXPECT_LE(SizeOf(steps).y, 120);
    EXPECT_LE(SizeOf(steps).x, 300);
    // From 10 the steps lead to 9.5 and then 9.0, which is below the minimum, so the size is held
    // at 9.2.
    EXPECT_EQ(MeshOf(floored)->GetCharacterSize(), 9.2f) << "the last step stops at the minimum";
    // Passes only if both halves are true: no line ends at the comma before "then", and the break
    // between the two recipes is still there.
    EXPECT_NE(floored->GetCurrentText().find(",\nthen") == std::string::npos &&
                  floored->GetCurrentText().find("milk\nMix") != std::string::npos,
              false)
        << "the text's own break stays";
    Screenshot("fitted-text-lines");
}

TEST_F(BoundedTextTest, KeepsItsOwnBreaksOnlyOnSeveralLines) {
    const auto single = AddCard({0, 100}, {900, 80}, "Bake\nand share");
    const auto multi = AddCard({0, -100}, {900, 200}, "Bake\nand share", R"(isMultiline="true")");
    Step();
    EXPECT_EQ(single->GetCurrentText(), "Bake and share");
    EXPECT_EQ(multi->GetCurrentText(), "Bake\nand share");
}

TEST_F(BoundedTextTest, RefitsOncePerNewTextAndAfterAChangeFromOutside) {
    const auto text = AddCard({0, 0}, {200, 80}, "Icing");
    Step();
    int refits = 0;
    // Added after the first fit, so that one is not counted. The three that are: the first new
    // text, the return to "Icing", and the change made on the mesh.
    text->OnTextRefreshed.Add(Unowned([&] { ++refits; }));

    text->UpdateText("Sprinkles on the icing");
    const float shrunk = MeshOf(text)->GetCharacterSize();
    text->UpdateText("Sprinkles on the icing");
    EXPECT_EQ(refits, 1);
    text->UpdateText("Icing");
    EXPECT_EQ(MeshOf(text)->GetCharacterSize(), 10) << "each text starts from the default size";

    // Goes round UpdateText, so the new text is noticed in the next Step and not at once. The same
    // words must lead to the same size as before.
    MeshOf(text)->SetText("Sprinkles on the icing");
    Step();
    EXPECT_EQ(refits, 3);
    EXPECT_EQ(MeshOf(text)->GetCharacterSize(), shrunk);
}

TEST_F(BoundedTextTest, TagsAddNoWidthAndAnOpenTagLastsIntoTheNextMeasure) {
    const auto text = AddCard({0, 0}, {2000, 80}, "x");
    Step();
    TextSizeCalculator calculator(MeshOf(text));
    const float plain = calculator.GetTextWidth("cake");
    EXPECT_GT(plain, 0);
    EXPECT_FLOAT_EQ(calculator.GetTextWidth("<b>cake</b>"), plain);
    EXPECT_FLOAT_EQ(calculator.GetTextWidth("ca\nke\ncake"), plain) << "the widest line";
    EXPECT_FLOAT_EQ(calculator.GetTextWidth("cake<i"), plain);
    // Depends on the measure before it, which left "<i" open. The first "cake" here still belongs
    // to that tag and adds nothing; the ">" closes it and only the second "cake" counts. Measured
    // the other way round, the two would give other widths.
    EXPECT_FLOAT_EQ(calculator.GetTextWidth("cake>cake"), plain);
    EXPECT_EQ(MeshOf(text)->GetText(), "x") << "measuring leaves the text as it was";
}

TEST_F(BoundedTextTest, ALocalizedTextFallsBackToItsDefaultAndTheLanguageFontScalesOnce) {
    const auto localization = FakeLocalization::Install();
    // A text equal to its own key counts as not translated, which is why the second card shows its
    // defaultText.
    localization->Texts = {{"Title", "Doughvale"}, {"Untranslated", "Untranslated"}};
    const auto title = AddCard({0, 100}, {600, 100}, "", R"(localizedKey="Title")", "LocalizedText");
    const auto other =
        AddCard({0, -100}, {600, 100}, "", R"(localizedKey="Untranslated" defaultText="Bake!")", "LocalizedText");
    Step();
    EXPECT_EQ(title->GetCurrentText(), "Doughvale");
    EXPECT_EQ(other->GetCurrentText(), "Bake!");

    // The empty string is the id of the unnamed locale that Install sets by default. This
    // reference is good only until Fonts is cleared further down.
    auto& font = localization->Fonts[""];
    font.SetFont(Resources::Load<Font>("Fonts/Chinese"));
    font.SetScale(0.8f);
    font.SetOffset({0, 4, 0});
    const auto fonted = title->GetObject().AddComponent<LocalizedFontText>();
    // 10 * 0.8 = 8, and the minimum goes from 0.02 to 0.016 in the same way. The offset lifts the
    // label from y 100 to 104.
    EXPECT_FLOAT_EQ(MeshOf(title)->GetCharacterSize(), 8);
    EXPECT_FLOAT_EQ(title->CharacterSizeMin, 0.016f);
    EXPECT_EQ(title->GetObject().GetLocalPosition(), Vector3(0, 104, 0));
    // If each change built on the last, three more would bring the size to about 4.1 and y to 116.
    for (int change = 0; change < 3; ++change)
        localization->SetLocale({});
    EXPECT_FLOAT_EQ(MeshOf(title)->GetCharacterSize(), 8) << "every change scales from the first sizes";
    EXPECT_FLOAT_EQ(title->CharacterSizeMin, 0.016f);
    EXPECT_EQ(title->GetObject().GetLocalPosition(), Vector3(0, 104, 0));

    localization->Fonts.clear();
    localization->SetLocale({});
    EXPECT_FLOAT_EQ(MeshOf(title)->GetCharacterSize(), 10) << "the own font's size comes back";
    EXPECT_EQ(title->GetObject().GetLocalPosition(), Vector3(0, 100, 0));
    (void)fonted;
}

}
}
