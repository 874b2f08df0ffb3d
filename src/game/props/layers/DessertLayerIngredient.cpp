/*
 * Runs the layer choices of a dessert as small state machines and counts their pours against the
 * amount the step asks for. A pour goes round in a loop: the carried item reports a let-go,
 * OnNotify checks that it was over the dessert and announces POURING, OnPour counts it and starts
 * the item's flight, and OnPourDone picks DONE or DRAGGING once the flight ends. The step must
 * come in through OnIngredientSelected first, since IsDone stays false without it. The sauce and
 * butter classes stand apart from that loop and only drive how their own sprites show.
 */
#include "game/props/layers/DessertLayerIngredient.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/layers/DessertLayerItem.h"

namespace Kelto::Baking {

REGISTER_TYPE(DessertLayerIngredient, IngredientObject);
REGISTER_TYPE(BrowniePiecesDessertLayerIngredient, DessertLayerIngredient);
REGISTER_TYPE(IceCreamDessertLayerIngredient, DessertLayerIngredient);
REGISTER_TYPE(CoulisLayer, SubjectObserver);
REGISTER_TYPE(DoughvaleButterLayer, MeltingSpecialIngredient);

using State = DessertLayerIngredient::eLayerIngredientState;

// The plain layer ingredient

void DessertLayerIngredient::Describe(Fields<DessertLayerIngredient>& /*fields*/) {}

void DessertLayerIngredient::WhenCreated() {
    IngredientObject::WhenCreated();
    m_Collider = GetComponent<Collider>();
}

// The state is stored before observers hear of it, so one that reads CurrentLayerState while being
// notified sees the new value.
void DessertLayerIngredient::SetLayerState(eLayerIngredientState state, bool notify) {
    m_CurrentLayerState = state;
    if (notify) NotifyObservers(state);
}

void DessertLayerIngredient::OnIngredientSelected(std::shared_ptr<IDessertLayerStep> step,
                                                  Ref<SceneObject> /*anchor*/) {
    m_Step = std::move(step);
    if (m_Collider) m_Collider->SetEnabled(false);
}

// The plain ingredient only counts here, and OnPourDone is a separate call. The brownie and ice
// cream versions hand OnPourDone to their carried item as the callback that ends the flight.
void DessertLayerIngredient::OnPour(Ref<SceneObject> /*anchor*/) { ++m_CurrentAmount; }

// IsDone is virtual, so a subclass can hold back DONE. Going back to DRAGGING is silent: observers
// are told here only when the layer is finished.
void DessertLayerIngredient::OnPourDone() {
    if (IsDone())
        SetLayerState(State::DONE, true);
    else
        SetLayerState(State::DRAGGING, false);
}

// Without a step there is no amount to reach, so the answer is false. With an amount of 3, the
// third counted pour makes it true.
bool DessertLayerIngredient::IsDone() const { return m_Step && m_CurrentAmount >= m_Step->GetAmount(); }

void DessertLayerIngredient::OnItemHidden() {
    IngredientObject::OnItemHidden();
    if (m_Collider) m_Collider->SetEnabled(false);
}

// A touch while CHOOSING sends two notifications, CHOOSING and then DRAGGING. A touch while
// DRAGGING moves on to POURING and sends one. In the other two states the current state is simply
// sent again.
void DessertLayerIngredient::OnValidTouchBegan() {
    IngredientObject::OnValidTouchBegan();
    if (m_CurrentLayerState == State::DRAGGING) {
        m_CurrentLayerState = State::POURING;
    } else if (m_CurrentLayerState == State::CHOOSING) {
        // Observers are told before the state moves on, so they still read CHOOSING during this
        // call. A state set by an observer meanwhile is overwritten by DRAGGING on the next line.
        NotifyObservers(State::CHOOSING);
        m_CurrentLayerState = State::DRAGGING;
    }
    NotifyObservers(m_CurrentLayerState);
}

// Both members are replaced together, and both are null when the current step has no dessert.
// IsOverDessert then answers false, so no drop counts.
void DessertLayerIngredient::TakeDessert() {
    m_Dessert = FindCurrentStepDessert();
    m_DessertCollider = m_Dessert ? m_Dessert->GetComponent<Collider>() : nullptr;
    if (m_DessertCollider) m_DessertCollider->SetEnabled(true);
}

bool DessertLayerIngredient::IsOverDessert(Vector3 point) const {
    if (!m_DessertCollider || !m_Dessert) return false;
    // The bounds are tested in depth too, so the point first takes the dessert's z. A point at (1,
    // 2, -5) over a dessert at z 3 is tested as (1, 2, 3), and only x and y decide.
    point.z = m_Dessert->GetObject().GetPosition().z;
    return m_DessertCollider->GetBounds().Contains(point);
}

// Brownie pieces

void BrowniePiecesDessertLayerIngredient::Describe(Fields<BrowniePiecesDessertLayerIngredient>& fields) {
    fields.Optional("selectedPiece", &BrowniePiecesDessertLayerIngredient::m_SelectedPiece);
    fields.Optional("pieceAnchors", &BrowniePiecesDessertLayerIngredient::m_PieceAnchors);
    fields.Optional("piecesParentAnchor", &BrowniePiecesDessertLayerIngredient::m_PiecesParentAnchor);
}

void BrowniePiecesDessertLayerIngredient::WhenCreated() {
    DessertLayerIngredient::WhenCreated();
    // The pieces skip CHOOSING, so a first touch on this object goes straight to POURING in the
    // base class.
    m_CurrentLayerState = State::DRAGGING;
}

void BrowniePiecesDessertLayerIngredient::OnIngredientSelected(std::shared_ptr<IDessertLayerStep> step,
                                                               Ref<SceneObject> anchor) {
    DessertLayerIngredient::OnIngredientSelected(std::move(step), anchor);
    TakeDessert();
    if (m_PiecesParentAnchor && anchor) {
        // The parent is hung under the dessert's anchor and then moved to its origin, so anchors
        // placed below it travel along to the dessert. Without an anchor it stays where it is.
        m_PiecesParentAnchor->SetParent(anchor, eKeep::WORLD_POSE);
        m_PiecesParentAnchor->SetLocalPosition(Vector3(0));
    }
}

// The index stops at the size of the list. With 3 anchors, calls use 0, 1 and 2, and from the
// fourth on the last anchor is shared. An empty list gives null, which makes the piece report its
// pour as done at once.
Ref<SceneObject> BrowniePiecesDessertLayerIngredient::GetPieceAnchor() {
    if (m_PieceAnchors.empty()) return nullptr;
    if (m_CurrentPieceAnchorIndex >= static_cast<int>(m_PieceAnchors.size())) return m_PieceAnchors.back();
    return m_PieceAnchors[m_CurrentPieceAnchorIndex++];
}

void BrowniePiecesDessertLayerIngredient::OnPour(Ref<SceneObject> /*anchor*/) {
    // Both counts go up before the piece is asked to pour, because a piece with nothing to fly
    // calls OnPourDone inside that very call. IsDone must already see this pour then.
    ++m_DroppingPieceCount;
    ++m_CurrentAmount;
    if (m_SelectedPiece)
        m_SelectedPiece->OnPour(GetPieceAnchor(), {this, &BrowniePiecesDessertLayerIngredient::OnPourDone});
    // The slab's collider goes off as soon as the last needed pour is counted, without waiting for
    // it to land.
    if (m_Step && m_CurrentAmount >= m_Step->GetAmount() && m_SelectedPiece)
        if (const Ref<Collider> slab = m_SelectedPiece->GetComponent<Collider>()) slab->SetEnabled(false);
}

void BrowniePiecesDessertLayerIngredient::OnPourDone() {
    // This has to come before the base call, which asks IsDone and so needs the landed piece taken
    // off the count.
    --m_DroppingPieceCount;
    DessertLayerIngredient::OnPourDone();
}

// Pieces can be in the air together, so the amount alone is not enough. With an amount of 3 and
// two pieces still flying, the first landing leaves a count of 1 and the state DRAGGING; the
// second leaves 0 and gives DONE.
bool BrowniePiecesDessertLayerIngredient::IsDone() const {
    return DessertLayerIngredient::IsDone() && m_DroppingPieceCount <= 0;
}

void BrowniePiecesDessertLayerIngredient::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so
    // notifications that carry something else are passed over.
    const auto* phase = std::any_cast<TouchableComponentState>(&args);
    if (!phase || *phase != TouchableComponentState::TouchEnded || !m_SelectedPiece ||
        subject != Ref<ISubject>(m_SelectedPiece.Get()))
        return;
    // The test uses where the finger let go, not where the slab stands.
    if (m_CurrentLayerState == State::DONE || !IsOverDessert(m_SelectedPiece->LastPosition())) return;
    SetLayerState(State::POURING, true);
}

