#include "game/steps/finishing/DecoratingStepView.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tween.h"
#include "framework/drawing/stickers/Sticker.h"
#include "framework/drawing/stickers/StickerGameManager.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/props/Shadow.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/stickers/DecoratingStickerOnStageManager.h"
#include "game/props/trays/TabButtonGroup.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/appliances/BakedCupcakes.h"
#include "game/steps/finishing/FinishingDevice.h"
#include "game/steps/layers/LayerStepViews.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_STEP(DecoratingRecipeStep);
REGISTER_TYPE(DecoratingStepView, RecipeStepViewBase);
REGISTER_TYPE(DoughvaleDecoratingStepView, DecoratingStepView);

using Gameplay::Stickers::Sticker;
using Gameplay::Stickers::StickerOnStageEvents;
using Gameplay::Stickers::StickerOnStageManager;
using UI::Scrollers::DroppedItem;
using UI::Scrollers::ItemContainer;
using UI::Scrollers::TransformableController;

namespace {

/// Of pieces standing apart, the one nearest a point: the one it lies on, or else the one it is closest to the edge of.
const Bounds& FindNearestPiece(const std::vector<Bounds>& pieces, Vector2 point) {
    return *std::ranges::min_element(pieces, {}, [&](const Bounds& piece) {
        return glm::length(glm::max(glm::abs(point - Vector2(piece.Center)) - Vector2(piece.GetExtents()), Vector2(0)));
    });
}

/// How far a span from `low` to `high` moves to lie within the one from `from` to `to`, or across its middle where it
/// is the wider.
float ShiftInto(float low, float high, float from, float to) {
    if (high - low > to - from) return (from + to - low - high) * 0.5f;
    if (low < from) return from - low;
    return high > to ? to - high : 0.0f;
}

}

void DecoratingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, DECORATIVE_TYPE_TAG, m_DecorativeType);
    RecipeXml::Read(element, BOUNDING_OBJECT_TAG, m_BoundingObject);
    RecipeXml::Read(element, DEFAULT_ANCHOR_TAG, m_DefaultAnchor);
    RecipeXml::Read(element, MIN_REQUIRED_TAG, m_MinRequiredDecorations);
    RecipeXml::Read(element, STICKER_START_SCALE, m_StickerStartScale);
    RecipeXml::Read(element, STICKER_DRAG_SCALE, m_DragScale);
    RecipeXml::Read(element, STICKER_MAX_SCALE, m_StickerMaxScale);
}

void DecoratingStepView::Describe(Fields<DecoratingStepView>& fields) {
    fields.Optional("sceneSetups", &DecoratingStepView::m_SceneSetups);
}

Ref<DecoratingSceneSetup> DecoratingStepView::CustomSceneSetup() const {
    return GetSceneSetup().As<DecoratingSceneSetup>();
}

Ref<StickerOnStageManager> DecoratingStepView::GetStage() const {
    const Ref<DecoratingSceneSetup> setup = CustomSceneSetup();
    return setup ? setup->GetOnStageManager() : nullptr;
}

Ref<SceneObject> DecoratingStepView::GetDefaultAnchor() const {
    if (!m_RecipeStep || GetStep()->DefaultAnchor().empty()) return nullptr;
    return SceneObject::Find(GetStep()->DefaultAnchor());
}

Ref<PolygonCollider2D> DecoratingStepView::GetBoundsCollider() const {
    if (!m_RecipeStep) return nullptr;
    const Ref<SceneObject> bounding = SceneObject::Find(GetStep()->BoundingObject());
    return bounding ? bounding->GetComponentInChildren<PolygonCollider2D>() : nullptr;
}

// Loading

void DecoratingStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    if (!m_RecipeStep) return;
    m_DecoratingTarget = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
    if (const Ref<DecoratingSceneSetup> setup = CustomSceneSetup()) {
        if (m_DecoratingTarget && setup->GetDessertAnchor())
            RegisterRecipeItem(m_DecoratingTarget, setup->GetDessertAnchor()->GetPosition(),
                               setup->GetDessertAnchor()->GetLocalScale(), true, true);
        if (setup->GetDefaultStickerPosition() && !StickerOnStageManager::IsInstanceNull())
            StickerOnStageManager::Instance()->StickerOnStageFromTapPosition = setup->GetDefaultStickerPosition();
        if (const Ref<StickerOnStageManager> stage = setup->GetOnStageManager()) stage->RegisterObserver(this);
    }
    m_RecipeStep->SetCurrentPromptKey(ADDING);
    SetMaxSticker();
}

void DecoratingStepView::LoadSceneSetups() {
    RecipeStepView::LoadSceneSetups();
    if (const Ref<DecoratingSceneSetup> setup = CustomSceneSetup())
        setup->InitScale();
    else if (m_RecipeStep)
        Log::Error("The decorating step {} has no decorating set-up", m_RecipeStep->GetStepNickName());
}

