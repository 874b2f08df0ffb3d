/*
 * Checks how a text area turns marked-up text into line objects that hold word meshes and embedded
 * pictures. SetUp writes the two word prefabs, AddArea builds a card that refers to them, and
 * Layout lists the resulting objects as text to compare. In the markup a lone "/" starts a line,
 * "^" indents it and "#" with a digit places an object from textObjects. Tests read the layout
 * straight after AddArea or SetText, with no Step between.
 */
#include "framework/ui/components/text/TextArea.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/text/TextMesh.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/text/FakeLocalization.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Testing {
namespace {

using namespace Kelto;

/// Reaches the area's workings, which the recipe card's text drives through `SetText`.
class OpenTextArea : public UI::Components::TextArea {
public:
    using TextArea::LineCount;
    using TextArea::TextMeshes;
    using TextArea::WordSpacing;
};
// Registered by name so that the markup in AddArea can create it as an element.
REGISTER_TYPE(OpenTextArea, TextArea);

class TextAreaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        // The prefabs have to exist before AddArea builds a card that names them. Their MiddleLeft
        // anchor makes a word's x its left edge, which the position checks rely on.
        WriteContent("resources/Prefabs/Card/Word.xml",
                     R"(<Object><TextMesh anchor="MiddleLeft" fontSize="32" color="#4A2B18" /></Object>)");
        WriteContent(
            "resources/Prefabs/Card/BoldWord.xml",
            R"(<Object><TextMesh anchor="MiddleLeft" fontSize="32" fontStyle="Bold" color="#C44A6C" /></Object>)");
    }

    /// A recipe card's text, 400 units wide, with a strawberry and a cherry to show inline.
    OpenTextArea& AddArea(const std::string& text, std::string_view attributes = "") {
        // The card sits at y 200, so Top and Bottom end up at 240 and -140 in the world. `text`
        // goes into an attribute unescaped, so it must hold no double quotes or angle brackets.
        const auto root = Build(fmt::format(R"(<Object name="Card" position="0 200 0">
            <Object name="Page" position="0 -150 10" scale="0.3 0.5 1">
              <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>
            <Object name="Strawberry" scale="0.4 0.4 1">
              <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="FruitStrawberry" /></Object>
            <Object name="Cherry" scale="0.4 0.4 1">
              <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="FruitCherry" /></Object>
            <Object name="Bounds"><BoxCollider size="400 10 1" /></Object>
            <Object name="Top" position="0 40 0" /><Object name="Bottom" position="0 -340 0" />
            <Object name="Text"><BoxCollider size="1 1 1" />
              <OpenTextArea normalTextTemplate="@Prefabs/Card/Word" boldTextTemplate="@Prefabs/Card/BoldWord"
                        textBounds="../Bounds" textObjects="../Strawberry, ../Cherry" lineHeight="50"
                        defaultText="{}" {} /></Object></Object>)",
                                            text, attributes));
        Root = root;
        return *root->FindChild("Text")->GetComponent<OpenTextArea>();
    }

    /// Each line's words and objects, by name: "Line0: Two cups #0".
    std::string Layout() const {
        // Lists every child of Text, so an object that sits there outside a line appears as a
        // "line" of its own. A child without a TextMesh is shown by name, and an empty word leaves
        // just its space.
        std::string layout;
        for (const Ref<SceneObject>& line : Root->FindChild("Text")->GetChildren()) {
            layout += line->GetName() + ":";
            for (const Ref<SceneObject>& word : line->GetChildren()) {
                const auto text = word->GetComponent<TextMesh>();
                layout += " " + (text ? text->GetText() : word->GetName());
            }
            layout += "\n";
        }
        return layout;
    }

    static float XOf(const Ref<SceneObject>& word) { return word->GetLocalPosition().x; }

    Ref<SceneObject> Root;
};

