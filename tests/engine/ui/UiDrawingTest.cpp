/*
 * Checks what the user interface looks like by reading colours back from drawn pictures. The tests
 * build a canvas from XML, adjust its components in code, draw with Screenshot or DrawScreen and
 * sample points given in canvas units from the bottom left. A picture keeps the state it was drawn
 * in, so a later change needs a new one before it can be checked. Text fitting and links are
 * checked through the text's layout instead of through pixels.
 */
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"

namespace Testing {
namespace {

/// Moves its glyphs after the text has built them, as a bent or shadowed label would.
class ShiftedText : public Text {
public:
    // Added to the x of each vertex, in the label's own space; zero leaves the mesh as the text
    // built it.
    float Shift = 0;

    // Replaces the earlier shift and does not add to it. Marking the vertices dirty is what brings
    // ModifyMesh back at the next draw; setting Shift alone would leave the mesh that is already
    // built.
    void Move(float shift) {
        Shift = shift;
        SetVerticesDirty();
    }

protected:
    // Edits a copy of the vertices and hands it back to the mesh. Their number and order stay the
    // same, so whatever else the mesh holds for each vertex still lines up.
    void ModifyMesh(Mesh& mesh) override {
        std::vector<Vector3> vertices = mesh.GetVertices();
        for (Vector3& vertex : vertices)
            vertex.x += Shift;
        mesh.SetVertices(std::move(vertices));
    }
};

// Registered with its base so that the XML of a canvas can create it by its tag, as the last test
// does.
REGISTER_TYPE(ShiftedText, Text);

class UiDrawingTest : public UiTest {
protected:
    /// Left half opaque, right half clear.
    static std::shared_ptr<Sprite> MakeHalfSprite() {
        // The 2 is the number of rows: eight pixels make two rows of four, each white, white,
        // clear, clear. Taken as a width it would give stripes instead of halves.
        return Sprite::FromTexture(MakeTexture({WHITE, WHITE, CLEAR, CLEAR, WHITE, WHITE, CLEAR, CLEAR}, 2));
    }

    // Lets a test sample with the same numbers it wrote into anchoredPosition and sizeDelta.
    Color At(const ScreenPicture& picture, Vector2 pixel) const { return picture.At(AtPixel(pixel)); }
};

TEST_F(UiDrawingTest, BothMasksCutWhatLiesBelowThem) {
    // Both children are larger than their masks, so a black point outside proves a cut and not
    // just an empty place. Red spans 50 to 350 on both axes, around a window of 100 to 200. Green
    // spans 350 to 650 by 50 to 250, around a shape of 400 to 600 by 100 to 200.
    const auto root = BuildCanvas(R"(
      <Object name="Window"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100"
                                           sizeDelta="100 100" /><RectMask />
        <Object name="Red"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="-50 -50"
                                          sizeDelta="300 300" /><Image color="#FF0000" /></Object>
      </Object>
      <Object name="Shape"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="400 100"
                                          sizeDelta="200 100" /><Image color="#0000FF" /><Mask showMaskGraphic="false" />
        <Object name="Green"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="100 100" />
          <Image color="#00FF00" /></Object>
      </Object>)");
    // The mask takes its form from this sprite's alpha: the shape is opaque from x 400 to 500 and
    // clear from 500 to 600.
    root->FindChild("Shape")->GetComponent<Image>()->SetSprite(MakeHalfSprite());
    const ScreenPicture picture = Screenshot("ui-masks");
    EXPECT_THAT(At(picture, {150, 150}), IsColor(RED));
    EXPECT_THAT(At(picture, {90, 150}), IsColor(BLACK)) << "left of the window";
    EXPECT_THAT(At(picture, {150, 210}), IsColor(BLACK)) << "above the window";

    EXPECT_THAT(At(picture, {450, 150}), IsColor(GREEN)) << "where the shape is opaque";
    EXPECT_THAT(At(picture, {550, 150}), IsColor(BLACK)) << "where it is clear";
    EXPECT_THAT(At(picture, {450, 80}), IsColor(BLACK)) << "outside the shape's rectangle";

    // Green would cover the blue graphic, so it is switched off before the new picture is drawn.
    root->FindChild("Shape")->GetComponent<Mask>()->SetShowingMaskGraphic(true);
    root->FindChild("Shape/Green")->SetActive(false);
    EXPECT_THAT(At(DrawScreen(), {450, 150}), IsColor(BLUE)) << "its own graphic shows when asked";
}

TEST_F(UiDrawingTest, SlicedImagesKeepTheirBorderAndFilledOnesShowTheirShare) {
    // A blue frame ten pixels wide around a green middle; at half a pixel a unit, the frame is 20 units wide.
    std::vector<Color> pixels;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            pixels.push_back(x < 10 || x >= 20 || y < 10 || y >= 20 ? BLUE : GREEN);
    // Has to be written before the canvas is built, because the sprites in the XML load it as
    // Test/Frame.
    WriteContent("resources/Test/Frame.png", MakeTexture(pixels, 30)->EncodeToPng());
    // The same sprite goes into both the sliced and the simple image, so only the image type can
    // make them differ.
    constexpr std::string_view FRAME =
        R"(<sprite><Sprite texture="Test/Frame" pixelsPerUnit="0.5" border="10 10 10 10" /></sprite>)";
    BuildCanvas(fmt::format(R"(
      <Object name="Sliced"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="200 100" />
        <Image type="SLICED">{0}</Image></Object>
      <Object name="Simple"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="0 200"
                                           sizeDelta="200 100" /><Image>{0}</Image></Object>
      <Object name="Bar"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="300 0"
                                        sizeDelta="200 100" /><Image type="FILLED" fillAmount="0.5" color="#FF0000" /></Object>
      <Object name="Dial"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="600 0"
                                         sizeDelta="200 200" />
        <Image type="FILLED" fillMethod="RADIAL_360" fillAmount="0.25" color="#FF0000" /></Object>)",
                            FRAME));
    const ScreenPicture picture = Screenshot("ui-images");
    EXPECT_THAT(At(picture, {10, 50}), IsColor(BLUE));
    EXPECT_THAT(At(picture, {40, 50}), IsColor(GREEN)) << "the border keeps its 20 units";
    EXPECT_THAT(At(picture, {190, 90}), IsColor(BLUE));
    // Ten of thirty pixels become a third of the 200 units, about 67, so x 40 is still frame here,
    // while in the sliced image it was already the middle.
    EXPECT_THAT(At(picture, {40, 250}), IsColor(BLUE)) << "a simple image stretches it";