void DecoratingStepView::LoadTray() {
    RecipeStepView::LoadTray();
    if (!m_TrayController) return;
    m_TrayController->SetTrayListener(this);
    PlaceButtons();
}

void DecoratingStepView::PlaceButtons() {
    if (!m_TrayController || !m_TrayController->GetTabButtons()) return;
    SceneObject& group = m_TrayController->GetTabButtons()->GetObject();
    if (const Ref<DecoratingSceneSetup> setup = CustomSceneSetup(); setup && setup->GetButtonAnchor())
        group.SetParent(setup->GetButtonAnchor());
    group.SetLocalPosition(Vector3(0));
}

void DecoratingStepView::SetMaxSticker() {
    if (const Ref<StickerOnStageManager> stage = GetStage())
        stage->MaxNbSticker = IsLowEndDevice() ? MAX_DECORATIVE_ITEM_LOW_END : MAX_DECORATIVE_ITEM;
}

// Playing

void DecoratingStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    m_DefaultAnchor = GetDefaultAnchor();
    UpdateNextButtonVisibility();
    if (m_TrayController) m_TrayController->OpenTray();
    m_DessertStickerContainer = m_DecoratingTarget ? m_DecoratingTarget->GetDecorativeAnchor() : nullptr;
    if (const Ref<StickerOnStageManager> stage = GetStage()) {
        TransferStickers(m_DessertStickerContainer, &stage->GetObject(), true);
        UnsubscribeStage();
        stage->OnStickerRemoved.Add(this, &DecoratingStepView::OnStickerRemoved);
        stage->OnStickerAdded.Add(this, &DecoratingStepView::OnStickerAdded);
        m_SubscribedStage = stage;
    }
    if (const Ref<DecoratingStickerOnStageManager> decorating =
            StickerOnStageManager::Instance().As<DecoratingStickerOnStageManager>();
        decorating && m_RecipeStep) {
        decorating->SetStickerStartScale(GetStep()->StickerStartScale());
        decorating->SetStickerMaxScale(GetStep()->StickerMaxScale());
    }
    if (m_TrayController)
        if (const auto touch =
                m_TrayController->GetObject().GetComponentInChildren<UI::Scrollers::ScrollTouchController>())
            if (const Ref<BoxCollider> area = touch->GetObject().GetComponent<BoxCollider>())
                if (const Ref<Gameplay::Stickers::StickerGameManager> game =
                        Gameplay::Stickers::StickerGameManager::Instance();
                    game && std::ranges::find(game->DeletionAreaColliders, Ref<Collider>(area)) ==
                                game->DeletionAreaColliders.end())
                    game->DeletionAreaColliders.push_back(area);
    ResumePrompt();
}

void DecoratingStepView::UpdateNextButtonVisibility(int leaving) {
    const Ref<StickerOnStageManager> stage = GetStage();
    if (!stage || !m_RecipeStep) return;
    if (static_cast<int>(stage->GetStickersOnStage().size()) - leaving < GetStep()->MinRequiredDecorations())
        HideNextButton();
    else
        ShowNextButton();
}

void DecoratingStepView::TransferStickers(Ref<SceneObject> source, Ref<SceneObject> destination, bool enableDragging) {
    if (!source || !destination || !m_RecipeStep) return;
    const int ownLayer = Layers::Find(GetStep()->DecorativeType());
    const int eatable = Layers::Find(EATABLE_LAYER);
    for (const Ref<DroppedItem>& item : source->GetComponentsInChildren<DroppedItem>()) {
        SceneObject& object = item->GetObject();
        if (object.GetChildCount() == 0) continue;
        const int layer = object.GetChild(0)->GetLayer();
        if (layer == Layers::NONE || (layer != ownLayer && layer != eatable)) continue;
        object.SetParent(destination);
        if (const auto gesture = object.GetComponentInChildren<TransformableController>(eSearch::INCLUDE_INACTIVE)) {
            gesture->ClearTouches();
            gesture->IsEnabled = enableDragging;
        }
    }
}

bool DecoratingStepView::StageTakesAnother() {
    const Ref<StickerOnStageManager> stage = GetStage();
    return stage && stage->CanAddStickers(DEFAULT_SHEET);
}

void DecoratingStepView::ResumeDecoratePrompt() {
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(DECORATE);
    ResumePrompt();
}

void DecoratingStepView::OnItemTouchTap(Ref<ItemContainer> container) {
    if (!container) return;
    if (StageTakesAnother()) {
        const Ref<StickerOnStageManager> stage = GetStage();
        if (m_DefaultAnchor) stage->StickerOnStageFromTapPosition = m_DefaultAnchor;
        stage->AddStickerFromTap(container->ItemID, DEFAULT_SHEET);
    }
    OnDecoratingItemAdded(container);
    ResumeDecoratePrompt();
}

