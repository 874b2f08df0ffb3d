/*
 * Runs the customer's order card during a recipe. On creation the controller looks up the active
 * order and switches its own object off when there is none or it is already completed. Tapping the
 * portrait opens or closes the card; opening copies the order's requests and the step's type,
 * fills the slots and pulses those that match. Request and slot are tied by index alone, so both
 * loops must walk them in the same order. The requests are fetched only in DisplayCard, so
 * refreshing the slots does nothing until it has run.
 */
#include "game/menu/pause/MiniCard.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/DoughvaleUtilities.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/orders/IBakingOrderRequest.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

using Doughvale::DoughvaleConstants;
using Doughvale::DoughvaleUtilities;

REGISTER_TYPE(MiniCardItem, Component);
REGISTER_TYPE(MiniCardController, Component);
REGISTER_TYPE(MiniCardOrderHint, Component);

namespace {

// Null without a recipe manager, so callers test the result before asking for the step's type.
std::shared_ptr<RecipeStep> CurrentStep() {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    return manager ? manager->GetCurrentRecipeStep() : nullptr;
}

}

void MiniCardItem::Describe(Fields<MiniCardItem>& fields) {
    fields.Required("item", &MiniCardItem::m_Item);
    fields.Required("checkmark", &MiniCardItem::m_Checkmark);
    fields.Optional("sparksParticle", &MiniCardItem::m_SparksParticle);
}

void MiniCardItem::SetCheckmark(bool state) {
    if (!state) {
        m_Checkmark->SwitchSprite(CHECKMARK_EMPTY);
        return;
    }
    // The sprite on show is the only record of the earlier state, so it has to be read before the
    // switch below.
    if (m_Checkmark->GetCurrentSprite() == CHECKMARK_EMPTY) AudioManager::Instance()->PlaySFX(CHECKMARK_COMPLETED_SFX);
    m_Checkmark->SwitchSprite(CHECKMARK_COMPLETED);
    if (m_SparksParticle) m_SparksParticle->Play();
}

void MiniCardController::Describe(Fields<MiniCardController>& fields) {
    // The optional parts are tested before use, and an empty requirements list simply gives the
    // slot loops nothing to do.
    fields.Optional("displayPanel", &MiniCardController::m_DisplayPanel);
    fields.Required("miniCardPanel", &MiniCardController::m_MiniCardPanel);
    fields.Optional("portraitAnchor", &MiniCardController::m_PortraitAnchor);
    fields.Optional("requirements", &MiniCardController::m_Requirements);
    fields.Optional("portraitButton", &MiniCardController::m_PortraitButton);
    fields.Optional("orderedDessert", &MiniCardController::m_OrderedDessert);
}

bool MiniCardController::IsHidden() const { return m_MiniCardPanel->IsHidden(); }