    // The bar spans x 300 to 500 and half of it is filled from the left, so red ends at 400.
    EXPECT_THAT(At(picture, {350, 50}), IsColor(RED));
    EXPECT_THAT(At(picture, {450, 50}), IsColor(BLACK));
    // The dial's centre is (700, 100). A quarter turn from the top fills only the upper right, so
    // the upper left and the lower right stay black.
    EXPECT_THAT(At(picture, {750, 150}), IsColor(RED)) << "the first quarter, clockwise from the top";
    EXPECT_THAT(At(picture, {650, 150}), IsColor(BLACK));
    EXPECT_THAT(At(picture, {750, 50}), IsColor(BLACK));
}

TEST_F(UiDrawingTest, ColourTimesTintFadesInUnscaledTimeAndGroupsFade) {
    const auto root = BuildCanvas(R"(
      <Object name="Group"><RectTransform sizeDelta="1024 768" /><CanvasGroup />
        <Object name="Button"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="200 200" />
          <Image color="#FF0000" /><Button><colors pressedColor="0.5 0.5 0.5 1" fadeDuration="0.5" /></Button></Object>
      </Object>)");
    // With the scale at zero, a fade that followed the game's time would never leave full red.
    Time::SetScale(0);
    Press(AtPixel({100, 100}));
    StepSeconds(0.25f);
    // The tint goes from 1 to 0.5 over 0.5 seconds, so after 0.25 it is 0.75. The wide tolerance
    // leaves room for the fade being a frame ahead or behind.
    EXPECT_NEAR(At(DrawScreen(), {100, 100}).r, 0.75f, 0.05f) << "half way, with the game's time stopped";
    // Brings the total to 0.55 seconds, just past the end of the fade, so the exact pressed colour
    // can be expected.
    StepSeconds(0.3f);
    EXPECT_THAT(At(DrawScreen(), {100, 100}), IsColor({0.5f, 0, 0}));
    const auto image = root->FindChild("Group/Button")->GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), RED) << "the colour stays as written";

    root->FindChild("Group")->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The group's alpha multiplies what the tint has left: 0.5 * 0.5 = 0.25 over the black
    // background. The button is still held, so the tint has not faded back.
    EXPECT_THAT(At(DrawScreen(), {100, 100}), IsColor({0.25f, 0, 0}));
    Release();
}

