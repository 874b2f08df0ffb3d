/*
 * Carries a load from the finger to the dessert: a touch moves the item and is reported to its
 * observers, and a pour sends the load along a short tweened path to an anchor. OnPour stores a
 * callback that is run when the flight ends, or at once if there is nothing to fly. Observers may
 * start a pour from inside the let-go notification, so the subclasses let the base handle the
 * let-go first and only then send home whatever is left. The brownie slab makes a new piece for a
 * touch, while the spoon gives up its ball.
 */
#include "game/props/layers/DessertLayerItem.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/DraggableComponent.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/props/desserts/Dessert.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

#include <limits>

namespace Kelto::Baking {

REGISTER_TYPE(DessertLayerItem, Subject);
REGISTER_TYPE(BrowniePiece, DessertLayerItem);
REGISTER_TYPE(IceCreamBall, Component);
REGISTER_TYPE(IceCreamSpoon, DessertLayerItem);

namespace {

// Without a camera manager the main camera is searched for instead. The result can still be null,
// and callers check it.
Ref<Camera> LayerItemCamera() {
    return CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera()
                                           : CameraManager::Instance()->GetMainCamera();
}

void SetSpriteAlpha(const Ref<Sprites::KeltoSprite>& sprite, float alpha) {
    if (sprite) sprite->SetAlpha(alpha);
}

}

// The carrier

void DessertLayerItem::Describe(Fields<DessertLayerItem>& fields) {
    fields.Optional("ingredientRenderer", &DessertLayerItem::m_IngredientRenderer);
}

// Constructor and destructor are defined here, where DraggableComponent is a complete type; the
// unique_ptr that owns it needs that to delete it.
DessertLayerItem::DessertLayerItem() = default;
DessertLayerItem::~DessertLayerItem() = default;

void DessertLayerItem::WhenCreated() {
    // The drag component is built on creation rather than at the start, so TakeTouch can already
    // pass a touch to an item that has not had its first frame.
    m_DraggableComponent = std::make_unique<DraggableComponent>(*this);
    m_DraggableComponent->RegisterTouchComponent(TouchPriority::Medium);
    TouchHandler& handler = m_DraggableComponent->GetTouchHandler();
    handler.SwallowsTouches = true;
    handler.HandleMultipleTouch = true;
}

void DessertLayerItem::WhenStarted() { FindDessert(); }

// The layer ingredients use this lookup as well, so the carried item and its ingredient agree on
// the dessert. It gives null without a recipe manager or a current step.
Ref<Dessert> FindCurrentStepDessert() {
    if (RecipeManager::IsInstanceNull()) return nullptr;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const std::shared_ptr<RecipeStep> step = manager->GetCurrentRecipeStep();
    return step ? manager->GetRecipeItem<Dessert>(step->RecipeStepDessert(""), BakingEnums::eComponentTypes::DESSERT)
                : nullptr;
}

void DessertLayerItem::FindDessert() {
    m_Dessert = FindCurrentStepDessert();
    m_DessertCollider = m_Dessert ? m_Dessert->GetComponent<Collider>() : nullptr;
}

// The finger's place is kept in world space. Without a camera the raw screen position is stored
// instead.
void DessertLayerItem::UpdateLastPosition(const TouchEvent& evt) {
    const Ref<Camera> camera = LayerItemCamera();
    m_LastPosition = camera ? camera->ScreenToWorldPoint(Vector3(evt.Position, 0)) : Vector3(evt.Position, 0);
}

bool DessertLayerItem::OnTouchBegan(const TouchEvent& evt) {
    UpdateLastPosition(evt);
    NotifyObservers(TouchableComponentState::TouchBegan);
    return true;
}

void DessertLayerItem::OnTouchMoved(const TouchEvent& evt) {
    UpdateLastPosition(evt);
    // The item is pushed back into view before observers hear of the move, so they see its final
    // place. The last position is not limited in this way and goes on following the finger.
    CheckBounds();
    NotifyObservers(TouchableComponentState::TouchMoved);
}

void DessertLayerItem::OnTouchEnded(const TouchEvent& evt) {
    UpdateLastPosition(evt);
    // The area is saved before the notification, because an observer may turn the dessert's
    // collider off in answer to it. FlightTop falls back on this copy.
    if (m_DessertCollider) m_DessertAreaAtLetGo = m_DessertCollider->GetBounds();
    NotifyObservers(TouchableComponentState::TouchEnded);
}

void DessertLayerItem::MoveTaken(Vector2 by) {
    if (by == Vector2(0)) return;
    GetObject().Move(Vector3(by, 0));
    // The grip shifts by the same amount as the object, keeping the two in step while the item is
    // held.
    if (m_DraggableComponent) m_DraggableComponent->ShiftGrip(Vector3(by, 0));
}

// The result is false if there is no drag component or touch manager; otherwise the touch manager
// decides.
bool DessertLayerItem::TakeTouch(const TouchEvent& touch) {
    return m_DraggableComponent && !TouchManager::IsInstanceNull() &&
           TouchManager::Instance()->HandOverTouch(touch, &m_DraggableComponent->GetTouchHandler());
}

// The view is taken as centred on the world origin, with the orthographic size as half its height.
// At size 5 and aspect 1.5 the limits are 7.5 sideways and 5 up and down, so an item whose right
// edge is at 8 moves left by 0.5.
void DessertLayerItem::CheckBounds() {
    const Ref<Camera> camera = LayerItemCamera();
    if (!m_IngredientRenderer || !camera) return;
    const float h = camera->GetOrthographicSize();
    const float w = h * camera->GetAspect();
    const Bounds bounds = m_IngredientRenderer->GetBounds();
    const Vector3 min = bounds.GetMin();
    const Vector3 max = bounds.GetMax();
    Vector3 offset{0};
    if (max.x > w) offset.x -= max.x - w;
    if (min.x < -w) offset.x += -w - min.x;
    if (max.y > h) offset.y -= max.y - h;
    if (min.y < -h) offset.y += -h - min.y;
    GetObject().Move(offset);
}

void DessertLayerItem::CancelAllTouches() {
    if (m_DraggableComponent) m_DraggableComponent->GetTouchHandler().CancelAllTouches();
}

// Only going into the pause cancels touches; coming back does nothing here.
void DessertLayerItem::WhenAppPaused(bool isPaused) {
    if (isPaused) CancelAllTouches();
}

// The base version just stores the callback. Subclasses call it first, because their own part may
// finish the pour before it returns.
void DessertLayerItem::OnPour(Ref<SceneObject> /*pourAnchor*/, OnPourCompletedDelegate onPourCompleted) {
    m_OnPourCompleted = std::move(onPourCompleted);
}

void DessertLayerItem::OnPourCompleted() { m_OnPourCompleted(); }

// Gives the middle point of the flight; DropToPosition adds the end point itself.
Vector3 DessertLayerItem::FlightTop(Vector3 start, Vector3 dropPosition) const {
    // Let go over the dessert, above its place or anywhere above its lowest quarter (a glass's foot), the load goes
    // straight to its place: a hop up would leave it hanging on the rim for most of its flight. From down by the foot
    // it first rises over the rim.
    if (m_DessertCollider) {
        Bounds bounds = m_DessertCollider->GetBounds();
        // The tub turns the dessert's collider off before its pour, and the bounds read here may
        // then have no size. The area saved at the let-go takes their place.
        if (bounds.Size == Vector3(0) && m_DessertAreaAtLetGo) bounds = *m_DessertAreaAtLetGo;
        // For a dessert from y 0 to 4 the lowest quarter ends at 1. A load let go at (1, 3) for a
        // place at (0, 2) passes through (0.5, 2.5), which lies on the straight line between them.
        const bool inMouth = start.y >= dropPosition.y || start.y >= bounds.GetMin().y + bounds.Size.y * 0.25f;
        if (inMouth && start.x >= bounds.GetMin().x && start.x <= bounds.GetMax().x)
            return {(start.x + dropPosition.x) * 0.5f, (start.y + dropPosition.y) * 0.5f, dropPosition.z};
    }
    float top = start.y + FLIGHT_RISE;
    if (m_DessertCollider) top = std::max(top, m_DessertCollider->GetBounds().GetMax().y);
    // The rise peaks halfway across in x but already has the depth of the drop place.
    return {start.x + (dropPosition.x - start.x) * 0.5f, top, dropPosition.z};
}

void DessertLayerItem::DropToPosition(Ref<SceneObject> item, Vector3 dropPosition, bool rotate) {
    if (!item) return;
    const Vector3 start = item->GetPosition();
    // The start is copied into the step callback, since the item's own position changes throughout
    // the flight.
    const DroppingParams params{start, dropPosition, item};
    m_Flight = Tween::Follow(item, {FlightTop(start, dropPosition), dropPosition}, FLIGHT_TIME)
                   .Ease(eEase::LINEAR)
                   .EachStep({this, [this, params] { OnDropToAnchorUpdated(params); }})
                   .Then({this, &DessertLayerItem::OnDropToAnchorCompleted});
    if (rotate) {
        const Vector3 angles = item->GetEulerAngles();
        // The turn brings only the z angle to 0 and lasts as long as the flight, so the piece lies
        // straight as it lands.
        m_FlightTurn = Tween::Turn(item, {angles.x, angles.y, 0}, FLIGHT_TIME);
    }
}

// The depth is kept between the two ends of the flight, in case the path swings past them. From z
// 2 to z -1 it stays within -1 and 2; taking the lower and higher end first makes this work in
// both directions.
void DessertLayerItem::OnDropToAnchorUpdated(const DroppingParams& params) {
    if (!params.Item) return;
    const Vector3 position = params.Item->GetPosition();
    const float low = std::min(params.StartPosition.z, params.Position.z);
    const float high = std::max(params.StartPosition.z, params.Position.z);
    params.Item->SetPosition({position.x, position.y, std::clamp(position.z, low, high)});
}

void DessertLayerItem::WhenDestroyed() {
    Subject::WhenDestroyed();
    // The tweens are stopped before the members are let go, because the flight's callbacks run on
    // this object and use them.
    m_Flight.Stop();
    m_FlightTurn.Stop();
    m_DraggableComponent.reset();
    m_OnPourCompleted = nullptr;
    m_IngredientRenderer = nullptr;
    m_Dessert = nullptr;
    m_DessertCollider = nullptr;
}

// The brownie slab

void BrowniePiece::Describe(Fields<BrowniePiece>& fields) {
    fields.Optional("browniePieceSFX", &BrowniePiece::m_BrowniePieceSFX);
    fields.Optional("pieceTemplate", &BrowniePiece::m_PieceTemplate);
    fields.Optional("breakSFX", &BrowniePiece::m_BreakSFX);
}

void BrowniePiece::WhenStarted() {
    // This is the slab's resting place. Held, returned and sent-back positions are all worked out
    // from it.
    m_StartLocalPosition = GetObject().GetLocalPosition();
    DessertLayerItem::WhenStarted();
}

bool BrowniePiece::OnTouchBegan(const TouchEvent& evt) {
    // One piece at a time: a second finger would leave the first piece with no one to pour or return it.
    if (m_CurrentInstance) return false;
    DessertLayerItem::OnTouchBegan(evt);
    // The lift is taken from the resting place, not the current one, so repeated touches do not
    // add up.
    GetObject().SetLocalPosition(m_StartLocalPosition - Vector3(0, 0, HELD_LIFT));
    if (!m_PieceTemplate) return true;
    m_CurrentInstance = Instantiate(m_PieceTemplate);
    m_CurrentInstance->SetActive(true);
    // As a child of the slab the piece follows the drag without any code of its own. It is then
    // put under the finger at the slab's depth.
    m_CurrentInstance->SetParent(&GetObject(), eKeep::WORLD_POSE);
    m_CurrentInstance->SetPosition({m_LastPosition.x, m_LastPosition.y, GetObject().GetPosition().z});
    // The piece is heard breaking off as the finger lands, not only when it reaches the glass.
    if (m_BreakSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFXAtVolume(m_BreakSFX, 1);
    return true;
}

void BrowniePiece::OnTouchEnded(const TouchEvent& evt) {
    // Observers hear the let-go while the piece is still held. If one of them pours it, OnPour
    // clears m_CurrentInstance and the return below is skipped.
    DessertLayerItem::OnTouchEnded(evt);
    if (m_CurrentInstance) {
        const Ref<SceneObject> piece = m_CurrentInstance;
        m_CurrentInstance = nullptr;
        const Ref<SceneObject> parent = GetObject().GetParent();
        // The piece leaves the slab before the slab jumps back to its place at the end of this
        // method; as a child it would jump along instead of gliding.
        piece->SetParent(parent, eKeep::WORLD_POSE);
        // The resting place is local to the parent, while the tween needs a world position.
        // Without a parent the two are the same.
        const Vector3 rest = parent ? parent->TransformPoint(m_StartLocalPosition) : m_StartLocalPosition;
        m_PiecesGoingBackToBowl.push_back(piece);
        // The tween is given a speed instead of a duration, so a piece let go further away takes
        // longer to return. It is destroyed on arrival.
        Tween::Move(piece, rest, PerSecond(BACK_TO_BOWL_SPEED)).Ease(eEase::OUT_QUAD).Then({this, [this, piece] {
                                                                                                OnBackToBowlCompleted(
                                                                                                    piece);
                                                                                            }});
    }
    GetObject().SetLocalPosition(m_StartLocalPosition);
}

void BrowniePiece::OnBackToBowlCompleted(Ref<SceneObject> piece) {
    std::erase(m_PiecesGoingBackToBowl, piece);
    if (!piece) return;
    piece->SetActive(false);
    piece->Destroy();
}

void BrowniePiece::OnPour(Ref<SceneObject> pourAnchor, OnPourCompletedDelegate onPourCompleted) {
    DessertLayerItem::OnPour(pourAnchor, std::move(onPourCompleted));
    const Ref<SceneObject> piece = m_CurrentInstance;
    // The slab gives up the piece before the flight begins, so that a new touch may break off
    // another and OnTouchEnded does not send this one back.
    m_CurrentInstance = nullptr;
    if (piece && pourAnchor) {
        piece->SetParent(pourAnchor, eKeep::WORLD_POSE);
        DropToPosition(piece, pourAnchor->GetPosition(), true);
    } else {
        // Nothing to fly: the pour is done at once, so that the layer does not wait for it.
        OnPourCompleted();
    }
    if (!m_BrowniePieceSFX.empty()) {
        // The clips take turns: with 3 clips, index 4 plays the one at position 1. The index moves
        // on after each pour, even when no clip was played.
        const auto& clip = m_BrowniePieceSFX[static_cast<size_t>(m_SfxIndex) % m_BrowniePieceSFX.size()];
        if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFXAtVolume(clip, 1);
    }
    ++m_SfxIndex;
}

void BrowniePiece::WhenDestroyed() {
    DessertLayerItem::WhenDestroyed();
    m_PiecesGoingBackToBowl.clear();
    m_CurrentInstance = nullptr;
    m_SfxIndex = 0;
}

// The scoop

void IceCreamBall::Describe(Fields<IceCreamBall>& fields) {
    fields.Optional("scooped", &IceCreamBall::m_Scooped);
    fields.Optional("dropped", &IceCreamBall::m_Dropped);
}

// Fades one sprite into the other while the dropped one grows to scale 1. From a saved scale of
// 0.4, a ratio of 0.5 gives both sprites half opacity and the dropped one a scale of 0.7.
void IceCreamBall::SetDroppedRatio(float ratio) {
    SetSpriteAlpha(m_Scooped, 1 - ratio);
    SetSpriteAlpha(m_Dropped, ratio);
    if (!m_Dropped) return;
    Vector3 scale = glm::mix(m_SavedLocalScale, Vector3(1), std::clamp(ratio, 0.f, 1.f));
    // A scale of exactly zero is avoided, as it cannot be inverted. The float limit used here is
    // the smallest normal positive value, not a negative one.
    if (glm::dot(scale, scale) < 1e-10f) scale = Vector3(std::numeric_limits<float>::min());
    m_Dropped->GetObject().SetLocalScale(scale);
}

// This is the scale the growth starts from, so it has to be saved before SetDroppedRatio changes
// it.
void IceCreamBall::SaveLocalScale() {
    if (m_Dropped) m_SavedLocalScale = m_Dropped->GetObject().GetLocalScale();
}

// Both sprites get the same opacity, which overrides the split made by SetDroppedRatio.
void IceCreamBall::SetAlpha(float alpha) {
    SetSpriteAlpha(m_Scooped, alpha);
    SetSpriteAlpha(m_Dropped, alpha);
}

void IceCreamBall::WhenDestroyed() {
    m_Scooped = nullptr;
    m_Dropped = nullptr;
}

// The ice-cream spoon

void IceCreamSpoon::Describe(Fields<IceCreamSpoon>& fields) {
    fields.Optional("iceCreamBall", &IceCreamSpoon::m_IceCreamBall);
}

void IceCreamSpoon::WhenCreated() {
    DessertLayerItem::WhenCreated();
    // Here rather than at the start: the touch that brings the spoon out may carry it off before its first frame.
    m_StartLocalPosition = GetObject().GetLocalPosition();
}

void IceCreamSpoon::WhenStarted() {
    UpdateRatio(1);
    DessertLayerItem::WhenStarted();
}

void IceCreamSpoon::OnTouchEnded(const TouchEvent& evt) {
    // The tub hears the let-go first and, over the dessert, has the scoop drop before the spoon leaves.
    DessertLayerItem::OnTouchEnded(evt);
    // The way home is tweened in local space, so the spoon still ends at its place if its parent
    // moves meanwhile. A ball poured during the notification has left the spoon by now and does
    // not travel back with it.
    Tween::MoveLocal(&GetObject(), m_StartLocalPosition, BACK_TO_TUB_SECONDS).Ease(eEase::OUT_QUAD);
}

void IceCreamSpoon::UpdateRatio(float ratio) {
    if (!m_IceCreamBall) return;
    const float c = std::clamp(ratio, 0.f, 1.f);
    m_IceCreamBall->GetObject().SetLocalScale(Vector3(c));
    m_IceCreamBall->SetAlpha(ratio < ALPHA_LERP ? c : ratio);
}

void IceCreamSpoon::OnPour(Ref<SceneObject> pourAnchor, OnPourCompletedDelegate onPourCompleted) {
    DessertLayerItem::OnPour(pourAnchor, std::move(onPourCompleted));
    if (!m_IceCreamBall || !pourAnchor) {
        // With no ball or no anchor there is no flight to end the pour, so it is reported here and
        // the tub can go on.
        OnPourCompleted();
        return;
    }
    const Ref<Sprites::KeltoSprite> scooped = m_IceCreamBall->GetScooped();
    const Ref<Sprites::KeltoSprite> dropped = m_IceCreamBall->GetDropped();
    // World scales are read before the ball changes parent and scale, since both changes would
    // alter them.
    const Vector3 scoopedScale = scooped ? scooped->GetObject().GetWorldScale() : Vector3(1);
    const Vector3 droppedScale = dropped ? dropped->GetObject().GetWorldScale() : Vector3(1);
    SceneObject& ball = m_IceCreamBall->GetObject();
    ball.SetParent(pourAnchor, eKeep::WORLD_POSE);
    // The ball goes to local scale 1 and its sprites take up the difference, so nothing changes
    // size on screen. With unscaled parents, a ball at 0.5 holding a sprite at 1 becomes a ball at
    // 1 with the sprite at 0.5. The restoring must follow this line, because it depends on the
    // ball's new scale.
    ball.SetLocalScale(Vector3(1));
    if (scooped) scooped->GetObject().SetWorldScale(scoopedScale);
    if (dropped) dropped->GetObject().SetWorldScale(droppedScale);
    DropToPosition(&ball, pourAnchor->GetPosition(), false);
}

// Runs on each step of the flight: the base limits the depth, then the elapsed time sets the look.
// With the timer at a quarter of FLIGHT_TIME, the scooped sprite is at 0.75 opacity and the
// dropped one at 0.25.
void IceCreamSpoon::OnDropToAnchorUpdated(const DroppingParams& params) {
    DessertLayerItem::OnDropToAnchorUpdated(params);
    m_DroppingTimer += Time::Delta();
    if (m_IceCreamBall)
        m_IceCreamBall->SetDroppedRatio(
            std::clamp(m_DroppingTimer / FLIGHT_TIME, std::numeric_limits<float>::min(), 1.f));
}

}
