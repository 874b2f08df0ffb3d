/*
 * Resizes the window and checks where layout components put, scale or clamp their objects. The
 * window stays 768 units high while its width changes, so x is expected to follow the aspect ratio
 * and y to hold still. Expected numbers come from the 1024 by 768 layout, where half the width is
 * 512, multiplied by the new width over 1024. Several tests go back to that size or scale twice,
 * since results must be worked out from the laid-out values and not from the current ones.
 */
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/components/layout/RepositionToResizeCam.h"
#include "framework/ui/components/layout/SafeAreaScreenSpaceReservation.h"
#include "framework/ui/components/layout/ScalableBox.h"
#include "framework/ui/components/layout/ScaleToAspectRatio.h"
#include "framework/ui/components/layout/ScaleToResolution.h"
#include "framework/ui/components/layout/ScreenAnchor.h"
#include "support/EngineTest.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {
namespace {

using namespace Kelto;
using UI::IScreenSpaceReservation;

/// The reservations of a screen, in the order they came.
class Reservations : public UI::IUIService {
public:
    using UI::IUIService::Add;
    using UI::IUIService::Remove;
    // Overriding one overload hides any others of the same name in the base class, hence the using
    // declarations for Add and Remove.
    void Add(Ref<IScreenSpaceReservation> reservation) override { m_List.push_back(reservation); }
    void Remove(Ref<IScreenSpaceReservation> reservation) override { std::erase(m_List, reservation); }
    std::vector<Ref<IScreenSpaceReservation>> GetScreenSpaceReservations() const override { return m_List; }

private:
    std::vector<Ref<IScreenSpaceReservation>> m_List;
};

class LayoutTest : public EngineTest {
protected:
    // With a height of 768 the half widths in world units come to 512, 683 and 832.
    static constexpr Vector2Int FOUR_BY_THREE{1024, 768}, SIXTEEN_BY_NINE{1366, 768}, WIDEST{1664, 768};

    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    static Vector3 At(std::string_view path) { return SceneObject::Find(path)->GetPosition(); }
};

TEST_F(LayoutTest, RepositionedObjectsMoveOutwardsInProportionAndNeverDrift) {
    Build(R"(<Object name="Plain" position="400 -300 0"><RepositionToResizeCam /></Object>)");
    Build(R"(<Object name="Centre" position="0 0 0"><RepositionToResizeCam /></Object>)");
    Build(R"(<Object name="Tweaked" position="400 0 0"><RepositionToResizeCam tweakOffset="100" /></Object>)");
    Build(R"(<Object name="Upright" position="400 300 0"><RepositionToResizeCam repositionAxis="YOnly" /></Object>)");
    // The second round catches drift: an object moved from where it stands, instead of from its
    // laid-out place, would end up further out this time.
    for (int round = 0; round < 2; ++round) {
        Window::Resize(SIXTEEN_BY_NINE);
        Step();
        // 400 * 1366 / 1024 = 533.6.
        EXPECT_NEAR(At("Plain").x, 533.6f, 0.1f);
        EXPECT_EQ(At("Plain").y, -300);
        EXPECT_EQ(At("Centre"), Vector3(0));
        // The tweak is added before scaling and taken off afterwards: (400 + 100) * 1366 / 1024 -
        // 100 = 567.
        EXPECT_NEAR(At("Tweaked").x, 567, 0.1f);
        EXPECT_EQ(At("Upright").x, 400);
        Window::Resize(FOUR_BY_THREE);
        Step();
        EXPECT_EQ(At("Plain").x, 400) << "back where it was laid out";
    }
}

TEST_F(LayoutTest, AnchoredButtonsKeepToTheirCornersOnEveryShape) {
    // {0} names both the object and its sprite, and {3} is the component's tag together with its
    // attributes. As the template is a variable, fmt has to be told through fmt::runtime to parse
    // it at run time.
    const char* corner = R"(<Object name="{0}" position="{1} {2} 0" scale="0.8 0.8 1">
        <KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="{0}" /><{3} /></Object>)";
    Build(R"(<Object name="Kitchen" position="0 0 50">
        <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)");
    Build(fmt::format(fmt::runtime(corner), "Home", -452, 324, "RepositionToResizeCam"));
    Build(fmt::format(fmt::runtime(corner), "Settings", 452, 324, "ScreenAnchor"));
    Build(fmt::format(fmt::runtime(corner), "Camera", -452, -324, "ScreenAnchor horizontalMode=\"None\""));
    Build(fmt::format(fmt::runtime(corner), "Next", 452, -324, "RepositionToResizeCam repositionAxis=\"XOnly\""));