void DecoratingStepView::OnItemTouchDrag(Ref<ItemContainer> container) {
    const Ref<StickerOnStageManager> stage = GetStage();
    if (!stage || !container || !m_RecipeStep) return;
    {
        SceneObject* dragged = &container->GetObject();
        const float drag = GetStep()->StickerDragScale();
        const float start = GetStep()->StickerStartScale();
        if (drag != -1)
            dragged->SetWorldScale(Vector3(drag));
        else if (start != -1)
            dragged->SetWorldScale(Vector3(start));
        else
            dragged->SetWorldScale(
                {stage->GetStickerCanvasScale().x, stage->GetStickerCanvasScale().y, dragged->GetWorldScale().z});
    }
    PausePrompt();
}

void DecoratingStepView::OnItemTouchDrop(Ref<ItemContainer> container) {
    if (!container) return;
    if (m_StepState == eStepState::STEP_CLOSING) {
        container->GetObject().Destroy();
        return;
    }
    if (StageTakesAnother()) GetStage()->AddStickerDragged(container, DEFAULT_SHEET);
    ResumeDecoratePrompt();
    OnDecoratingItemAdded(container);
}

void DecoratingStepView::OnDecoratingItemAdded(Ref<ItemContainer> /*container*/) {
    // A sticker refused by the limit is no decoration: only the stage's own report of a placed one counts it.
    UpdateNextButtonVisibility();
}

void DecoratingStepView::AddItem(const std::string& item, float quantity) {
    RecipeStepView::AddItem(item, quantity);
    RecipeManager::Instance()->GetBakeStepEvent().StepChoice = TELEMETRY_STEP_CHOICE;
}

void DecoratingStepView::OnStickerAdded(const std::string& itemID) {
    RecipeManager::Instance()->GetBakeStepEvent().NumDecorationsAdded++;
    m_Decorations.push_back(itemID);
    AddItem(itemID, 1);
    UpdateNextButtonVisibility();
}

void DecoratingStepView::OnStickerRemoved(const std::string& itemID) {
    RecipeManager::Instance()->GetBakeStepEvent().NumDecorationsRemoved++;
    if (const auto found = std::ranges::find(m_Decorations, itemID); found != m_Decorations.end())
        m_Decorations.erase(found);
    // The stage tells of a removal before it lets the sticker go.
    UpdateNextButtonVisibility(1);
    RemoveItem(itemID, 1);
}

void DecoratingStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    const Ref<StickerOnStageManager> stage = GetStage();
    if (!stage || !args.has_value() || subject != Ref<ISubject>(stage.Get())) return;
    if (const auto* event = std::any_cast<StickerOnStageEvents>(&args);
        event && *event == StickerOnStageEvents::StickerLimitHit)
        SendEvent(EVENT_MAX_ITEMS_HIT);
    else if (const auto* id = std::any_cast<std::string>(&args))
        SendEvent(EVENT_STICKER_ADDED, *id);
}

// Leaving

void DecoratingStepView::OnStepChanged() {
    RecipeStepView::OnStepChanged();
    if (const Ref<StickerOnStageManager> stage = GetStage())
        TransferStickers(&stage->GetObject(), m_DessertStickerContainer, false);
}

void DecoratingStepView::OnStepFinish() {
    if (m_TrayController) m_TrayController->CloseTray();
    if (m_RecipeStep && m_RecipeStep->GetTakeRecipePhoto()) {
        // The photo is of the dessert: the tray and the button are put away at once rather than slid out, and so is
        // the spoon that poured the sauce and was left standing in the glass.
        HideNextButton();
        if (m_TrayController) {
            m_TrayController->GetObject().SetActive(false);
            if (m_TrayController->GetTabButtons()) m_TrayController->GetTabButtons()->GetObject().SetActive(false);
        }
        if (m_DecoratingTarget)
            for (const Ref<CoulisSpoon>& spoon : m_DecoratingTarget->GetObject().GetComponentsInChildren<CoulisSpoon>())
                spoon->GetObject().SetActive(false);
    }
    if (!BakingVOController::IsInstanceNull()) BakingVOController::Instance()->StopVO();
    BakeStepTelemetryEvent& event = RecipeManager::Instance()->GetBakeStepEvent();
    std::vector<std::string> once;
    for (const std::string& id : m_Decorations)
        if (std::ranges::find(once, id) == once.end()) once.push_back(id);
    for (const std::string& id : once)
        event.AddDecorationType(id);
    RecipeStepView::OnStepFinish();
}

void DecoratingStepView::Reset() {
    RecipeStepView::Reset();
    if (!m_RecipeStep || RecipeManager::IsInstanceNull()) return;
    if (!m_DecoratingTarget)
        m_DecoratingTarget = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
    if (!m_DecoratingTarget) return;
    m_DessertStickerContainer = m_DecoratingTarget->GetDecorativeAnchor();
    if (!m_DessertStickerContainer) return;
    const int ownLayer = Layers::Find(GetStep()->DecorativeType());
    for (const Ref<DroppedItem>& item : m_DessertStickerContainer->GetComponentsInChildren<DroppedItem>()) {
        SceneObject& object = item->GetObject();
        if (object.GetChildCount() > 0 && object.GetChild(0)->GetLayer() == ownLayer && ownLayer != Layers::NONE)
            object.DestroyNow();
    }
}

