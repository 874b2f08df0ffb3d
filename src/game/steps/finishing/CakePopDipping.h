#pragma once

#include "game/steps/finishing/DippingStepView.h"

namespace Kelto::Baking {

class CakePop;
class CakePopsBlenderContentController;

/// The spoon that scoops a cake ball out of the blender.
class CakePopSpoon : public ApplianceTool, public IDippable {
public:
    static void Describe(Fields<CakePopSpoon>& fields);

    Ref<Sprites::KeltoSprite> GetCakeBall() const { return m_CakeBall; }

    void RevealDippingLayer(Color color) override;
    void HideDippingLayer() override;
    bool IsDipped() override;

protected:
    void WhenDestroyed() override;

private:
    Ref<Sprites::KeltoSprite> m_CakeBall;
};

/// Dips the spoon into the blender where the blended mixture's own spoon sits, then swings it back over the cake pop,
/// turns it over and drops the ball onto the stick.
class CakePopDippingController : public DippingController {
public:
    static constexpr const char* DIPPING_BOWL_NAME = "Blender";
    static constexpr const char* DIPPING_DESSERT_NAME = "CakePop";
    static constexpr const char* SPOON_ANCHOR_PATH =
        "RotationPoint/BowlAnimation/BowlContent/Crumbs/BlenderMix@1x/ROOT/ROOT_child/nul_cuillere";
    static constexpr float SPOON_ANCHOR_DEPTH_OFFSET = 2;
    /// How far behind the ball on the stick the used scoop lies.
    static constexpr float BEHIND_BALL_DEPTH = 1;
    /// The flying ball's turn as it drops.
    static constexpr Vector3 BALL_DROP_ANGLES{0, 0, 180};

    static void Describe(Fields<CakePopDippingController>& fields);

    Ref<CakePop> GetDessert() const { return m_Dessert; }

    void Init(Ref<Bowl> bowl) override;
    void Reset() override;

protected:
    void WhenDestroyed() override;
    void OnStateChanged(std::optional<eDippingState> previousState) override;
    void MoveToDropAnchor() override;
    void DipIn() override;

    virtual void ReadyToDropCakeBall(Ref<SceneObject> movingObject);
    virtual void OnBallDropped(Ref<SceneObject> movingObject);
    void OnBackOnCounter(Ref<SceneObject> movingObject);

private:
    static Ref<CakePop> FindCakePop();
    float FixedDurationTo(Vector3 position) const;

    Ref<SceneObject> m_CakePopBall;
    Ref<CakePopsBlenderContentController> m_BlenderController;
    Vector3 m_BlenderSpoonPosition{0};
    Ref<CakePop> m_Dessert;
};

}