    for (const auto& [screen, name] :
         {std::pair{FOUR_BY_THREE, "4x3"}, {SIXTEEN_BY_NINE, "16x9"}, {WIDEST, "19.5x9"}}) {
        SCOPED_TRACE(name);
        Window::Resize(screen);
        Step(2);
        // Half the height times the aspect ratio, for example 384 * 1366 / 768 = 683.
        const float halfWidth = 384.0f * static_cast<float>(screen.x) / static_cast<float>(screen.y);
        // The gap to the edge is 512 - 452 = 60 on the 4:3 layout and grows with the width, to
        // about 80 at a half width of 683.
        EXPECT_NEAR(halfWidth - At("Settings").x, 60 * halfWidth / 512, 1) << "the same share of the width";
        EXPECT_NEAR(At("Settings").y, 324, 0.5f);
        EXPECT_NEAR(At("Home").x, -452 * halfWidth / 512, 1);
        EXPECT_NEAR(At("Next").x, 452 * halfWidth / 512, 1);
        EXPECT_EQ(At("Camera").x, -452) << "no mode keeps what was laid out";
        Screenshot(fmt::format("anchors-{}", name));
    }

    // The window is still at its widest here, with the button near x = 734, so returning to 452 is
    // a real move.
    SceneObject::Find("Settings")->GetComponent<ScreenAnchor>()->SetEnabled(false);
    EXPECT_EQ(At("Settings"), Vector3(452, 324, 0)) << "disabled, it goes back to its layout";
}

TEST_F(LayoutTest, RemappingClampsToTheReferenceRectangle) {
    const auto camera = CameraManager::Instance()->GetGUICamera();
    Window::Resize(SIXTEEN_BY_NINE);
    Step();
    const Vector3 remapped =
        ScreenAnchor::Remap("GUICamera", {1024, 768}, RemapMode::Viewport, RemapMode::Viewport, false, {900, -500, 7});
    // 900 lies outside the reference half width and is clamped to 512, which maps to 683. In the
    // same way -500 becomes -384, and z passes through untouched.
    EXPECT_NEAR(remapped.x, 683, 0.5f);
    EXPECT_NEAR(remapped.y, -384, 0.5f);
    EXPECT_EQ(remapped.z, 7);
    EXPECT_THROW(ScreenAnchor::Remap("", {1024, 768}, RemapMode::None, RemapMode::None, false, {}), ArgumentNullError);
    Rect both;
    EXPECT_TRUE(ScreenAnchor::TryGetIntersection({0, 0, 100, 100}, {50, -10, 100, 40}, both));
    // A Rect is x, y, width, height. The overlap runs from 50 to 100 in x and from 0 to 30 in y,
    // the second rectangle ending at -10 + 40.
    EXPECT_EQ(both, (Rect{50, 0, 50, 30}));
    EXPECT_FALSE(ScreenAnchor::TryGetIntersection({0, 0, 10, 10}, {20, 20, 5, 5}, both));
    (void)camera;
}

TEST_F(LayoutTest, AReservedAreaPushesAPositionOutByTheShorterWay) {
    // Set before any reservation is built, so that the reservations find a service to register
    // with.
    CoreServices::Set<UI::IUIService>(std::make_shared<Reservations>());
    Build(R"(<Object name="Notch" position="-462 0 0"><BoxCollider size="100 400 1" />
        <SafeAreaScreenSpaceReservation id="Notch" /></Object>)");
    // The notch covers x from -512 to -412 and y from -200 to 200. From (-480, 50), going 68 right
    // is shorter than going 150 up.
    EXPECT_EQ(RepositionToResizeCam::GetUpdatedSafeAreaReservationPosition({-480, 50, 3}), Vector3(-412, 50, 3));
    Build(R"(<Object name="Corner" position="462 334 0"><BoxCollider size="100 100 1" />
        <SafeAreaScreenSpaceReservation id="Corner" /></Object>)");
    // The corner area starts at x = 412 and y = 284, so it is 16 down against 68 to the left.
    EXPECT_EQ(RepositionToResizeCam::GetUpdatedSafeAreaReservationPosition({480, 300, 3}), Vector3(480, 284, 3))
        << "down is the shorter way out of a corner";
    EXPECT_EQ(RepositionToResizeCam::GetUpdatedSafeAreaReservationPosition({0, 50, 3}), Vector3(0, 50, 3));

    const auto placed = Build(R"(<Object position="-480 50 0"><RepositionToResizeCam /></Object>)");
    EXPECT_EQ(placed->GetPosition(), Vector3(-412, 50, 0));
    // Deactivating the object withdraws its reservation, and the same point is then left where it
    // is.
    SceneObject::Find("Notch")->SetActive(false);
    EXPECT_EQ(RepositionToResizeCam::GetUpdatedSafeAreaReservationPosition({-480, 50, 3}), Vector3(-480, 50, 3));
}