void DecoratingStepView::UnsubscribeStage() {
    if (!m_SubscribedStage) return;
    m_SubscribedStage->OnStickerRemoved.Remove(this, &DecoratingStepView::OnStickerRemoved);
    m_SubscribedStage->OnStickerAdded.Remove(this, &DecoratingStepView::OnStickerAdded);
    m_SubscribedStage = nullptr;
}

void DecoratingStepView::WhenDestroyed() {
    UnsubscribeStage();
    if (const Ref<StickerOnStageManager> stage = GetStage()) stage->UnregisterObserver(this);
    RecipeStepView::WhenDestroyed();
    m_DecoratingTarget = nullptr;
    m_DessertStickerContainer = nullptr;
    m_DefaultAnchor = nullptr;
}

// The game's screen

void DoughvaleDecoratingStepView::Describe(Fields<DoughvaleDecoratingStepView>& fields) {
    fields.Optional("startedTabIndex", &DoughvaleDecoratingStepView::m_StartedTabIndex);
    fields.Optional("touchBlocker", &DoughvaleDecoratingStepView::m_TouchBlocker);
    fields.Optional("showNextButton", &DoughvaleDecoratingStepView::m_ShowNextButton);
}

Ref<DecoratingSceneSetup> DoughvaleDecoratingStepView::CustomSceneSetup() const {
    return GetSceneSetup().As<DoughvaleDecoratingSceneSetup>();
}

void DoughvaleDecoratingStepView::ShowNextButton() {
    if (m_ShowNextButton) DecoratingStepView::ShowNextButton();
}

void DoughvaleDecoratingStepView::AddItem(const std::string& item, float quantity) {
    m_ShowNextButton = true;
    DecoratingStepView::AddItem(item, quantity);
}

std::optional<Bounds> DoughvaleDecoratingStepView::DessertBounds() const {
    if (!m_DecoratingTarget) return std::nullopt;
    // The stickers already on it would stretch the dessert with every treat.
    // The part that takes the treats is the one to land on: an apple's stick and its plate stand above and below it,
    // a glass's straw leans out high above its rim, and a shadow lies wider than a glass on the counter.
    const auto notSticker = [](const Renderer& renderer) {
        return !renderer.GetObject().GetComponentInParent<DroppedItem>() &&
               !renderer.GetObject().GetComponentInParent<StrawAnchor>() &&
               !renderer.GetObject().GetComponentInParent<Shadow>();
    };
    const Ref<SceneObject> anchor = m_DecoratingTarget->GetDecorativeAnchor();
    std::optional<Bounds> dessert = anchor ? BakingUtils::GetRenderedBounds(*anchor, notSticker) : std::nullopt;
    if (!dessert) dessert = BakingUtils::GetRenderedBounds(m_DecoratingTarget->GetObject(), notSticker);
    return dessert;
}

bool DoughvaleDecoratingStepView::IsOnDessert(Vector3 point) const {
    const std::optional<Bounds> dessert = DessertBounds();
    if (!dessert) return true;
    return point.x >= dessert->GetMin().x && point.x <= dessert->GetMax().x && point.y >= dessert->GetMin().y &&
           point.y <= dessert->GetMax().y;
}

void DoughvaleDecoratingStepView::KeepOnDessert(SceneObject& spot, float topShare) const {
    // The spot is chosen around the middle of a wide cake; a glass or an apple is much narrower, and a treat landing
    // beside it would hang in the air. A spot off the dessert's middle is drawn again over the upper half of that
    // middle, where treats go on a dessert: held at its edge, the treats would all come down along the side nearest
    // the spot and pile up on its corners, low on the cake pops' balls. Where only the dessert's top takes treats,
    // a spot below it is drawn again there.
    const std::optional<Bounds> dessert = DessertBounds();
    if (!dessert) return;
    const Vector3 inset = dessert->GetExtents() * (1 - TAP_SPREAD);
    Vector3 low = dessert->GetMin() + inset;
    const Vector3 high = dessert->GetMax() - inset;
    float from = dessert->Center.y;
    if (topShare > 0) {
        from = std::min(high.y, dessert->GetMax().y - dessert->Size.y * topShare);
        low.y = std::max(low.y, from);
    }
    const Vector3 position = spot.GetPosition();
    const auto within = [](float value, float from, float to) { return value >= from && value <= to; };
    if (within(position.x, low.x, high.x) && within(position.y, low.y, high.y)) return;
    spot.SetPosition({Random::Range(low.x, high.x), Random::Range(std::min(from, high.y), high.y), position.z});
}

