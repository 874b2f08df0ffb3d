/*
 * Checks the fading and the placing of a shadow that is a child of the bowl it belongs to. Each
 * test changes the shadow or the bowl and then steps frames, since the shadow corrects its alpha
 * and position as time passes. World positions are compared, because the child would otherwise
 * simply move and turn with its parent.
 */
#include "game/props/Shadow.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::ShadowTests {

class ShadowTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
        // The shadow's offset of (0, -80, 1) from the bowl puts it at (0, -180, 6) in the world.
        m_Bowl = Build(R"(<Object name="Bowl" position="0 -100 5"><BoxCollider size="200 150 1" />
            <BakingTouchableObject />
            <Object name="Shadow" position="0 -80 1">
              <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Star" />
              <Shadow touchableObject=".." /></Object></Object>)");
        Step();
        m_ShadowObject = m_Bowl->FindChild("Shadow");
        m_Shadow = m_ShadowObject->GetComponent<Shadow>();
    }

    float AlphaOf() const { return m_ShadowObject->GetComponent<Renderer>()->GetMaterial()->GetColor().a; }
    void SetAlpha(float alpha) const {
        const auto& material = m_ShadowObject->GetComponent<Renderer>()->GetMaterial();
        material->SetColor(material->GetColor().WithAlpha(alpha));
    }

    Ref<SceneObject> m_Bowl;
    Ref<SceneObject> m_ShadowObject;
    Ref<Shadow> m_Shadow;
};

TEST_F(ShadowTest, FadesAtItsOwnRateAndSettlesOnTheNextFrame) {
    SetAlpha(0.9f);
    m_Shadow->SetExpandShadow(true);
    // The alpha grows by 4 a second, so this frame takes it to about 1.03, past the end. The next
    // one brings it back to exactly 1.
    Step(1, 1.0f / 30);
    EXPECT_NEAR(AlphaOf(), 0.9f + 4.0f / 30, 1e-4f);
    Step(1, 1.0f / 30);
    EXPECT_EQ(AlphaOf(), 1);

    m_Shadow->SetExpandShadow(false);
    // From 1, a fifth of a second takes off 0.8. A further tenth would lead to -0.2, so the final
    // 0 has to come from the correction.
    StepSeconds(0.2f);
    EXPECT_NEAR(AlphaOf(), 0.2f, 0.02f);
    StepSeconds(0.1f);
    EXPECT_EQ(AlphaOf(), 0) << "an undershoot is set right";
}

TEST_F(ShadowTest, StaysOnTheCounterLineWhileItsItemIsLiftedAndNeverTurns) {
    m_Shadow->IsDragged = true;
    // This frame lets the drag begin while the shadow is still at y -180; moving the bowl first
    // would give another line to stay on.
    Step();
    m_Bowl->SetPosition({120, -50, 5});
    Step();
    EXPECT_LT(glm::distance(m_ShadowObject->GetPosition(), Vector3(120, -180, 6)), 0.01f)
        << "it follows sideways, on the line where the drag began";

    PauseManager::Instance()->Pause();
    m_Bowl->SetPosition({300, 0, 5});
    SetAlpha(0.5f);
    m_Shadow->SetExpandShadow(true);
    Step(3);
    EXPECT_EQ(AlphaOf(), 0.5f) << "paused";
    PauseManager::Instance()->Resume();
    // One frame after the pause, the shadow has caught up sideways to x 300 and is still on the
    // line of the drag.
    Step();
    EXPECT_LT(glm::distance(m_ShadowObject->GetPosition(), Vector3(300, -180, 6)), 0.01f);

    // Ending the drag gives the offset back: the bowl's y of 0 less 80, not the line at -180.
    m_Shadow->IsDragged = false;
    Step();
    EXPECT_LT(glm::distance(m_ShadowObject->GetPosition(), Vector3(300, -80, 6)), 0.01f) << "back at its offset";
    m_Bowl->SetEulerAngles({0, 0, 30});
    Step();
    EXPECT_NEAR(m_ShadowObject->GetEulerAngles().z, 0, 0.01f) << "the bowl turns, its shadow does not";
}

}
