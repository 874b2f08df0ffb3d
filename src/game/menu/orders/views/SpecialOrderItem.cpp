/*
 * Fills an order card and its row of request cells, and makes a cell's icon pulse. UpdateItem
 * keeps the order, sets the name text, portrait and star, then works out the column width and
 * hands the containers in turn to HandleUnusedContainer, which here hides them. The card's
 * UpdateRequest fills a cell, while CenterRequest shows and places one, counting the columns used
 * in m_ShowCount. Inside a cell, ResizeToFit records the resting scale that the pulse swings
 * around and that StopPulsing restores.
 */
#include "game/menu/orders/views/SpecialOrderItem.h"

#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/ui/components/text/BoundedText.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/orders/SpecialOrder.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

#include <cmath>
#include <numbers>

namespace Kelto::Baking {

using Doughvale::DoughvaleConstants;

REGISTER_TYPE(SpecialOrderRequestItem, Component);
REGISTER_TYPE(DoughvaleOrderRequestItem, SpecialOrderRequestItem);
REGISTER_TYPE(SpecialOrderItem, UI::Scrollers::ScrollDataItem);
REGISTER_TYPE(SpecialOrderPlayButton, UIButton);
REGISTER_TYPE(DoughvaleOrderRequestStar, Component);
REGISTER_TYPE(SharingTextArea, TextArea);

namespace {

/// The union of the drawings under an object, hidden ones too, each measured on its own.
std::optional<Bounds> MeasureDrawings(SceneObject& object) {
    // Starts from the first drawing rather than an empty box, which would pull the origin into the
    // union. Drawings from x 1 to 3 and from 2 to 5 give 1 to 5; no drawings give no bounds.
    std::optional<Bounds> total;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        const Bounds bounds = renderer->GetBounds();
        if (!total) {
            total = bounds;
            continue;
        }
        total =
            Bounds::FromMinMax(glm::min(total->GetMin(), bounds.GetMin()), glm::max(total->GetMax(), bounds.GetMax()));
    }
    return total;
}

}

// Request cells

void SpecialOrderRequestItem::Describe(Fields<SpecialOrderRequestItem>& fields) {
    fields.Optional("completionStar", &SpecialOrderRequestItem::m_CompletionStar);
    fields.Optional("requestIcon", &SpecialOrderRequestItem::m_RequestIcon);
}

void SpecialOrderRequestItem::UpdateRequest(const std::string& type, const std::string& value,
                                            const std::string& iconPath, bool isAccomplished, Vector2 cellSize,
                                            bool resize) {
    RequestType = type;
    RequestValue = value;
    // The callback runs only on a change, and before the stored state is replaced, so
    // m_PreviousAccomplishedStatus still holds the old value during the call.
    if (isAccomplished != m_PreviousAccomplishedStatus) {
        OnAccomplishedStatusChanged(isAccomplished);
        m_PreviousAccomplishedStatus = isAccomplished;
    }
    // Must come before the icon test: while the cell is off, its icon is not active in the
    // hierarchy and would get no artwork.
    GetObject().SetActive(true);
    ActivateCompletion(isAccomplished);
    if (!type.empty() && !value.empty() && m_RequestIcon && m_RequestIcon->IsActiveInHierarchy())
        SetSprite(type, value, iconPath, resize, cellSize);
}

// Unlike the longer form, this one neither reports a status change nor resizes the icon, and
// m_PreviousAccomplishedStatus stays as it was.
void SpecialOrderRequestItem::UpdateRequest(const SpecialOrderRequest& request) {
    RequestType = request.GetRequestType();
    RequestValue = request.GetRequestValue();
    GetObject().SetActive(true);
    if (m_CompletionStar) m_CompletionStar->GetObject().SetActive(request.IsCompleted());
    if (!m_RequestIcon || !m_RequestIcon->IsActiveInHierarchy()) return;
    const Ref<KeltoSprite> sprite = m_RequestIcon->GetComponent<KeltoSprite>();
    if (!sprite) return;
    if (const auto atlas = Resources::Load<KeltoSpriteAtlasData>(SPRITE_DATA_PATH_PREFIX + request.GetIconPath()))
        sprite->SwitchCollectionAndSprite(atlas.Get(), request.GetRequestValue());
}