void DoughvaleDecoratingStepView::PlaceApart(SceneObject& spot, DoughvaleDecoratingSceneSetup& setup,
                                             const SceneObject* treat) const {
    // How many spots are drawn for one treat around the scene's own place and then over the rest of the dessert's
    // middle, how far into a part's middle a treat may not land (the hole of a ring), and how much of a treat's box
    // it covers: its corners are empty.
    constexpr int TRIES = 24;
    constexpr int WIDER_TRIES = 48;
    constexpr float HOLE_SHARE = 0.3f;
    constexpr float COVERED_SHARE = 0.8f;
    constexpr float ROUND_SHARE = 0.85f;
    struct Placed {
        Vector2 At;
        Vector2 Half;
    };
    std::vector<Placed> placed;
    Vector2 half(0);
    if (const Ref<StickerOnStageManager> stage = GetStage())
        for (const Ref<Sticker>& sticker : stage->GetStickersOnStage()) {
            if (!sticker || !sticker->GetObject().IsActiveInHierarchy() || &sticker->GetObject() == treat) continue;
            const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(sticker->GetObject());
            const Vector2 covered = drawn ? Vector2(drawn->GetExtents()) * COVERED_SHARE : Vector2(0);
            placed.push_back({Vector2(sticker->GetObject().GetPosition()), covered});
            // The new treat is taken to be as large as the largest already there, unless it is known.
            if (!treat) half = glm::max(half, covered);
        }
    // A figure stood on the dessert before, as the princess cake's, is no treat of this step but stays where it
    // stands: a treat keeps clear of it as of the others, where a tapped one could cover the figure whole.
    for (const Bounds& figure : FindStandingFigures())
        placed.push_back({Vector2(figure.Center), Vector2(figure.GetExtents()) * COVERED_SHARE});
    // A known treat: how far its foot, the bottom of its picture, lies below its place, as a candle's on its stick.
    float footBelow = 0;
    if (const std::optional<Bounds> drawn = treat ? BakingUtils::GetRenderedBounds(*treat) : std::nullopt) {
        half = Vector2(drawn->GetExtents()) * COVERED_SHARE;
        footBelow = treat->GetPosition().y - drawn->GetMin().y;
    }
    const auto [parts, apart] = FindEatenParts();
    const auto onPart = [&](Vector2 point) {
        return parts.empty() || std::ranges::any_of(parts, [&](const Bounds& part) {
                   const Vector2 from =
                       glm::abs(point - Vector2(part.Center)) / glm::max(Vector2(part.GetExtents()), Vector2(1e-3f));
                   return from.x <= 1 && from.y <= 1 && std::max(from.x, from.y) >= HOLE_SHARE;
               });
    };
    // How far the treat at a point keeps from the nearest one already there, edge to edge: below nought they touch.
    const auto room = [&](Vector2 point) {
        float least = FLT_MAX;
        for (const Placed& other : placed) {
            const Vector2 gap = glm::abs(point - other.At) - (other.Half + half);
            least = std::min(least, std::max(gap.x, gap.y));
        }
        return least;
    };
    // Away from the scene's place a treat lies whole on a part, well within the round of its box: the corners of a
    // picture's box, and much of its rim, are the air around it.
    const auto wholeOnPart = [&](Vector2 point) {
        return std::ranges::any_of(parts, [&](const Bounds& part) {
            const Vector2 within = Vector2(part.GetExtents()) * ROUND_SHARE - half;
            if (within.x <= 0 || within.y <= 0) return false;
            const Vector2 from = (point - Vector2(part.Center)) / within;
            return glm::dot(from, from) <= 1 && onPart(point);
        });
    };
    // On pieces standing apart, a spot at a piece's edge, or over the gap beside it, would leave the treat in the
    // air there: it comes in to lie well inside the nearest piece. A piece with a top stands its treats on that top,
    // where a child puts them, rather than low on its front face. Each spot comes in before its room is measured.
    constexpr float PIECE_EDGE_SHARE = 0.3f;
    const auto comeIn = [&](Vector3 at) {
        if (!apart || parts.empty()) return at;
        const Bounds& piece = FindNearestPiece(parts, Vector2(at));
        const Vector3 inner = piece.GetExtents() * (1 - PIECE_EDGE_SHARE);
        if (!setup.HasPiecesWithTops()) {
            at.x = std::clamp(at.x, piece.Center.x - inner.x, piece.Center.x + inner.x);
            at.y = std::clamp(at.y, piece.Center.y - inner.y, piece.Center.y + inner.y);
            return at;
        }
        // Within the piece's sides, with its foot on the top, however tall it is.
        const float lowest =
            std::max(piece.GetExtents().y * PIECE_TOP_SHARE, piece.GetExtents().y * PIECE_FOOT_SHARE + footBelow);
        const float side = std::min(inner.x, piece.GetExtents().x - half.x / COVERED_SHARE);
        at.x = side > 0 ? std::clamp(at.x, piece.Center.x - side, piece.Center.x + side) : piece.Center.x;
        at.y = piece.Center.y + std::max(lowest, std::min(at.y - piece.Center.y, inner.y));
        return at;
    };
    std::optional<std::tuple<bool, float, Vector3>> best;
    const auto consider = [&](Vector3 drawn, bool isWide) {
        const Vector3 at = comeIn(drawn);
        const bool isOnPart = isWide ? !parts.empty() && wholeOnPart(Vector2(at)) : onPart(Vector2(at));
        const std::tuple<bool, float, Vector3> found{isOnPart, room(Vector2(at)), at};
        if (!best ||
            std::tie(std::get<0>(found), std::get<1>(found)) > std::tie(std::get<0>(*best), std::get<1>(*best)))
            best = found;
    };
    const auto isClear = [&] { return best && std::get<0>(*best) && std::get<1>(*best) >= 0; };
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        if (attempt > 0) setup.GetAnchor();
        KeepOnDessert(spot, setup.GetTreatsTopShare());
        consider(spot.GetPosition(), false);
    }
    // The scene's place is full: the treat goes where there is room on the rest of the dessert's upper half, where
    // treats go on a dessert, whole within its sides and top.
    if (const std::optional<Bounds> dessert = DessertBounds(); dessert && !isClear()) {
        const float top = setup.GetTreatsTopShare();
        const Vector2 low(dessert->GetMin().x + half.x,
                          top > 0 ? std::max(dessert->Center.y, dessert->GetMax().y - dessert->Size.y * top)
                                  : dessert->Center.y);
        const Vector2 high = Vector2(dessert->GetMax()) - half;
        const float depth = spot.GetPosition().z;
        for (int attempt = 0; attempt < WIDER_TRIES && low.x < high.x && low.y < high.y; ++attempt)
            consider({Random::Range(low.x, high.x), Random::Range(low.y, high.y), depth}, true);
    }
    const Vector3 at = std::get<2>(*best);
    spot.SetPosition(at);
}