void MiniCardController::WhenCreated() {
    // The cast gives null for any other kind of orders service; the order then stays null and the
    // card is switched off below.
    m_OrdersService = std::dynamic_pointer_cast<DoughvaleOrdersService>(CoreServices::Get<IBakingOrdersService>());
    if (m_OrdersService) m_Order = std::dynamic_pointer_cast<DoughvaleOrder>(m_OrdersService->FindActiveOrder());
    if (!m_Order || m_Order->IsCompleted()) {
        GetObject().SetActive(false);
        return;
    }
    // The card always shows the dessert that was ordered, also for an order that asks nothing more of it.
    if (m_OrderedDessert)
        DoughvaleConstants::SetupRewardSprite(*m_OrderedDessert, DoughvaleConstants::DESSERT_TYPE, m_Order->GetRecipe(),
                                              "");
    // From here on only the portrait is at stake: without an anchor, an orderer or a loadable
    // prefab the card works without one.
    if (!m_PortraitAnchor || m_Order->GetOrderer().empty()) return;
    const std::string path =
        fmt::format(fmt::runtime(DoughvaleConstants::CUSTOMER_PORTRAIT_PATH), m_Order->GetOrderer());
    const auto original = Resources::Load<SceneObject>(path);
    if (!original) return;
    m_Portrait = Instantiate(original.Get(), {.Parent = m_PortraitAnchor});
    // Drawn by whichever camera draws the card.
    m_Portrait->SetLayerOfTree(m_PortraitAnchor->GetLayer());
    m_Portrait->SetLocalPosition(PORTRAIT_POSITION);
    m_Portrait->SetLocalScale(Vector3(1));
    m_Portrait->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void MiniCardController::WhenStarted() {
    if (m_DisplayPanel) m_DisplayPanel->Show(true, true, false);
    // Assigned rather than added, so it replaces any earlier handler. Both handlers bound here
    // point at this object and are taken off in WhenDestroyed.
    m_MiniCardPanel->PanelAnimationComplete = {this, &MiniCardController::OnAnimationComplete};
    if (m_PortraitButton) m_PortraitButton->ButtonFiredResponse.Add(this, &MiniCardController::OnPortraitTapped);
}

void MiniCardController::OnPortraitTapped() {
    // A hidden card means DisplayReminder takes its opening branch, with the sound; its refresh
    // branch is for other callers.
    if (IsHidden())
        DisplayReminder();
    else
        HideCard();
}

void MiniCardController::WhenDestroyed() {
    m_OrdersService = nullptr;
    m_Sequence.Stop();
    if (m_MiniCardPanel) m_MiniCardPanel->PanelAnimationComplete = {};
    if (m_PortraitButton) m_PortraitButton->ButtonFiredResponse.Remove(this, &MiniCardController::OnPortraitTapped);
}

void MiniCardController::DisplayReminder() {
    if (IsHidden()) {
        AudioManager::Instance()->PlaySFX(ORDER_CARD_APPEAR_SFX);
        DisplayCard();
        return;
    }
    // An open card keeps the requests fetched when it opened; only the step's type, the icons and
    // the marks are renewed.
    UpdateRequirements();
    UpdateCheckmarks();
}

void MiniCardController::DisplayCard() {
    const std::shared_ptr<RecipeStep> step = CurrentStep();
    if (!step) return;
    // Without an order the list is empty, which makes both updates below leave the slots alone.
    m_Requests = m_Order ? m_Order->FindRequests("") : IBakingOrder::Requests{};
    m_StepType = step->GetSpecialOrderType();
    UpdateRequirements();
    UpdateCheckmarks();
    m_MiniCardPanel->Show(true, true, false);
}

void MiniCardController::HideCard() {
    if (!m_MiniCardPanel || m_MiniCardPanel->IsHidden()) return;
    AudioManager::Instance()->PlaySFX(ORDER_CARD_DISAPPEAR_SFX);
    m_MiniCardPanel->Hide(true, true, false);
}

void MiniCardController::UpdateRequirements() {
    if (m_Requests.empty()) return;
    // Read again because the step may have changed since the card opened; with no current step the
    // last type stays.
    if (const std::shared_ptr<RecipeStep> step = CurrentStep()) m_StepType = step->GetSpecialOrderType();
    for (size_t index = 0; index < m_Requirements.size(); ++index) {
        const Ref<MiniCardItem>& slot = m_Requirements[index];
        // With two requests and three slots, the slot at index 2 is switched off. Requests beyond
        // the last slot are not shown.
        if (index >= m_Requests.size()) {
            slot->GetObject().SetActive(false);
            continue;
        }
        const auto& request = m_Requests[index];
        const Ref<KeltoSprite> icon = slot->GetItem();
        DoughvaleConstants::SetupRewardSprite(*icon, request->GetRequestType(), request->GetRequestValue(), "");
        if (const Ref<MeshRenderer> renderer = icon->GetMeshRenderer()) {
            // The icon's own size, at its local scale: the world size without its parents' scale.
            const Ref<SceneObject> parent = icon->GetObject().GetParent();
            // The absolute value keeps a mirrored parent from giving a negative size, and the tiny
            // minimum below avoids dividing by a zero scale.
            const Vector3 parents = parent ? glm::abs(parent->GetWorldScale()) : Vector3(1);
            const Vector3 size = renderer->GetBounds().Size / glm::max(parents, Vector3(1e-6f));
            const float height = size.y;
            const float width = size.x;
            // Icons are only shrunk, by the tighter ratio so the proportions hold: at local scale
            // 1, 200 by 100 gives min(0.5, 1) = 0.5, so 100 by 50. The zero checks protect the
            // divisions.
            if ((height > TARGET_ICON_HEIGHT || width > TARGET_ICON_WIDTH) && width > 0 && height > 0)
                icon->GetObject().SetLocalScale(
                    Vector3(std::min(TARGET_ICON_WIDTH / width, TARGET_ICON_HEIGHT / height)));
        }
        // An earlier, shorter list may have switched this slot off.
        slot->GetObject().SetActive(true);
    }
}

void MiniCardController::UpdateCheckmarks() { PulseMatchingSlots(0, true); }

void MiniCardController::OnAnimationComplete(bool isHidden) {
    // Once the card is down, the matching slots pulse again after a pause; passing false leaves
    // the marks alone, so the sparks do not replay.
    if (!isHidden && !m_Requests.empty()) PulseMatchingSlots(DELAY_TIME, false);
}

void MiniCardController::PulseMatchingSlots(float delay, bool updateCheckmarks) {
    // All pulses share one sequence, so a new call cuts off the one still running.
    m_Sequence.Stop();
    m_Sequence = Tween::Series(this);
    const std::string stepCategory = DoughvaleUtilities::GetRecipeRequirementType(m_StepType);
    for (size_t index = 0; index < m_Requirements.size() && index < m_Requests.size(); ++index) {
        const auto& request = m_Requests[index];
        // Both types go through the same mapping, so different types in one category match. Slots
        // of other categories keep their mark and do not pulse.
        if (DoughvaleUtilities::GetRecipeRequirementType(request->GetRequestType()) != stepCategory) continue;
        const Ref<MiniCardItem>& slot = m_Requirements[index];
        if (updateCheckmarks) slot->SetCheckmark(request->IsCompleted());
        // Every matching slot gets the same times, so they pulse together. With a delay of 1
        // second, a slot grows to 1.25 from 1.0 to 1.35 seconds and is back at 1 by 1.7.
        m_Sequence =
            m_Sequence
                .AddAt(delay, Tween::Scale(&slot->GetObject(), Vector3(MAX_SCALE), BOUNCE_TIME).Ease(eEase::IN_SINE))
                .AddAt(delay + BOUNCE_TIME,
                       Tween::Scale(&slot->GetObject(), Vector3(1), BOUNCE_TIME).Ease(eEase::OUT_SINE));
    }
}

void MiniCardOrderHint::DisplayHint(const std::shared_ptr<IBakingOrder>& /*specialOrder*/,
                                    const IBakingOrder::Requests& /*requests*/,
                                    RecipeManager::eBakingOrderHintLocation /*location*/,
                                    HiddenCallback /*onHiddenDelegate*/) {
    // The controller is looked up until it is found once; a call made before the panel's container
    // exists leaves it null, and the next call tries again.
    if (m_PausePanelController) return;
    const Ref<SceneObject> panel = BakingPausePanelController::Instance()->GetPausePanelContainer();
    if (panel) m_PausePanelController = panel->GetComponentInChildren<DoughvalePausePanelController>();
}

// Destroys the whole scene object, along with any other components on it.
void MiniCardOrderHint::DestroyHint() { GetObject().Destroy(); }

}