void SpecialOrderRequestItem::ActivateCompletion(bool isAccomplished) {
    if (m_CompletionStar) m_CompletionStar->GetObject().SetActive(isAccomplished);
}

void SpecialOrderRequestItem::SetSprite(const std::string& /*type*/, const std::string& value,
                                        const std::string& iconPath, bool resize, Vector2 cellSize) {
    const Ref<KeltoSprite> sprite = m_RequestIcon ? m_RequestIcon->GetComponent<KeltoSprite>() : nullptr;
    if (!sprite) return;
    if (const auto atlas = Resources::Load<KeltoSpriteAtlasData>(SPRITE_DATA_PATH_PREFIX + iconPath))
        sprite->SwitchCollectionAndSprite(atlas.Get(), value);
    if (resize) ResizeToFit(*m_RequestIcon, cellSize);
}

void SpecialOrderRequestItem::ResizeToFit(SceneObject& object, Vector2 cellSize) {
    // The measured bounds follow the object's scale, so it goes back to 1 first; otherwise a
    // second fit would start from the result of the first.
    object.SetLocalScale(Vector3(1));
    const std::optional<Bounds> drawings = MeasureDrawings(object);
    const Vector3 size = drawings ? drawings->Size : Vector3(0);
    float scale = 1;
    // Shrinks but does not enlarge, with one factor for both axes to keep the proportions. A 4 by
    // 3 drawing in a 2 by 1 cell gets 0.5 from the width, then 1/3 from the height.
    if (size.x > cellSize.x) scale = std::min(cellSize.x / size.x, 1.0f);
    if (size.y > cellSize.y) scale = std::min(scale, cellSize.y / size.y);
    const Vector3 local = object.GetLocalScale();
    object.SetLocalScale(Vector3(scale, scale, local.z));
    m_InitialScale = object.GetLocalScale();
}

void SpecialOrderRequestItem::StartPulsing(int numPulses) {
    // Despite its name, this holds the frame time added up since the start, so clearing it begins
    // the wave at the resting size. With a count of 0 the pulse runs until StopPulsing is called.
    m_CurrentPulseVelocity = 0;
    m_NumPulses = numPulses;
    m_IsPulsing = true;
}

void SpecialOrderRequestItem::StopPulsing() {
    m_IsPulsing = false;
    if (!m_RequestIcon) return;
    const Vector3 scale = m_RequestIcon->GetLocalScale();
    m_RequestIcon->SetLocalScale(Vector3(m_InitialScale.x, m_InitialScale.y, scale.z));
}

void SpecialOrderRequestItem::EachFrame() {
    if (!m_IsPulsing || !m_RequestIcon) return;
    m_CurrentPulseVelocity += Time::Delta();
    const float phase = m_CurrentPulseVelocity * PULSE_SIN_VELOCITY;
    // One pulse is a full sine wave, 2 pi of phase, so a count of 2 ends at 4 pi, about 12.57.
    if (m_NumPulses > 0 && phase >= static_cast<float>(m_NumPulses) * 2 * std::numbers::pi_v<float>) {
        StopPulsing();
        return;
    }
    const float swing = std::sin(phase);
    const Vector3 scale = m_RequestIcon->GetLocalScale();
    // Worked out from the resting scale, not the current one, so the swings do not add up over the
    // frames. At a phase of pi / 2 the scale is PULSE_SCALE above rest, at 3 pi / 2 the same
    // amount below.
    m_RequestIcon->SetLocalScale(
        Vector3(m_InitialScale.x + PULSE_SCALE.x * swing, m_InitialScale.y + PULSE_SCALE.y * swing, scale.z));
}

void DoughvaleOrderRequestItem::UpdateRequest(const SpecialOrderRequest& request) {
    RequestType = request.GetRequestType();
    RequestValue = request.GetRequestValue();
    GetObject().SetActive(true);
    ActivateCompletion(request.IsCompleted());
    if (!m_RequestIcon || !m_RequestIcon->IsActiveInHierarchy()) return;
    if (const Ref<KeltoSprite> sprite = m_RequestIcon->GetComponent<KeltoSprite>())
        DoughvaleConstants::SetupRewardSprite(*sprite, request.GetRequestType(), request.GetRequestValue(),
                                              request.GetIconPath());
}

