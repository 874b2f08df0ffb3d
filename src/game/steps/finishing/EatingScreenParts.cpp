/*
 * Lays down and raises the uneaten part of a treat, and gives screens free functions for the
 * customer, the pause panel, the tap hint and the black cover. The component saves its upright
 * pose in LieDown and drops it in StandUp, so the saved pose doubles as its state. The free
 * functions keep nothing between calls: they look up the order, the panel or the transition
 * manager each time, and UncoverOnLeaving works on a flag that its caller holds.
 */
#include "game/steps/finishing/EatingScreenParts.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tween.h"
#include "framework/flow/FlowManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/Shadow.h"
#include "game/props/TapSpring.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/orders/IBakingOrdersService.h"

namespace Kelto::Baking {

REGISTER_TYPE(LiesDownWhenEaten, Component);
REGISTER_TYPE(EdibleDecoration, Component);

void LiesDownWhenEaten::Describe(Fields<LiesDownWhenEaten>& fields) {
    fields.Required("restingPlace", &LiesDownWhenEaten::m_RestingPlace);
}

void LiesDownWhenEaten::LieDown() {
    // A second call while it lies must stop here, or the fallen pose would be saved as the
    // standing one.
    if (m_Standing || !m_RestingPlace) return;
    SceneObject& part = GetObject();
    m_Standing = Pose{part.GetLocalPosition(), part.GetLocalEulerAngles()};
    // It tips over towards where it comes to lie, and lands with a little bounce.
    Tween::StopAll(this);
    Tween::Move(&part, m_RestingPlace->GetPosition(), FALL_TIME).Ease(eEase::OUT_BOUNCE).Tag(this);
    Tween::Turn(&part, m_RestingPlace->GetEulerAngles(), FALL_TIME).Ease(eEase::OUT_QUAD).Tag(this);
}

void LiesDownWhenEaten::StandUp() {
    if (!m_Standing) return;
    // A fall may still be running; left alone, it would go on moving the part after the pose is
    // put back.
    Tween::StopAll(this);
    GetObject().SetLocalPosition(m_Standing->Position);
    GetObject().SetLocalEulerAngles(m_Standing->Angles);
    m_Standing.reset();
}

void LiesDownWhenEaten::WhenDestroyed() {
    // The tweens are tagged with this component and move its object, so they must not outlive it.
    Tween::StopAll(this);
    Component::WhenDestroyed();
    m_RestingPlace = nullptr;
}

}