TEST_F(UiDrawingTest, AnImageDrawsWithItsOwnMaterialAndAWholeTextureAsItsSprite) {
    const auto root = BuildCanvas(R"(
      <Object name="Plain"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="100 100" /><Image /></Object>
      <Object name="Own"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="200 0" sizeDelta="100 100" />
        <Image><material><Material _Color="#00FF00" /></material></Image></Object>)");
    const auto plain = root->FindChild("Plain")->GetComponent<Image>();
    // Without a row count the two pixels form a single row, hence the size of 2 by 1. Stretched
    // over 100 units, each pixel covers 50.
    plain->SetTexture(MakeTexture({RED, BLUE}));
    EXPECT_EQ(plain->GetSprite()->GetSize(), Vector2(2, 1));
    EXPECT_EQ(plain->GetSprite()->GetPivot(), Vector2(0.5f, 0.5f));
    const ScreenPicture picture = DrawScreen();
    EXPECT_THAT(At(picture, {25, 50}), IsColor(RED));
    EXPECT_THAT(At(picture, {75, 50}), IsColor(BLUE));
    // The image's own colour is not set, so the green can only come from the material.
    EXPECT_THAT(At(picture, {250, 50}), IsColor(GREEN));
}

TEST_F(UiDrawingTest, BestFitShrinksTextIntoItsRectangleAndLinksAreFoundUnderAPoint) {
    const auto root = BuildCanvas(R"(
      <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 500"
                                          sizeDelta="300 80" />
        <Text text="Cake" fontSize="30" bestFit="true" minSize="10" maxSize="60" /></Object>
      <Object name="Notice"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100"
                                           sizeDelta="600 100" />
        <Text text="Read the &lt;link=&quot;rules&quot;&gt;&lt;b&gt;kitchen rules&lt;/b&gt;&lt;/link&gt; first" fontSize="40" /></Object>)");
    const auto label = root->FindChild("Label")->GetComponent<Text>();
    // The text grows past its fontSize of 30: with best fit on, minSize and maxSize are the
    // limits.
    EXPECT_EQ(label->GetShownSize(), 60) << "a short word takes the largest size";
    label->SetText("Whisk the eggs with the sugar until the batter is pale and fluffy");
    // The new size can be read at once, with no frame stepped after SetText.
    const float shrunk = label->GetShownSize();
    EXPECT_LT(shrunk, 30);
    EXPECT_GE(shrunk, 10);
    const Rect inside = label->GetRectTransform()->GetRect();
    const Rect used = label->GetLayout().GetBounds();
    EXPECT_GE(used.x, inside.x - 0.01f);
    EXPECT_LE(used.GetMax().x, inside.GetMax().x + 0.01f);
    EXPECT_LE(used.height, inside.height + 0.01f);
    label->GetRectTransform()->SetSizeDelta({600, 160});
    EXPECT_GT(label->GetShownSize(), shrunk) << "a larger rectangle takes larger text";
    Screenshot("ui-text");

    const auto notice = root->FindChild("Notice")->GetComponent<Text>();
    const TextLayout& layout = notice->GetLayout();
    const auto linked =
        std::ranges::find_if(layout.GetGlyphs(), [](const auto& glyph) { return glyph.Source.Look.Link >= 0; });
    // Stops the test here if no glyph carries a link, since the iterator is dereferenced below.
    ASSERT_NE(linked, layout.GetGlyphs().end());
    // Glyph cells are in the text's own space, while FindLinkAt is asked about a point in the
    // world, so both centres are transformed first.
    const Vector2 onLink = notice->GetObject().TransformPoint({linked->GetCell().GetCenter(), 0});
    const Vector2 onRead = notice->GetObject().TransformPoint({layout.GetGlyphs().front().GetCell().GetCenter(), 0});
    EXPECT_EQ(notice->FindLinkAt(onLink), "rules");
    EXPECT_EQ(notice->FindLinkAt(onRead), "");
    EXPECT_GT(notice->GetAdvance(U'W'), notice->GetAdvance(U'i'));
}

TEST_F(UiDrawingTest, ATextsVertexHookRunsAgainWhenItsVerticesAreDirty) {
    const auto root = BuildCanvas(R"(
      <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100"
                                          sizeDelta="100 100" /><ShiftedText text="&#x25A0;" fontSize="80" /></Object>)");
    const auto text = root->FindChild("Label")->GetComponent<ShiftedText>();
    // Draws anew on each call, which is what gives a dirty mesh the chance to be rebuilt between
    // the checks.
    const auto inkAt = [&](float x) { return At(DrawScreen(), {x, 150}).r > 0.5f; };
    // The pivot is the lower left corner, so a local x plus the label's position of 100 is the x
    // on the canvas.
    const float middle = 100 + text->GetLayout().GetBounds().GetCenter().x;
    EXPECT_TRUE(inkAt(middle));
    text->Move(300);
    EXPECT_FALSE(inkAt(middle));
    // This point lies beyond the label's rectangle, which ends at 200: the hook moves the vertices
    // and not the rectangle.
    EXPECT_TRUE(inkAt(middle + 300));
}

}
}