void DoughvaleDecoratingStepView::OnItemTouchDrop(Ref<ItemContainer> container) {
    // Let go beside a glass, a treat would hang in the air: it goes back to the tray and counts for nothing.
    if (container && m_StepState != eStepState::STEP_CLOSING && !IsOnDessert(container->GetObject().GetPosition())) {
        ResumePrompt();
        return;
    }
    const Ref<StickerOnStageManager> stage = GetStage();
    const std::vector<Ref<Sticker>> before = stage ? stage->GetStickersOnStage() : std::vector<Ref<Sticker>>{};
    DecoratingStepView::OnItemTouchDrop(container);
    if (!stage) return;
    for (const Ref<Sticker>& sticker : stage->GetStickersOnStage())
        if (sticker && std::ranges::find(before, sticker) == before.end()) SlideOntoDessert(sticker->GetObject());
}

std::pair<std::vector<Bounds>, bool> DoughvaleDecoratingStepView::FindEatenParts() const {
    std::vector<Bounds> parts;
    if (!m_DecoratingTarget) return {parts, false};
    // Cupcakes stand apart in their tin, though the one icing over them all is one picture: each is its paper cup up
    // to its top, where a treat lands on its frosting rather than over the gap beside it.
    if (const Ref<BakedCupcakes> cupcakes = m_DecoratingTarget.As<BakedCupcakes>()) {
        for (const Ref<KeltoSprite>& paper : cupcakes->GetPaperCups()) {
            const Ref<Renderer> renderer = paper ? paper->GetObject().GetComponent<Renderer>() : nullptr;
            const Ref<SceneObject> cup = paper ? paper->GetObject().GetParent() : nullptr;
            const Ref<SceneObject> top = cup ? cup->FindDescendant("Top") : nullptr;
            if (!renderer || !top) continue;
            Bounds piece = renderer->GetBounds();
            piece.Encapsulate(top->GetPosition());
            parts.push_back(piece);
        }
        if (!parts.empty()) return {parts, true};
    }
    const int eatable = Layers::Find(EATABLE_LAYER);
    for (const Ref<Renderer>& renderer : m_DecoratingTarget->GetComponentsInChildren<Renderer>())
        if (renderer->IsEnabled() && renderer->GetObject().IsActiveInHierarchy() &&
            renderer->GetObject().GetLayer() == eatable && !renderer->GetObject().GetComponentInParent<DroppedItem>() &&
            std::ranges::find(parts, renderer->GetBounds()) == parts.end())
            parts.push_back(renderer->GetBounds());
    // Pieces standing apart, as crispy squares, each hold the middle of no other part, and no two of them meet; what
    // lies over several of them, as the icing laid over them all, holds the middles of two or more and is none.
    const auto holds = [](const Bounds& outer, const Bounds& inner) {
        const Vector2 from = glm::abs(Vector2(inner.Center) - Vector2(outer.Center));
        return inner != outer && from.x <= outer.GetExtents().x && from.y <= outer.GetExtents().y;
    };
    const auto meet = [](const Bounds& one, const Bounds& other) {
        const Vector2 gap =
            glm::abs(Vector2(one.Center) - Vector2(other.Center)) - Vector2(one.GetExtents() + other.GetExtents());
        return gap.x < 0 && gap.y < 0;
    };
    std::vector<Bounds> pieces;
    for (const Bounds& part : parts)
        if (std::ranges::none_of(parts, [&](const Bounds& other) { return holds(part, other); }))
            pieces.push_back(part);
    bool apart = pieces.size() >= 2;
    for (size_t one = 0; apart && one < pieces.size(); ++one)
        for (size_t other = one + 1; apart && other < pieces.size(); ++other)
            apart = !meet(pieces[one], pieces[other]);
    for (const Bounds& part : parts)
        apart = apart && (std::ranges::find(pieces, part) != pieces.end() ||
                          std::ranges::count_if(pieces, [&](const Bounds& piece) { return holds(part, piece); }) >= 2);
    return apart ? std::pair{pieces, true} : std::pair{parts, false};
}