namespace Kelto::Baking::EatingScreenParts {

using Doughvale::Transitions::eTransitionColor;
using Doughvale::Transitions::SceneTransitionManager;

namespace {

/// Heard as a finger lands on the customer.
constexpr const char* CUSTOMER_TAP_SFX = "Audio/SFX/Select";

/// The customer answers a finger as everything else on the counter does: she squashes a little on her feet and
/// springs back, with a sound. Her touch area is the box round her pictures as she stands.
void AnswerTaps(SceneObject& puppet) {
    const Ref<SceneObject> pictures = puppet.FindChild("Root");
    if (!pictures) return;
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(*pictures);
    if (!drawn) return;
    // The collider is set in the puppet's own space, so the corners of the drawn box are converted
    // first.
    const Vector3 min = puppet.InverseTransformPoint(drawn->GetMin());
    const Vector3 max = puppet.InverseTransformPoint(drawn->GetMax());
    const Ref<BoxCollider> area = puppet.AddComponent<BoxCollider>();
    area->SetCenter({(min.x + max.x) / 2, (min.y + max.y) / 2, 0});
    // A mirrored puppet swaps the corners, so the size takes the absolute difference: x from 1 to
    // -1 still gives a width of 2.
    area->SetSize({std::abs(max.x - min.x), std::abs(max.y - min.y), 1});
    const Ref<TapSpring> spring = puppet.AddComponent<TapSpring>();
    spring->SetPictures({pictures});
    spring->SetTapSFX(Resources::Load<AudioClip>(CUSTOMER_TAP_SFX));
}

Ref<DoughvalePausePanelController> FindPausePanel() {
    if (BakingPausePanelController::IsInstanceNull()) return nullptr;
    const Ref<SceneObject> container = BakingPausePanelController::Instance()->GetPausePanelContainer();
    // The search takes in inactive objects, so a closed panel is found too.
    return container ? container->GetComponentInChildren<DoughvalePausePanelController>(eSearch::INCLUDE_INACTIVE)
                     : nullptr;
}

}

Ref<SceneObject> LoadCustomerPuppet(const std::shared_ptr<IBakingOrdersService>& orders, Ref<SceneObject> anchor,
                                    const std::string& idleAnimation, std::string_view offsetName, Vector3 offset) {
    if (!orders || !anchor) return nullptr;
    // The cast gives null both without an active order and for an order of another type; either
    // way no customer is loaded.
    const auto order = std::dynamic_pointer_cast<DoughvaleOrder>(orders->FindActiveOrder());
    if (!order) return nullptr;
    const std::string friendName = order->GetOrderer();
    const std::string path = fmt::format(fmt::runtime(Doughvale::DoughvaleConstants::CUSTOMER_PUPPET_PATH), friendName);
    if (!Resources::Exists(path)) return nullptr;
    const auto original = Resources::Load<SceneObject>(path);
    if (!original) return nullptr;
    const Ref<SceneObject> puppet = Instantiate(original.Get(), {.Parent = anchor});
    if (const auto customer = puppet->GetComponent<Doughvale::MainMenu::MainMenuPuppet>())
        customer->Initialize(friendName, idleAnimation);
    // The offset applies to a customer whose name merely contains offsetName, and replaces her
    // local position rather than adding to it.
    if (friendName.find(offsetName) != std::string::npos) puppet->SetLocalPosition(offset);
    // Follows Initialize, as the touch box is measured once, from the pictures as they are at this
    // moment.
    AnswerTaps(*puppet);
    // Standing on the counter, she casts her shadow on it under her feet, as everything standing there does.
    if (const Ref<SceneObject> shadow = anchor->FindChild("Shadow")) {
        // Keeping the local pose means the same numbers now count from the puppet, so the shadow
        // shifts with her offset. It also leaves the anchor's children for hers.
        shadow->SetParent(puppet, eKeep::LOCAL_POSE);
        shadow->SetActive(true);
        if (const auto fading = shadow->GetComponent<Kelto::Baking::Shadow>()) fading->SetExpandShadow(true);
    }
    return puppet;
}

void HidePausePanelHome() {
    const Ref<DoughvalePausePanelController> panel = FindPausePanel();
    if (!panel) return;
    if (panel->GetHomeButton()) panel->GetHomeButton()->GetObject().SetActive(false);
    // Reached even when the panel has no home button; without a panel, the back action stays as it
    // was.
    FlowManager::Instance()->ClearBackButtonAction();
}

void DisablePausePanelHome() {
    if (const Ref<DoughvalePausePanelController> panel = FindPausePanel(); panel && panel->GetHomeButton())
        panel->GetHomeButton()->SetEnabled(false);
}

void ShowTapHint(const Ref<SceneObject>& hint) {
    if (!hint) return;
    // Activated before the search, which does not ask for inactive objects.
    hint->SetActive(true);
    if (const Ref<DoughvaleTapHint> tap = hint->GetComponentInChildren<DoughvaleTapHint>()) tap->StartAnimation();
}

void CoverScreen(Callback<> covered) {
    SceneTransitionManager::Instance()->HideScreenPomette(
        Vector3(0), std::move(covered), SceneTransitionManager::DEFAULT_TRANSITION_TIME, eTransitionColor::Black);
}

bool CanCoverAfterOutro(bool playingOutroVOs) {
    const Ref<Doughvale::Transitions::SceneTransition> transition = SceneTransitionManager::Instance()->GetTransition();
    // A missing transition counts as none running, so the flag alone then decides.
    return playingOutroVOs && !(transition && transition->IsRunning());
}

void UncoverOnLeaving(bool& hasCoveredScreen) {
    // The screen may have been shown again already, so the flag alone does not start an
    // uncovering. The flag is cleared in either case, which makes a repeated call do nothing.
    if (hasCoveredScreen && SceneTransitionManager::Instance()->IsScreenHidden())
        SceneTransitionManager::Instance()->ShowScreenPomette(Vector3(0), nullptr);
    hasCoveredScreen = false;
}

}