void BrowniePiecesDessertLayerIngredient::WhenDestroyed() {
    DessertLayerIngredient::WhenDestroyed();
    m_SelectedPiece = nullptr;
}

// Ice cream

void IceCreamDessertLayerIngredient::Describe(Fields<IceCreamDessertLayerIngredient>& fields) {
    fields.Optional("spoon", &IceCreamDessertLayerIngredient::m_Spoon);
    fields.Optional("iceCreamSFX", &IceCreamDessertLayerIngredient::m_IceCreamSFX);
    fields.Optional("chooseSFX", &IceCreamDessertLayerIngredient::m_ChooseSFX);
    fields.Optional("pickUpSFX", &IceCreamDessertLayerIngredient::m_PickUpSFX);
}

void IceCreamDessertLayerIngredient::WhenCreated() {
    DessertLayerIngredient::WhenCreated();
    if (m_Spoon) {
        // The spoon stays hidden until the tub is selected. The tub observes it from the start, so
        // that its pick-up and let-go reach OnNotify.
        m_Spoon->GetObject().SetActive(false);
        m_Spoon->RegisterObserver(this);
    }
    m_CurrentLayerState = State::CHOOSING;
}

void IceCreamDessertLayerIngredient::OnIngredientSelected(std::shared_ptr<IDessertLayerStep> step,
                                                          Ref<SceneObject> anchor) {
    DessertLayerIngredient::OnIngredientSelected(std::move(step), anchor);
    if (m_ChooseSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFXAtVolume(m_ChooseSFX, 1);
    if (m_Spoon) m_Spoon->GetObject().SetActive(true);
    TakeDessert();
}

void IceCreamDessertLayerIngredient::OnValidTouchBegan() {
    // The state is remembered first because the base call changes it. The touch is passed to the
    // spoon only on the choosing press, and only if the spoon is active by then, which
    // OnIngredientSelected brings about.
    const bool choosing = m_CurrentLayerState == State::CHOOSING;
    DessertLayerIngredient::OnValidTouchBegan();
    if (choosing && m_CurrentLayerState != State::CHOOSING && m_Spoon && m_Spoon->GetObject().IsActiveInHierarchy() &&
        m_TouchableObject)
        m_Spoon->TakeTouch(m_TouchableObject->GetLastTouch());
}

void IceCreamDessertLayerIngredient::OnPour(Ref<SceneObject> anchor) {
    ++m_CurrentAmount;
    if (!m_Spoon) return;
    if (m_IceCreamSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFXAtVolume(m_IceCreamSFX, 1);
    m_Spoon->OnPour(anchor, {this, &IceCreamDessertLayerIngredient::OnPourDone});
}

void IceCreamDessertLayerIngredient::OnPourDone() {
    DessertLayerIngredient::OnPourDone();
    // While scoops remain, the dessert takes the next one.
    if (m_CurrentLayerState != State::DONE && m_DessertCollider) m_DessertCollider->SetEnabled(true);
}

void IceCreamDessertLayerIngredient::OnNotify(Ref<ISubject> subject, const std::any& args) {
    DessertLayerIngredient::OnNotify(subject, args);
    const auto* phase = std::any_cast<TouchableComponentState>(&args);
    if (!phase || !m_Spoon || subject != Ref<ISubject>(m_Spoon.Get())) return;
    if (*phase == TouchableComponentState::TouchBegan && m_PickUpSFX && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFXAtVolume(m_PickUpSFX, 1);
    if (*phase != TouchableComponentState::TouchEnded) return;
    // OnNotify turns this collider off for each pour and OnPourDone turns it on again, so a let-go
    // while a scoop is still falling starts no second pour.
    if (!m_DessertCollider || !m_DessertCollider->IsEnabled()) return;
    if (!IsOverDessert(m_Spoon->GetObject().GetPosition())) return;
    // The collider goes off before the notification, because a pour that ends at once would turn
    // it on again within that call. The other order would leave it off for the next scoop.
    m_DessertCollider->SetEnabled(false);
    SetLayerState(State::POURING, true);
}

void IceCreamDessertLayerIngredient::WhenDestroyed() {
    DessertLayerIngredient::WhenDestroyed();
    if (m_Spoon) m_Spoon->UnregisterObserver(this);
    m_Spoon = nullptr;
}

// Coulis

void CoulisLayer::Describe(Fields<CoulisLayer>& fields) {
    fields.Optional("coulis", &CoulisLayer::m_Coulis);
    fields.Optional("container", &CoulisLayer::m_Container);
}

void CoulisLayer::WhenStarted() {
    SubjectObserver::WhenStarted();
    SetDropRatio(0);
}

// One ratio drives both opacity and size: 0.5 shows the sauce half opaque at half scale, and 0
// hides it.
void CoulisLayer::SetDropRatio(float ratio) {
    if (m_Coulis) m_Coulis->SetAlpha(ratio);
    if (m_Container) m_Container->SetLocalScale(Vector3(ratio));
}

// Butter

void DoughvaleButterLayer::Describe(Fields<DoughvaleButterLayer>& fields) {
    fields.Optional("timeBetweenReveal", &DoughvaleButterLayer::m_TimeBetweenReveal);
    fields.Optional("layerSprites", &DoughvaleButterLayer::m_LayerSprites);
    fields.Optional("revealStartDelay", &DoughvaleButterLayer::m_RevealStartDelay);
}

void DoughvaleButterLayer::WhenCreated() {
    MeltingSpecialIngredient::WhenCreated();
    Reset();
}

void DoughvaleButterLayer::Reset() {
    MeltingSpecialIngredient::Reset();
    EnableLayer(false);
    m_LayerIndex = 0;
    m_IsRevealing = false;
    // With no start delay the flag is left alone, and its initial true lets the reveal steps begin
    // without a wait.
    if (m_RevealStartDelay > 0) m_DelayComplete = false;
}

void DoughvaleButterLayer::OnDropped() {
    MeltingSpecialIngredient::OnDropped();
    // The reveal starts only when there are sprites to show; EachFrame returns at once until this
    // flag is set.
    if (!m_LayerSprites.empty()) m_IsRevealing = true;
}

// The ratio is how far the mixing has come, so opacity runs the other way: 0.25 leaves the butter
// at 0.75.
void DoughvaleButterLayer::OnMixed(float ratio) {
    MeltingSpecialIngredient::OnMixed(ratio);
    for (const Ref<Sprites::KeltoSprite>& sprite : m_LayerSprites)
        if (sprite) sprite->SetAlpha(1 - ratio);
    // The pieces cut into the bowl fade with the butter they lie on.
    for (const auto& [visual, info] : m_SpecialIngredientVisual)
        if (visual)
            for (const Ref<Sprites::KeltoSprite>& sprite :
                 visual->GetComponentsInChildren<Sprites::KeltoSprite>(eSearch::INCLUDE_INACTIVE))
                sprite->SetAlpha(1 - ratio);
}

void DoughvaleButterLayer::OnMixingEnded() {
    MeltingSpecialIngredient::OnMixingEnded();
    EnableLayer(false);
    for (const auto& [visual, info] : m_SpecialIngredientVisual)
        if (visual) visual->SetActive(false);
}

// Only the mesh renderers are switched. The sprite objects stay active and keep their alpha.
void DoughvaleButterLayer::EnableLayer(bool enabled) {
    for (const Ref<Sprites::KeltoSprite>& sprite : m_LayerSprites)
        if (sprite)
            if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer()) renderer->SetEnabled(enabled);
}

void DoughvaleButterLayer::EachFrame() {
    if (!m_IsRevealing || PauseManager::Instance()->IsPaused()) return;
    m_Timer += Time::Delta();
    if (!m_DelayComplete) {
        if (m_Timer < m_RevealStartDelay) return;
        m_DelayComplete = true;
        // Time past the delay is dropped here, so the first reveal step takes its full interval.
        m_Timer = 0;
    }
    // A long frame can take several steps: with an interval of 0.5 and a timer at 1.2, two steps
    // run and 0.2 is kept for the next frame. The check for an interval above zero prevents an
    // endless loop, since taking off 0 would never bring the timer down.
    while (m_IsRevealing && m_TimeBetweenReveal > 0 && m_Timer >= m_TimeBetweenReveal) {
        EnableLayer(true);
        ++m_LayerIndex;
        m_Timer -= m_TimeBetweenReveal;
        const Ref<Sprites::KeltoSprite> first =
            m_LayerSprites.empty() ? Ref<Sprites::KeltoSprite>() : m_LayerSprites.front();
        // The first sprite's atlas sets the number of steps: with 4 sprites in it, the fourth step
        // ends the reveal. Without atlas data the index goes on counting.
        if (first && first->GetAtlasData() && m_LayerIndex >= first->GetAtlasData()->GetSpriteCount())
            m_IsRevealing = false;
    }
}

void DoughvaleButterLayer::WhenDestroyed() {
    MeltingSpecialIngredient::WhenDestroyed();
    m_LayerSprites.clear();
}

}
