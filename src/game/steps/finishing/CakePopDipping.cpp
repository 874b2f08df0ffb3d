#include "game/steps/finishing/CakePopDipping.h"

#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/Shadow.h"
#include "game/props/sweets/CakePop.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(CakePopSpoon, ApplianceTool);
REGISTER_TYPE(CakePopDippingController, DippingController);

using State = DippingController::eDippingState;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;

// The spoon

void CakePopSpoon::Describe(Fields<CakePopSpoon>& fields) { fields.Optional("cakeBall", &CakePopSpoon::m_CakeBall); }

void CakePopSpoon::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    m_CakeBall = nullptr;
}

void CakePopSpoon::RevealDippingLayer(Color /*color*/) {
    if (m_CakeBall) m_CakeBall->GetObject().SetActive(true);
}

void CakePopSpoon::HideDippingLayer() {
    if (m_CakeBall) m_CakeBall->GetObject().SetActive(false);
}

bool CakePopSpoon::IsDipped() { return m_CakeBall && m_CakeBall->GetObject().IsActiveInHierarchy(); }

// The controller

void CakePopDippingController::Describe(Fields<CakePopDippingController>& fields) {
    fields.Optional("cakePopBall", &CakePopDippingController::m_CakePopBall);
}

void CakePopDippingController::WhenDestroyed() {
    m_BlenderController = nullptr;
    m_Dessert = nullptr;
    m_CakePopBall = nullptr;
    DippingController::WhenDestroyed();
}

Ref<CakePop> CakePopDippingController::FindCakePop() {
    return RecipeManager::Instance()->GetRecipeItem<CakePop>(DIPPING_DESSERT_NAME,
                                                             BakingEnums::eComponentTypes::DESSERT);
}

void CakePopDippingController::Init(Ref<Bowl> bowl) {
    m_Bowl = bowl;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const Ref<Bowl> blender = manager->GetRecipeItem<Bowl>(DIPPING_BOWL_NAME, BakingEnums::eComponentTypes::BOWL);
    m_BlenderController =
        blender ? blender->GetBowlContentController().As<CakePopsBlenderContentController>() : nullptr;
    if (m_BlenderController) {
        if (const Ref<SceneObject> point = m_BlenderController->GetObject().FindChild(SPOON_ANCHOR_PATH)) {
            m_BlenderSpoonPosition = point->GetPosition();
            m_BlenderSpoonPosition.z += SPOON_ANCHOR_DEPTH_OFFSET;
        } else {
            Log::Error("The blender {} has no spoon point at {}", blender->GetObject().GetName(), SPOON_ANCHOR_PATH);
        }
        if (const Ref<SceneObject> anchor = m_BlenderController->GetSpoonAnchor()) {
            const Vector3 position = anchor->GetPosition();
            anchor->SetPosition({position.x, position.y, m_BlenderSpoonPosition.z});
            m_BowlAnchor = anchor;
        }
    }
    m_Dessert = FindCakePop();
    // Unlike the plain controller, the state goes on from wherever it is.
    UpdateToNextState();
}

void CakePopDippingController::Reset() {
    if (!m_Dessert) m_Dessert = FindCakePop();
    if (m_Dessert) m_Dessert->HideCakeBall();
}

float CakePopDippingController::FixedDurationTo(Vector3 position) const {
    return glm::distance(m_ObjectTransform->GetPosition(), position) * ANIMATION_TIME / ANIMATION_SPEED;
}

void CakePopDippingController::OnStateChanged(std::optional<eDippingState> previousState) {
    // Carried off the counter and turned over, the scoop leaves its shadow on the counter, where a turned picture
    // would draw it on the wall above, until it lies in its place again; after the drop it stays over the stick. Swung
    // up over the stick with its ball, it is far above the counter: its shadow fades, and comes back once it rests.
    if (const Ref<RecipeItem> item = GetRecipeItem(); item && m_CurrentState && m_CurrentState != State::NONE) {
        item->HoldShadow(m_CurrentState != State::IDLE);
        if (m_CurrentState == State::IDLE)
            item->ActivateShadow();
        else if (m_CurrentState == State::MOVE_TO_DROP_ANCHOR && previousState != State::DRAGGED)
            item->DesactivateShadow();
    }
    // A spoon let go outside the blender goes back as any dipped thing does; after the dip it carries the ball over.
    if (m_CurrentState == State::MOVE_TO_DROP_ANCHOR && previousState != State::DRAGGED) {
        MoveToDropAnchor();
        return;
    }
    if (m_CurrentState == State::MOVE_TO_DROP_ANCHOR) {
        DippingController::MoveToDropAnchor();
        return;
    }
    DippingController::OnStateChanged(previousState);
}

