/*
 * Exercises render texture pooling, camera captures, outlines and shadows behind text and sprites,
 * blur settings and an item's shadow animation. The pooling and capture tests pass a slot through
 * assign, use and release, and look at what the pool or the scene is left with. The drawing tests
 * build a scene from markup and judge it by pixels, either against an earlier frame or along a
 * line through the letters. The animation test steps frames between two triggers and reads scale
 * and alpha.
 */
#include "engine/core/Clock.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "game/presentation/rendering/CameraUtilities.h"
#include "game/presentation/rendering/Outline.h"
#include "game/recipe/RecipeItem.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

using namespace Kelto;
using namespace Kelto::Baking;
namespace Textures = Doughvale::Utilities::CameraUtilities;
using Doughvale::Utilities::CameraUtilityParams;

namespace {

class RenderingTest : public Testing::EngineTest {};

TEST_F(RenderingTest, ThePoolKeepsTheNewestTexturesWithinItsLimitAndForAWhile) {
    std::vector<Textures::Slot> slots(4);
    // Four equal textures, one more than the pool can hold, so releasing them in order forces out
    // exactly one.
    for (Textures::Slot& slot : slots)
        Textures::AssignRenderTexture(slot, "Big", 2048, 2048, 0, eRenderTextureFormat::ARGB32, true);
    // These extra references outlive the slots, so the textures can still be inspected and
    // compared after the slots have let go of them.
    const std::shared_ptr<RenderTexture> oldest = slots[0], kept = slots[1];
    for (Textures::Slot& slot : slots)
        Textures::ReleaseRenderTexture(slot);
    EXPECT_EQ(Textures::GetPooledCount(), 3u) << "three of 2048 x 2048 are exactly the limit";
    // The object still exists because the test holds it; what has gone is its underlying render
    // target.
    EXPECT_FALSE(oldest->IsCreated()) << "the oldest was freed";

    Textures::Slot again;
    // The pool now holds the textures of slots 1, 2 and 3. All three match the request, and the
    // one released first, slot 1, must be handed out under its new name.
    Textures::AssignRenderTexture(again, "Again", 2048, 2048, 0, eRenderTextureFormat::ARGB32, true);
    EXPECT_EQ(again, kept) << "an exact match comes back from the pool, the oldest first";
    EXPECT_EQ(again->GetName(), "RenderTexture_Again");
    // The slot is already filled here, so this tests reassigning in place: a depth change from 0
    // to 24 must not swap the texture for another.
    Textures::AssignRenderTexture(again, "Again", 2048, 2048, 24, eRenderTextureFormat::ARGB32, true);
    EXPECT_EQ(again, kept) << "another depth buffer keeps the texture";

    // Puts the borrowed texture back beside the two still pooled, which makes three again.
    Textures::ReleaseRenderTexture(again);
    // Expiry is checked when a frame runs, so each clock change is followed by a step. At 299 s
    // the textures must survive; 2 s more makes 301 s, past the 300 s limit.
    Clock::Fix(Clock::UtcNow() + TimeSpan::FromSeconds(299));
    Step();
    EXPECT_EQ(Textures::GetPooledCount(), 3u);
    Clock::Fix(Clock::UtcNow() + TimeSpan::FromSeconds(2));
    Step();
    EXPECT_EQ(Textures::GetPooledCount(), 0u) << "300 s after their release they are gone";
}

TEST_F(RenderingTest, ACaptureSizesItsTextureAndLeavesTheRenderersWhereTheyWere) {
    // The camera sees just the Screenshot layer, while the group is on layer 0. The capture has to
    // move the objects to that layer to draw them, and afterwards move them back.
    const Ref<Camera> camera =
        Build(R"(<Object position="0 0 -1000"><Camera cullingMask="Screenshot" /></Object>)")->GetComponent<Camera>();
    // In world space A is centred on (0, 50) and B on (200, 50), each 100 x 200. Together they
    // span x from -50 to 250 and y from -50 to 150, a picture of 300 x 200 with an empty middle
    // third.
    const Ref<SceneObject> group = Build(R"(<Object position="100 50 0">
        <Object name="A" position="-100 0" scale="100 200 1"><MeshRenderer mesh="Quad"><material><Material _Color="#FF8FA8" /></material></MeshRenderer></Object>
        <Object name="B" position="100 0" scale="100 200 1"><MeshRenderer mesh="Quad"><material><Material _Color="#5FC9BE" /></material></MeshRenderer></Object>
      </Object>)");
    // CLOSEST turns 300 into 256 (44 away, against 212 for 512) and 200 into 256 (56 away, against
    // 72 for 128). HIGHER rounds 300 up to 512 and 200 up to 256. NONE keeps the measured size.
    const std::pair<CameraUtilityParams::ePowerOfTwo, Vector2Int> cases[] = {
        {CameraUtilityParams::ePowerOfTwo::CLOSEST, {256, 256}},
        {CameraUtilityParams::ePowerOfTwo::HIGHER, {512, 256}},
        {CameraUtilityParams::ePowerOfTwo::NONE, {300, 200}},
    };
    for (const auto& [mode, size] : cases) {
        CameraUtilityParams capture(camera, "Group");
        capture.RootObject = group;
        capture.PowerOfTwo = mode;
        // A clear displacement, so that a capture which failed to undo it would leave A at the
        // wrong position in the check below.
        capture.ScreenshotOffset = Vector3(500, 0, 0);
        capture.ConvertedTexture = std::make_shared<Texture2D>();
        Textures::Slot picture;
        Textures::TakeScreenshot(picture, capture);
        // Stops here when the capture gave nothing, since the slot is dereferenced next.
        ASSERT_TRUE(picture);
        EXPECT_EQ(Vector2Int(picture->GetWidth(), picture->GetHeight()), size);
        EXPECT_EQ(group->FindChild("A")->GetPosition(), Vector3(0, 50, 0));
        EXPECT_EQ(group->FindChild("A")->GetLayer(), 0) << "its layer back";
        const Texture2D& copy = *capture.ConvertedTexture;
        // A fills the left third and B the right third, whatever the texture's size. A quarter and
        // three quarters of the width therefore fall inside them: at 256 wide, columns 64 and 192,
        // with A ending near 85 and B starting near 171.
        EXPECT_THAT(copy.GetPixel(size.x / 4, size.y / 2), Testing::IsColor(Color::FromBytes(0xFF, 0x8F, 0xA8), 0.03f));
        EXPECT_THAT(copy.GetPixel(size.x * 3 / 4, size.y / 2),
                    Testing::IsColor(Color::FromBytes(0x5F, 0xC9, 0xBE), 0.03f));
        Textures::ReleaseRenderTexture(picture);
    }

    // Has no RootObject, so the capture must give up: the slot stays empty and the message is
    // logged exactly once.
    CameraUtilityParams nothing(camera, "Nothing");
    Textures::Slot picture;
    Textures::TakeScreenshot(picture, nothing);
    EXPECT_FALSE(picture);
    EXPECT_EQ(TakeLog("CameraUtilityParams failed to initialize."), 1);
}

/// Titles and highlighted items get a soft outline and drop shadows.
TEST_F(RenderingTest, OutlinesAndShadowsAreDrawnBehindTheirTargets) {
    Build(
        R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" cullingMask="Everything, -TextOutline" /></Object>)");
    // The camera looks along +z from -1000, so the small positive z of each shadow offset puts it
    // behind the title, and the second shadow behind the first.
    const Ref<SceneObject> title = Build(R"(<Object name="Title" position="0 200 -5">
        <TextMesh text="Cupcakes" font="Fonts/Reading" fontSize="96" color="#FFFFFF" anchor="MiddleCenter" />
        <Outline outlineCamera="OutlineCamera" outlineRenderer="Quad" outlineColor="#E0A93B" padding="0.25">
          <shadows><Item shadowColor="#8A532680" shadowOffset="6 -8 0.002" /><Item shadowColor="#4A2B1840" shadowOffset="12 -16 0.003" /></shadows>
        </Outline>
        <Object name="OutlineCamera"><Camera enabled="false" /><BlurEffect size="4" iterations="2" /></Object>
        <Object name="Quad"><MeshRenderer mesh="Quad"><material><Material shader="Engine/Sprite" /></material></MeshRenderer></Object>
      </Object>)");
    const Ref<SceneObject> item = Build(R"(<Object name="Tick" position="0 -120 -5" scale="1.5">
        <KeltoSprite sprite="Hints/Checkmark" />
        <SpriteOutline outlineAnchor="Anchor" outlineColor="#FFD45E" useLocalBlurValues="true" size="3" iterations="2" />
        <Object name="Anchor"><Outline outlineCamera="Camera" outlineRenderer="Quad" padding="0.3" />
          <Object name="Camera"><Camera enabled="false" /><BlurEffect /></Object>
          <Object name="Quad"><MeshRenderer mesh="Quad"><material><Material shader="Engine/Sprite" /></material></MeshRenderer></Object>
        </Object></Object>)");
    const Ref<SceneObject> caption = Build(R"(<Object name="Caption" position="0 330 -5"><BoxCollider size="600 80 1" />
        <TextMesh text="" font="Fonts/Reading" fontSize="56" color="#FFFFFF" anchor="MiddleCenter" />
        <LocalizedTextShadow localizedKey="TITLE_MISSING" shadowText="Shadow" offset="3 -4 0.5" textColor="#FF8FA8" />
        <Object name="Shadow"><TextMesh font="Fonts/Reading" color="#8A5326" /></Object></Object>)");
    // Called before any frame has run, so the text set here has to win over the lookup of
    // localizedKey when the component starts.
    caption->GetComponent<LocalizedTextShadow>()->UpdateText("Well done!");
    // Taken before the outlines are created below, so that differences from the later picture come
    // from them.
    const Testing::ScreenPicture before = Testing::DrawScreen();
    const Ref<TextMesh> shadow = caption->FindChild("Shadow")->GetComponent<TextMesh>();
    EXPECT_EQ(caption->GetComponent<TextMesh>()->GetText(), "Well done!") << "set before its first frame, it stays";
    EXPECT_EQ(shadow->GetText(), "Well done!");
    // The shadow's own markup gives no font size; 56 is taken over from the caption.
    EXPECT_EQ(shadow->GetFontSize(), 56);
    EXPECT_EQ(Vector2(shadow->GetObject().GetLocalPosition()), Vector2(3, -4));

    const Ref<Outline> outline = title->GetComponent<Outline>();
    outline->Initialize(title, true);
    ASSERT_TRUE(outline->GetRenderTexture());
    // Shadow objects are numbered from 1, so the entry at index 1 ends in 02.
    EXPECT_EQ(outline->GetShadows()[1].GetShadowObject()->GetName(), "OutlineShadow_02");
    outline->GetShadows()[0].UpdateShadowAlpha(0.5f);
    // Repeated on purpose. The alpha given was 0x80, about 0.5, and half of it is 0.25. If each
    // call scaled the current value instead, the second would leave 0.125.
    outline->GetShadows()[0].UpdateShadowAlpha(0.5f);
    EXPECT_NEAR(outline->GetShadows()[0].m_ShadowColor.a, 0.25f, 0.01f) << "of the alpha it was given, however often";

    item->GetComponent<SpriteOutline>()->CreateOutline();
    const Testing::ScreenPicture after = Testing::Screenshot("rendering-outlines");
    // The rectangles are x, y, width and height from the lower left corner: this one covers x -260
    // to 260 and y 130 to 270, around the title at y = 200.
    EXPECT_GT(after.GetChangeFrom(before, {-260, 130, 520, 140}), 0.1f) << "the glow and shadows of the title";
    EXPECT_GT(after.GetChangeFrom(before, {-200, -300, 400, 360}), 0.05f) << "the glow around the tick";
    // An empty corner as a control. It must be identical in both frames, which shows that the
    // changes above are not a shift of the whole picture.
    EXPECT_EQ(after.GetChangeFrom(before, {-500, -380, 200, 200}), 0) << "and nothing else";
}

/// A title of the card, the book or the popup: a clean rim of the outline's colour hugs its letters, in every script,
/// and follows the text when it changes.
TEST_F(RenderingTest, ATitleHasAClearRimOfItsOutlineColourAroundItsLetters) {
    // The same values as the camera's background and the title's textColor in the markup below;
    // the rim between them is expected to be white.
    const Color cocoa = Color::FromBytes(0x4A, 0x2B, 0x18), rose = Color::FromBytes(0xC4, 0x4A, 0x6C);
    Build(
        R"(<Object position="0 0 -1000"><Camera backgroundColor="#4A2B18" cullingMask="Everything, -TextOutline" /></Object>)");
    // On a page that scrolls, as on the card, whose clip shaders replace those of the rim and the text.
    const Ref<SceneObject> page = Build(R"(<Object name="Window"><BoxCollider size="1000 400 1" />
        <ScrollableView scrollingObject="Page" />
        <Object name="Page" position="0 0 -5"><BoxCollider size="1000 400 1" />
          <Object name="Title"><BoxCollider size="900 100 1" />
            <TextMesh anchor="MiddleCenter" alignment="Center" fontSize="60" />
            <TextOutline textColor="#C44A6C" outlines="Outline" keepLocalBlurValues="false" />
            <Object name="Outline" template="Prefabs/UI/TitleOutline" /></Object></Object></Object>)");
    const Ref<SceneObject> title = page->FindChild("Page/Title");
    const Ref<TextMesh> text = title->GetComponent<TextMesh>();
    Testing::DrawScreen();
    // A precondition for the rest: if the page did not replace the text's shader, the test would
    // pass without covering the clipped case.
    ASSERT_NE(text->GetMaterial()->GetShader(), Shader::Find("Engine/Sprite")) << "the page clips its text";
    // Each text is longer than the one before, so that a rim left from before would not reach its ends.
    const std::pair<const char*, const char*> titles[] = {
        {"Fonts/Reading", "Cake"}, {"Fonts/Chinese", "我的甜点食谱"}, {"Fonts/Reading", "Sunny Lemon Cake"}};
    for (const auto& [font, words] : titles) {
        SCOPED_TRACE(words);
        text->SetFont(Resources::Load<Font>(font));
        title->GetComponent<TextOutline>()->UpdateText(words);
        // Skips the six characters of "Fonts/", so that "Fonts/Chinese" gives
        // "title-outline-Chinese" and no slash ends up in the picture's name.
        const Testing::ScreenPicture picture = Testing::Screenshot(fmt::format("title-outline-{}", font + 6));
        const Bounds box = text->GetBounds();
        ASSERT_GT(box.Size.x, 60);
        // Along the middle of the letters, from either side: the background, then the rim, then the letters.
        for (const float side : {-1.0f, 1.0f}) {
            // Starts 30 units beyond the text's edge. For a box 200 wide centred on 0 that is -130
            // on the left and 130 on the right, and x -= side then walks inwards from both.
            const float outside = box.Center.x + side * (box.Size.x / 2 + 30);
            EXPECT_THAT(picture.At({outside, box.Center.y}), Testing::IsColor(cocoa, 0.04f)) << "nothing beyond it";
            float x = outside;
            // Red tells the rim from its surroundings: it is about 0.29 in the background, 0.77 in
            // the letters and 1 in white. Stopping near the centre ends the walk when there is no
            // rim; the width then comes out as 0 and fails the check below.
            while (std::abs(x - box.Center.x) > 1 && picture.At({x, box.Center.y}).r < 0.9f)
                x -= side;
            const float rimStart = x;
            // Green ends the rim: it is 1 in white, but about 0.29 in the letters and 0.17 in the
            // background.
            while (std::abs(x - box.Center.x) > 1 && picture.At({x, box.Center.y}).g > 0.6f)
                x -= side;
            const float rimWidth = std::abs(x - rimStart);
            EXPECT_GE(rimWidth, 3) << "a rim that can be seen";
            EXPECT_LE(rimWidth, 16) << "a rim, not a halo";
            // Sampled a little inside the rim's outer edge, because the edge itself may be a blend
            // of white and background.
            EXPECT_THAT(picture.At({rimStart - side * 1.5f, box.Center.y}), Testing::IsColor(Color::White(), 0.06f))
                << "of the outline's own colour, not the text's";
            EXPECT_THAT(picture.At({x - side * 2, box.Center.y}), Testing::IsColor(rose, 0.12f)) << "then the letter";
        }
    }
}

TEST_F(RenderingTest, TheBlurOfATextFollowsItsSizeAndWidth) {
    const Ref<BlurEffect> blur = Build("<Object><BlurEffect /></Object>")->GetComponent<BlurEffect>();
    TextOutline::UpdateBlurValues(*blur, 10, 48, 512);
    EXPECT_FLOAT_EQ(blur->GetSize(), 2);
    EXPECT_EQ(blur->GetIterations(), 1);
    // Just the last argument doubles, from 512 to 1024, so the extra iteration comes from it
    // alone.
    TextOutline::UpdateBlurValues(*blur, 10, 48, 1024);
    EXPECT_EQ(blur->GetIterations(), 2);
}

/// An item's shadow shrinks and fades as the child lifts the item out of its place and comes back, at the size it was
/// made with, when the item is set down there again.
TEST_F(RenderingTest, AnItemsShadowGoesWhileItIsLiftedOutOfItsPlace) {
    // The shadow's x and y scales differ, so restoring it to a uniform scale, or to 1, would be
    // noticed.
    const Ref<SceneObject> item = Build(R"(<Object name="Sack"><RecipeItem />
        <ShadowAnimation shadowObject="Shadow" touchableObject="." />
        <Object name="Shadow" position="0 -90 1" scale="1.2 0.4 1"><MeshRenderer mesh="Quad"><material><Material shader="Engine/Sprite" /></material></MeshRenderer></Object>
      </Object>)");
    const Ref<RecipeItem> sack = item->GetComponent<RecipeItem>();
    const Ref<SceneObject> shadow = item->FindChild("Shadow");
    // Looks the material up on each call, so every check sees the current alpha.
    const auto alpha = [&] { return shadow->GetComponent<Renderer>()->GetMaterial()->GetColor().a; };
    Step();

    sack->TriggerDraggedFromContainer();
    // Stops midway: the scale must not have jumped to zero yet, while the fade must already have
    // begun. The 18 further frames let both finish.
    Step(6);
    EXPECT_GT(shadow->GetLocalScale().x, 0.1f) << "it shrinks over 0.3 s";
    EXPECT_LT(alpha(), 1);
    Step(18);
    EXPECT_NEAR(shadow->GetLocalScale().x, 0, 1e-4f);
    EXPECT_NEAR(shadow->GetLocalScale().y, 0, 1e-4f);
    EXPECT_NEAR(alpha(), 0, 1e-4f);

    // The shadow now has a scale of zero, so the size to return to cannot be read from it and must
    // have been remembered from before it was lifted.
    sack->TriggerMoveToContainer();
    Step(24);
    EXPECT_NEAR(shadow->GetLocalScale().x, 1.2f, 1e-4f) << "back to the size it was made with";
    EXPECT_NEAR(shadow->GetLocalScale().y, 0.4f, 1e-4f);
    EXPECT_NEAR(alpha(), 1, 1e-4f);
}

}