TEST_F(TextAreaTest, LaysWordsOutDownwardsAndMovesOverlongOnesToFreshLines) {
    // "#12" places the cherry, object 1: only the digit right after the mark counts. The long word
    // does not fit on the line that the second "/" opened, so it moves to the next and leaves
    // Line-2 empty.
    auto& area = AddArea("Mix #0 and @sugar / ^then bake a / marvellouslywonderfullyenormous cake  #12 done");
    EXPECT_EQ(Layout(), "Line0: Mix Strawberry and sugar\n"
                        "Line-1: then bake a\n"
                        "Line-2:\n"
                        "Line-3: marvellouslywonderfullyenormous\n"
                        "Line-4: cake  Cherry done\n");
    EXPECT_EQ(area.LineCount, 5);
    // Six line heights of 50 for five lines.
    EXPECT_FLOAT_EQ(area.GetFlowTextHeight(), 300);

    // Holds the words only, not the pictures: "Mix", "and" and "sugar" are 0 to 2, so "then" is 3,
    // the long word 6, "cake" 7 and the empty word 8.
    const auto& words = area.TextMeshes;
    const float spacing = area.WordSpacing;
    EXPECT_GT(spacing, 0);
    EXPECT_EQ(XOf(words[0]), 0);
    EXPECT_EQ(words[0]->GetLocalPosition().y, 0);
    EXPECT_FLOAT_EQ(XOf(words[3]), 4 * spacing) << "indented by four spacings";
    EXPECT_EQ(words[3]->GetLocalPosition().y, -50);
    EXPECT_EQ(XOf(words[6]), 0) << "the overlong word, alone on its line";
    EXPECT_EQ(XOf(words[7]), 0) << "and the word after it on the next; the indentation has ended";
    EXPECT_EQ(words[8]->GetComponent<TextMesh>()->GetText(), "") << "two spaces make an empty word";
    // An empty word has no width but still takes its place, one spacing after the end of "cake".
    EXPECT_FLOAT_EQ(XOf(words[8]) - XOf(words[7]), words[7]->GetComponent<TextMesh>()->GetBounds().Size.x + spacing);
    Screenshot("text-area-layout");
}

TEST_F(TextAreaTest, EachTextReplacesTheLinesOfTheLastAndKeepsTheEmbeddedObjects) {
    auto& area = AddArea("Crack #1 two eggs / and whisk", R"(shouldAlignCenter="true")");
    const float height = area.GetFlowTextHeight();
    // The same text again must give the same height; lines left over from the first layout would
    // add to it.
    area.SetText("Crack #1 two eggs / and whisk");
    EXPECT_EQ(area.GetFlowTextHeight(), height);
    EXPECT_EQ(Layout(), "Line0: Crack Cherry two eggs\nLine-1: and whisk\n");
    const auto line = Root->FindChild("Text/Line-1");
    const Bounds first = line->GetChild(0)->GetComponent<TextMesh>()->GetBounds();
    const Bounds last = line->GetChild(1)->GetComponent<TextMesh>()->GetBounds();
    // The midpoint between the first word's left edge and the last word's right edge. The card is
    // at x 0, so a centred line has it there, give or take one unit.
    EXPECT_NEAR((first.GetMin().x + last.GetMax().x) / 2, 0, 1) << "centred on the area";

    area.SetText("");
    // The cherry hung in a line that is now gone. It has moved up to the area itself, so Layout
    // lists it first, with nothing in it.
    EXPECT_EQ(Layout(), "Cherry:\nLine0: \n") << "one line of one empty word, and the cherry kept";
}

TEST_F(TextAreaTest, AMarkerThatNamesNoObjectIsAWordAndIsReportedOnce) {
    AddArea("#x and #5 stay words");
    EXPECT_EQ(Layout(), "Line0: #x and #5 stay words\n");
    // Two words here name no object, yet the log holds a single message.
    EXPECT_EQ(TakeLog("names no embedded object"), 1);
}

TEST_F(TextAreaTest, ClipsItsWordsAndObjectsBetweenTwoHeights) {
    std::string recipe = "@Shortbread / / ^Rub #0 the butter into the flour with your fingertips, then stir in the "
                         "sugar. / ^Press the dough into a tin and bake it until it is golden #1 and smells of "
                         "biscuits. / ^Let it cool before you cut it into fingers.";
    auto& area = AddArea(recipe, R"(clippingTextMeshShader="Kelto Studios/Clipped Height 3D Text Shader"
        clippingImageShader="Kelto Studios/Clip Height Alpha" clippingShaderTop="../Top"
        clippingShaderBottom="../Bottom")");
    const auto& material = area.TextMeshes.front()->GetComponent<TextMesh>()->GetMaterial();
    EXPECT_EQ(material->GetShader(), Shader::Find("Kelto Studios/Clipped Height 3D Text Shader"));
    EXPECT_EQ(material->GetFloat("_PositionTop"), 240);
    EXPECT_EQ(material->GetFloat("_PositionBottom"), -140);
    // "#1" in the recipe has moved the cherry from the card into a line, so a search among the
    // card's direct children would not find it.
    const auto cherry = Root->FindDescendant("Cherry");
    ASSERT_TRUE(cherry);
    EXPECT_EQ(cherry->GetComponent<Renderer>()->GetMaterial()->GetShader(),
              Shader::Find("Kelto Studios/Clip Height Alpha"));
    const ScreenPicture shot = Screenshot("text-area-clipped");
    EXPECT_THAT(shot.At({-150, -200}), IsColor(shot.At({-150, -300}))) << "below the bottom edge the text is cut away";
}

}
}