void CakePopDippingController::DipIn() {
    if (m_BowlAnchor) SetDepth(m_BowlAnchor->GetPosition().z);
    m_TargetPosition = m_BlenderSpoonPosition;
    MoveTo(m_TargetPosition, m_DippingAngle, FixedDurationTo(m_TargetPosition),
           {this, &CakePopDippingController::OnDipInCompleted});
}

void CakePopDippingController::MoveToDropAnchor() {
    const Vector3 position = m_ObjectTransform->GetPosition();
    const Vector3 over{m_InitialPosition.x, position.y, m_InitialPosition.z};
    MoveTo(over, m_InitialAngles, FixedDurationTo(over), {this, &CakePopDippingController::ReadyToDropCakeBall});
}

void CakePopDippingController::ReadyToDropCakeBall(Ref<SceneObject> /*movingObject*/) {
    m_CurrentAnimation = nullptr;
    m_ObjectTransform->SetLocalScale({1, -1, 1});
    // The held shadow is put back on the counter from the next frame on: in this one, too.
    if (const Ref<RecipeItem> item = GetRecipeItem(); item && item->GetShadow()) {
        SceneObject& shadow = item->GetShadow()->GetObject();
        const Vector3 at = shadow.GetPosition();
        shadow.SetPosition({at.x, item->GetShadow()->InitialPosition.y, at.z});
    }
    if (!m_CakePopBall || !m_Dessert || !m_Dessert->GetCakeBall()) {
        OnBallDropped(nullptr);
        return;
    }
    const Vector3 from = m_CakePopBall->GetPosition();
    const Vector3 ball = m_Dessert->GetCakeBall()->GetObject().GetPosition();
    const Vector3 target{ball.x, ball.y, from.z};
    const Ref<InterpolationAnimation> flight = InterpolationAnimation::InterpolateObject(
        m_CakePopBall, target, BALL_DROP_ANGLES, m_CakePopBall->GetLocalScale(),
        glm::distance(from, target) * ANIMATION_TIME / ANIMATION_SPEED, InterpolationEaseInOutType::Quad,
        {this, &CakePopDippingController::OnBallDropped}, true);
    flight->IsLocal = false;
    flight->StartAnimation();
}

void CakePopDippingController::OnBallDropped(Ref<SceneObject> /*movingObject*/) {
    OnDippingSequenceCompleted();
    if (auto* spoon = dynamic_cast<IDippable*>(GetRecipeItem().Get())) spoon->HideDippingLayer();
    if (m_Dessert) m_Dessert->ShowCakeBall();
    // Its ball on the stick, the scoop turns the right way up and goes back down to where it lay on the counter, as
    // a used tool does, instead of lying turned over in the air above the stick.
    // It lay behind the stick: it goes back there behind the ball now on it, which its cup would hide otherwise.
    m_ObjectTransform->SetLocalScale({1, 1, 1});
    Vector3 place = m_InitialPosition;
    if (m_Dessert && m_Dessert->GetCakeBall()) {
        const float ball = m_Dessert->GetCakeBall()->GetObject().GetPosition().z;
        float nearest = 0;
        for (const Ref<Renderer>& part : m_ObjectTransform->GetComponentsInChildren<Renderer>())
            nearest = std::min(nearest, part->GetObject().GetPosition().z - m_ObjectTransform->GetPosition().z);
        place.z = std::max(place.z, ball + BEHIND_BALL_DEPTH - nearest);
        SetDepth(place.z);
    }
    MoveTo(place, m_InitialAngles, FixedDurationTo(place), {this, &CakePopDippingController::OnBackOnCounter});
}

void CakePopDippingController::OnBackOnCounter(Ref<SceneObject> /*movingObject*/) {
    m_CurrentAnimation = nullptr;
    if (const Ref<RecipeItem> item = GetRecipeItem()) {
        item->HoldShadow(false);
        item->ActivateShadow();
    }
}

}