void DoughvaleDecoratingStepView::SlideOntoDessert(SceneObject& sticker) const {
    // Let go at the dessert's edge, a treat would lie half beside it, in the air: it slides in until it lies whole
    // on the dessert, or across its middle where it is the wider.
    const std::optional<Bounds> dessert = DessertBounds();
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(sticker);
    if (!dessert || !drawn) return;
    // Let go over the gap between pieces standing apart, it would hang over the plate: it slides onto the top of
    // the nearest piece, its middle well up the upper half of the piece's picture, where treats go on a dessert.
    Vector2 onPiece(0);
    const Vector2 point(sticker.GetPosition());
    if (const auto [pieces, apart] = FindEatenParts(); apart && !pieces.empty()) {
        const Bounds& nearest = FindNearestPiece(pieces, point);
        const Vector2 off = glm::abs(point - Vector2(nearest.Center)) - Vector2(nearest.GetExtents());
        if (off.x > 0 || off.y > 0) {
            const Vector2 half(drawn->GetExtents());
            const auto clampInto = [](float value, float low, float high) {
                return low > high ? (low + high) * 0.5f : std::clamp(value, low, high);
            };
            onPiece = Vector2(clampInto(point.x, nearest.GetMin().x + half.x, nearest.GetMax().x - half.x),
                              clampInto(point.y, nearest.Center.y + nearest.GetExtents().y * PIECE_TOP_SHARE,
                                        nearest.GetMax().y - half.y)) -
                      point;
        }
    }
    const Vector2 low = Vector2(drawn->GetMin()) + onPiece, high = Vector2(drawn->GetMax()) + onPiece;
    Vector2 shift = onPiece + Vector2(ShiftInto(low.x, high.x, dessert->GetMin().x, dessert->GetMax().x),
                                      ShiftInto(low.y, high.y, dessert->GetMin().y, dessert->GetMax().y));
    if (const std::optional<Vector2> top = OntoGlassTop(*drawn, shift)) shift = *top;
    if (shift == Vector2(0)) return;
    Tween::Move(&sticker, sticker.GetPosition() + Vector3(shift, 0), SLIDE_ON_TIME).Ease(eEase::OUT_QUAD);
}

std::optional<Vector2> DoughvaleDecoratingStepView::OntoGlassTop(const Bounds& drawn, Vector2 shift) const {
    // A glass narrows towards its foot, and the box round its picture is as wide as its rim and the cream on it: a
    // treat slid into that box at the glass's side still hangs half beside the glass. Let go there, it goes up onto
    // the glass's top instead, its middle on the rim, in front of the cream, whole within the rim's width.
    const Ref<GlassBowl> glass = m_DecoratingTarget ? m_DecoratingTarget->GetComponent<GlassBowl>() : nullptr;
    const Ref<DynamicMixture> content = glass ? glass->GetComponentInChildren<DynamicMixture>() : nullptr;
    const std::optional<Bounds> dessert = DessertBounds();
    if (!content || content->GetCurrentReferenceLines().empty() || !dessert) return std::nullopt;
    const std::vector<Line> wall = content->GetCurrentReferenceLines();
    float rim = -FLT_MAX, rimX = 0;
    for (const Line& line : wall)
        for (const Vector2& end : {line.P1, line.P2})
            if (end.y > rim) std::tie(rim, rimX) = std::pair(end.y, end.x);
    const float middle = dessert->Center.x;
    const Vector2 half(drawn.GetExtents());
    const Vector2 at = Vector2(drawn.Center) + shift;
    // How far the glass reaches to each side of its middle at a height: the wall there, mirrored on the other side.
    const auto reach = [&](float y) {
        const auto segment = std::ranges::min_element(wall, {}, [&](const Line& line) {
            return std::max({std::min(line.P1.y, line.P2.y) - y, y - std::max(line.P1.y, line.P2.y), 0.0f});
        });
        const float clamped =
            std::clamp(y, std::min(segment->P1.y, segment->P2.y), std::max(segment->P1.y, segment->P2.y));
        return std::abs(middle - segment->GetX(clamped));
    };
    const auto beside = [&](float y) { return std::abs(at.x - middle) + half.x > reach(y); };
    if (at.y > rim || (!beside(at.y - half.y) && !beside(at.y))) return std::nullopt;
    const float room = std::max(std::abs(middle - rimX) - half.x, 0.0f);
    const Vector2 onTop(std::clamp(at.x, middle - room, middle + room), rim);
    return shift + onTop - at;
}