TEST_F(LayoutTest, ABoxTilesOrStretchesItsMiddleAroundItsContent) {
    // Content is the size asked for, and Scale the x scale expected of the middle piece.
    struct Case {
        float Content;
        bool Stretch;
        float Scale;
    };
    // A content of 100 takes exactly one tile. One unit more needs a second whole tile when
    // tiling, but a scale of just 1.06 when stretching. At 50 nothing is left for the middle.
    for (const auto& [content, stretch, scale] :
         {Case{100, false, 1}, Case{101, false, 2}, Case{101, true, 1.06f}, Case{50, false, 0}}) {
        SCOPED_TRACE(content);
        // The dot sprite is 32 units wide: ends of 50 and a middle of 20.
        const auto box = Build(fmt::format(R"(<Object name="Box"><ScalableBox leftPiece="L" middlePiece="M"
              rightPiece="R" expendAnchor="M/End" stretchTexture="{}" />
            <Object name="L" position="-50 0 0" scale="1.5625 1 1"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
            <Object name="M" scale="0.625 1 1"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
              <Object name="End" position="16 0 0" /></Object>
            <Object name="R" position="50 0 0" scale="1.5625 1 1"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
            </Object>)",
                                           stretch));
        Step();
        box->GetComponent<ScalableBox>()->UpdateBoxSize(content);
        const auto middle = box->FindChild("M");
        EXPECT_NEAR(middle->GetLocalScale().x, scale, 1e-3f);
        EXPECT_EQ(middle->GetLocalScale().y, 1);
        if (!stretch && scale > 0) {
            // When tiling, the texture repeats as often as the piece is scaled, so the pattern
            // keeps its size instead of being pulled wide.
            EXPECT_EQ(middle->GetComponent<Renderer>()->GetMaterial()->GetMainTextureScale().x, scale);
        }
        // End is a child of the middle piece, so it moves as that piece is scaled, and the right
        // piece is placed on it.
        EXPECT_EQ(box->FindChild("R")->GetPosition(), middle->FindChild("End")->GetPosition());
        box->DestroyNow();
    }
}

TEST_F(LayoutTest, ScalingFollowsTheShapeOfTheScreen) {
    Window::Resize(SIXTEEN_BY_NINE);
    Step();
    const auto wide = Build(R"(<Object scale="2 2 2"><ScaleToResolution anchor="Left" /></Object>)");
    // 2 * 1366 / 1024 is about 2.67; z keeps its laid-out 2.
    EXPECT_NEAR(wide->GetLocalScale().x, 2 * 1366.0f / 1024, 1e-3f);
    EXPECT_EQ(wide->GetLocalScale().z, 2);
    const float shifted = wide->GetLocalPosition().x;
    // The shift grows with the extra width: 384 * (1.334 - 1) is about 128.
    EXPECT_NEAR(shifted, 384 * (1366.0f / 1024 - 1), 0.1f);
    wide->GetComponent<ScaleToResolution>()->Scale(1366, 768);
    EXPECT_EQ(wide->GetLocalPosition().x, shifted) << "a second scaling does not move it again";
    // Scaling for the reference size brings back both the laid-out scale and the position, so
    // neither builds up over calls.
    wide->GetComponent<ScaleToResolution>()->Scale(1024, 768);
    EXPECT_EQ(wide->GetLocalScale().x, 2);
    EXPECT_EQ(wide->GetLocalPosition().x, 0);

    const auto grown = Build(R"(<Object><ScaleToAspectRatio defaultResolution="1024 768" /></Object>)");
    // The scale grows by the difference of the aspect ratios: 1 - (1.333 - 1.779) is about 1.445.
    EXPECT_NEAR(grown->GetLocalScale().x, 1 - (4.0f / 3 - 1366.0f / 768), 1e-3f);
}

}
}

namespace Testing {
namespace {

class LayoutOnDeviceTest : public FlowTest {};

TEST_F(LayoutOnDeviceTest, AnObjectWithItsOwnCameraStartsFromWhereItWasLaidOut) {
    Boot();
    Window::Resize({1366, 768});
    Step(3);
    // Built inactive so that the camera can be assigned before the component first runs.
    const auto corner = Build(R"(<Object name="Corner" position="400 300 0" active="false">
        <KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Settings" />
        <RepositionToResizeCam /></Object>)");
    corner->GetComponent<RepositionToResizeCam>()->SetCamera(CameraManager::Instance()->GetGUICamera());
    corner->SetActive(true);
    Step(2);
    // The window was already wide when the object was built, so its start has to take 400 as the
    // laid-out x: 400 * 1366 / 1024 = 533.6. Starting from the origin would give 0.
    EXPECT_NEAR(corner->GetPosition().x, 400 * 1366.0f / 1024, 1) << "not from the origin";
    EXPECT_EQ(corner->GetPosition().y, 300);
}

}
}