void DoughvaleOrderRequestItem::ActivateCompletion(bool isAccomplished) {
    // Swaps the picture and leaves the object on, so an unmet request shows the empty checkmark
    // where SpecialOrderRequestItem hides its star.
    if (m_CompletionStar) m_CompletionStar->SwitchSprite(isAccomplished ? CHECKMARK_COMPLETED : CHECKMARK_EMPTY);
}

void DoughvaleOrderRequestItem::SetSprite(const std::string& type, const std::string& value,
                                          const std::string& iconPath, bool resize, Vector2 cellSize) {
    const Ref<KeltoSprite> sprite = m_RequestIcon ? m_RequestIcon->GetComponent<KeltoSprite>() : nullptr;
    if (!sprite) return;
    DoughvaleConstants::SetupRewardSprite(*sprite, type, value, iconPath);
    if (resize) ResizeToFit(*m_RequestIcon, cellSize);
}

// The order card

void SpecialOrderItem::Describe(Fields<SpecialOrderItem>& fields) {
    fields.Optional("friendAsset", &SpecialOrderItem::m_FriendAsset);
    fields.Optional("requestContainers", &SpecialOrderItem::m_RequestContainers);
    fields.Optional("requestSeparators", &SpecialOrderItem::m_RequestSeparators);
    fields.Optional("requestContainerSize", &SpecialOrderItem::m_RequestContainerSize);
    fields.Optional("orderName", &SpecialOrderItem::m_OrderName);
    fields.Optional("decorations", &SpecialOrderItem::m_Decorations);
    fields.Optional("star", &SpecialOrderItem::m_Star);
    fields.Optional("spaceBetweenRequests", &SpecialOrderItem::m_SpaceBetweenRequests);
}

void SpecialOrderItem::UpdateItem(const std::shared_ptr<IBakingOrder>& order, bool updateStar) {
    // Kept even when null, so that ShowCompletionStar then hides the star; the rest of the card
    // keeps its former look.
    m_SpecialOrder = order;
    if (!order) return;
    const std::string orderer = order->GetOrderer();
    if (m_OrderName) {
        const auto localization = CoreServices::Get<ILocalizationService>();
        // The text depends on who orders, not on the order's name: an orderer "Baker" gives the
        // prefix followed by "BAKER". Without a localization service the key itself is shown.
        const std::string key = SPECIAL_ORDER_TEXT_PREFIX + Strings::ToUpper(orderer);
        m_OrderName->UpdateText(localization ? localization->GetText(key, key) : key);
    }
    if (!orderer.empty() && m_FriendAsset) m_FriendAsset->SwitchSprite(orderer);
    // With updateStar false the star stays as it was until ShowCompletionStar is called.
    UpdateCompletionStar(order, updateStar);
    if (m_RequestContainers.empty()) return;

    std::string type;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    if (const std::shared_ptr<RecipeStep> step = manager ? manager->GetCurrentRecipeStep() : nullptr)
        type = step->GetSpecialOrderType();
    const float column = CalculateColumnSize(order, type);
    const float rowHeight = m_RequestContainerSize ? std::abs(m_RequestContainerSize->GetSize().y) : 0.0f;
    // The gap is scaled with the card before it comes off the column: a column of 3, a gap of 0.5
    // and a world scale of 2 leave a cell 2 wide.
    const Vector2 cell(column - m_SpaceBetweenRequests * GetObject().GetWorldScale().x, rowHeight);
    // CenterRequest takes the next free column from this count, so each refill starts at 0;
    // otherwise cells would land to the right of the row.
    m_ShowCount = 0;
    for (int index = 0; index < std::ssize(m_RequestContainers); ++index)
        HandleUnusedContainer(order, index, column, cell);
}

void SpecialOrderItem::ShowCompletionStar() {
    if (m_Star) m_Star->SetActive(m_SpecialOrder && m_SpecialOrder->IsCompleted());
}