void DoughvaleDecoratingStepView::OnStepStarted() {
    DecoratingStepView::OnStepStarted();
    // A treat already placed and moved off the dessert goes back to the tray as well.
    if (const auto stage = GetStage().As<DoughvaleDecoratingStickerOnStageManager>())
        stage->RestsAt = [this](Vector3 point) { return IsOnDessert(point); };
}

void DoughvaleDecoratingStepView::OnStepChanged() {
    if (const auto stage = GetStage().As<DoughvaleDecoratingStickerOnStageManager>()) stage->RestsAt = nullptr;
    DecoratingStepView::OnStepChanged();
}

void DoughvaleDecoratingStepView::WhenDestroyed() {
    if (const auto stage = GetStage().As<DoughvaleDecoratingStickerOnStageManager>()) stage->RestsAt = nullptr;
    DecoratingStepView::WhenDestroyed();
}

void DoughvaleDecoratingStepView::OnItemTouchTap(Ref<ItemContainer> container) {
    if (!container) return;
    if (StageTakesAnother()) {
        const Ref<DoughvaleDecoratingSceneSetup> setup = CustomSceneSetup().As<DoughvaleDecoratingSceneSetup>();
        if (setup && !StickerOnStageManager::IsInstanceNull()) {
            const Ref<SceneObject> spot = setup->GetAnchor();
            if (spot && m_DecoratingTarget) PlaceApart(*spot, *setup);
            StickerOnStageManager::Instance()->StickerOnStageFromTapPosition = spot;
            // The stage that takes the sticker is the set-up's own, which is not the first one found when the
            // dessert uses a later set-up: without the spot it would put the treat at the middle of the screen.
            if (const Ref<StickerOnStageManager> stage = GetStage()) stage->StickerOnStageFromTapPosition = spot;
        }
        const Ref<StickerOnStageManager> stage = GetStage();
        const std::vector<Ref<Sticker>> before = stage->GetStickersOnStage();
        stage->AddStickerFromTap(container->ItemID, DEFAULT_SHEET);
        if (setup && m_DecoratingTarget)
            for (const Ref<Sticker>& sticker : stage->GetStickersOnStage())
                if (sticker && std::ranges::find(before, sticker) == before.end())
                    PlaceKnowingItsSize(sticker->GetObject(), *setup);
    }
    OnDecoratingItemAdded(container);
    ResumeDecoratePrompt();
}

std::vector<Bounds> DoughvaleDecoratingStepView::FindStandingFigures() const {
    std::vector<Bounds> figures;
    if (!m_DecoratingTarget) return figures;
    for (const Ref<RecipeItemAnchor>& anchor :
         m_DecoratingTarget->GetObject().GetComponentsInChildren<RecipeItemAnchor>()) {
        const Ref<SceneObject> figure = anchor->GetAnchorType() == FIGURE_ANCHOR_TYPE ? anchor->GetItem() : nullptr;
        if (!figure || !figure->IsActiveInHierarchy()) continue;
        if (const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(*figure)) figures.push_back(*drawn);
    }
    return figures;
}

void DoughvaleDecoratingStepView::PlaceKnowingItsSize(SceneObject& sticker,
                                                      DoughvaleDecoratingSceneSetup& setup) const {
    const Ref<SceneObject> spot = setup.GetAnchor();
    if (!spot || (!setup.HasPiecesWithTops() && FindStandingFigures().empty())) return;
    PlaceApart(*spot, setup, &sticker);
    const Vector3 at = spot->GetPosition();
    sticker.SetPosition({at.x, at.y, sticker.GetPosition().z});
}

void DoughvaleDecoratingStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    DecoratingStepView::OnStepViewLoaded(parameters);
    if (m_TrayController) m_TrayController->SetTabOption(m_StartedTabIndex);
}

void DoughvaleDecoratingStepView::OnStepFinish() {
    DecoratingStepView::OnStepFinish();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    if (TouchManager::Instance()) TouchManager::Instance()->CancelAllTouches();
}

void DoughvaleDecoratingStepView::OnStickerRemoved(const std::string& itemID) {
    DecoratingStepView::OnStickerRemoved(itemID);
}

}