void SpecialOrderItem::UpdateCompletionStar(const std::shared_ptr<IBakingOrder>& order, bool updateStar) {
    if (updateStar && m_Star) m_Star->SetActive(order && order->IsCompleted());
}

void SpecialOrderItem::UpdateRequest(int index, const IBakingOrderRequest& request, Vector2 cellSize, bool resize) {
    if (index < 0 || index >= std::ssize(m_RequestContainers)) return;
    m_RequestContainers[index]->UpdateRequest(request.GetRequestType(), request.GetRequestValue(),
                                              request.GetIconPath(), request.IsCompleted(), cellSize, resize);
}

float SpecialOrderItem::CalculateColumnSize(const std::shared_ptr<IBakingOrder>& order, const std::string& type) {
    const float width = m_RequestContainerSize ? m_RequestContainerSize->GetSize().x : 0.0f;
    const int total = DisplayTotal(order, type);
    // With nothing to show the column only places hidden cells; any finite width does.
    return total > 0 ? width / static_cast<float>(total) : width;
}

void SpecialOrderItem::HandleUnusedContainer(const std::shared_ptr<IBakingOrder>& /*order*/, int containerIndex,
                                             float columnSize, Vector2 /*cellSize*/) {
    CenterRequest(containerIndex, columnSize, false);
}

void SpecialOrderItem::CenterRequest(int index, float columnSize, bool active) {
    if (index < 0 || index >= std::ssize(m_RequestContainers)) return;
    SceneObject& container = m_RequestContainers[index]->GetObject();
    container.SetActive(active);
    if (!active) return;
    const float left = m_RequestContainerSize ? m_RequestContainerSize->GetBounds().GetMin().x : 0.0f;
    const Vector3 position = container.GetPosition();
    // The middle of the next free column: with left at -3, columns of 3 and one cell already
    // shown, x is -3 + 3 + 1.5 = 1.5.
    container.SetPosition(
        Vector3(left + columnSize * static_cast<float>(m_ShowCount) + columnSize / 2, position.y, position.z));
    ++m_ShowCount;
    // The first shown cell has no separator. Testing the count first also keeps index - 1 from
    // falling below 0, provided the containers are handled in rising order from a count of 0.
    if (m_ShowCount < 2 || index - 1 >= std::ssize(m_RequestSeparators) || !m_RequestSeparators[index - 1]) return;
    const Ref<SceneObject>& separator = m_RequestSeparators[index - 1];
    const Vector3 at = separator->GetPosition();
    // With the same numbers, container 1 puts its separator at -3 + 3 = 0, the border between the
    // first two columns. This goes by container index, so it lines up when the shown cells run
    // from 0 without a gap.
    separator->SetPosition(Vector3(left + static_cast<float>(index) * columnSize, at.y, at.z));
}

void SpecialOrderItem::StartPulsingRequest(const IBakingOrderRequest& request) {
    // Matches by type and value, not by object, and stops at the first match, which then pulses
    // until StopPulsingRequest. Cells with an empty type or value are passed over.
    for (const Ref<SpecialOrderRequestItem>& container : m_RequestContainers)
        if (!container->RequestType.empty() && !container->RequestValue.empty() &&
            container->RequestType == request.GetRequestType() &&
            container->RequestValue == request.GetRequestValue()) {
            container->StartPulsing(0);
            return;
        }
}

void SpecialOrderItem::StopPulsingRequest() {
    for (const Ref<SpecialOrderRequestItem>& container : m_RequestContainers)
        container->StopPulsing();
}

void SpecialOrderItem::DisplayDecorations(bool display) {
    if (m_Decorations) m_Decorations->SetActive(display);
}

void DoughvaleOrderRequestStar::Describe(Fields<DoughvaleOrderRequestStar>& fields) {
    fields.Optional("full", &DoughvaleOrderRequestStar::m_Full);
}

// Only m_Full is switched; where it is not set, the call does nothing.
void DoughvaleOrderRequestStar::SetState(bool active) {
    if (m_Full) m_Full->SetActive(active);
}

}
