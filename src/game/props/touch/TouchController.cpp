/*
 * Receives a prop's touches, tells the observers of each phase and passes the touch to the current
 * gesture. There is a gesture from construction on, so calls reach it without a null check.
 * Creation and a later change of type both go through the same two steps: build the gesture, then
 * give it the axis lock. Gestures report back through this object's observers.
 */
#include "game/props/touch/TouchController.h"

#include "engine/physics/Collider.h"
#include "game/props/touch/CircleAnywhereBehaviour.h"
#include "game/props/touch/CrankFlickBehaviour.h"
#include "game/props/touch/DragBehaviour.h"
#include "game/props/touch/DragLimitedBehaviour.h"
#include "game/props/touch/FlickBehaviour.h"

namespace Kelto::Baking {

REGISTER_TYPE(TouchController, Subject);

void TouchController::Describe(Fields<TouchController>& fields) {
    fields.Optional("touchBehaviourType", &TouchController::m_TouchBehaviourType);
    fields.Optional("isActive", &TouchController::m_IsActive);
    fields.Optional("touchPriority", &TouchController::m_TouchPriority);
    fields.Optional("swallowTouches", &TouchController::m_SwallowTouches);
    fields.Optional("isDraggable", &TouchController::m_IsDraggable);
    fields.Optional("lockAxis", &TouchController::m_LockAxis);
}

// The gesture always exists, so that the accessors work before the object is created.
TouchController::TouchController() : m_TouchBehaviour(std::make_unique<TouchBehaviour>(*this)) {}

TouchController::~TouchController() = default;

void TouchController::WhenCreated() {
    m_TouchableComponent = std::make_unique<TouchableComponent>(*this, m_SwallowTouches);
    m_TouchableComponent->RegisterTouchComponent(m_TouchPriority);
    m_TouchableComponent->GetTouchHandler().SwallowsTouches = m_SwallowTouches;
    // A type without a gesture of its own keeps the plain one made with the controller.
    CreateTouchBehaviour();
    InitValues();
}

void TouchController::WhenDestroyed() {
    Subject::WhenDestroyed();
    // Only the touch component goes here. The gesture stays until the controller itself is
    // destroyed, so the accessors still have something to read.
    m_TouchableComponent.reset();
}

void TouchController::SetTouchBehaviourType(eTouchBehaviour type) {
    m_TouchBehaviourType = type;
    if (CreateTouchBehaviour()) InitValues();
}

bool TouchController::CreateTouchBehaviour() {
    // Must return before the move below, which empties the current gesture's pointer; these two
    // types have nothing to put in its place.
    if (m_TouchBehaviourType == eTouchBehaviour::Swipe || m_TouchBehaviourType == eTouchBehaviour::Crank) return false;
    // Keeps the replaced gesture alive, since one of its methods may still be running when an
    // observer changes the type. It is freed when the next gesture is retired or the controller is
    // destroyed.
    m_RetiredBehaviour = std::move(m_TouchBehaviour);
    switch (m_TouchBehaviourType) {
    case eTouchBehaviour::Drag: m_TouchBehaviour = std::make_unique<DragBehaviour>(*this); return true;
    case eTouchBehaviour::Flick: m_TouchBehaviour = std::make_unique<FlickBehaviour>(*this); return true;
    case eTouchBehaviour::CrankFlick: m_TouchBehaviour = std::make_unique<CrankFlickBehaviour>(*this); return true;
    case eTouchBehaviour::DragLimited: m_TouchBehaviour = std::make_unique<DragLimitedBehaviour>(*this); return true;
    case eTouchBehaviour::CircleAnywhere:
        m_TouchBehaviour = std::make_unique<CircleAnywhereBehaviour>(*this);
        return true;
    // Standard leaves the switch for the plain gesture below. The other two have already returned
    // above and are listed only to cover the whole enum.
    case eTouchBehaviour::Standard:
    case eTouchBehaviour::Swipe:
    case eTouchBehaviour::Crank: break;
    }
    m_TouchBehaviour = std::make_unique<TouchBehaviour>(*this);
    return true;
}

// A new gesture starts with both axes free, so this has to follow each creation. A lock set later
// through the controller lives only in the gesture, and a change of type brings back the one from
// the template.
void TouchController::InitValues() { m_TouchBehaviour->SetLockAxis(m_LockAxis); }

// While inactive, moves and ends are dropped as well, so a gesture cut off in the middle gets no
// end and sends no outcome. A prop without a collider changes only the flag.
void TouchController::SetIsActive(bool isActive) {
    if (const Ref<Collider> collider = GetComponent<Collider>()) collider->SetEnabled(isActive);
    m_IsActive = isActive;
}

bool TouchController::OnTouchBegan(const TouchEvent& evt) {
    if (!m_IsActive) return false;
    NotifyObservers(TouchableComponentState::TouchBegan);
    // The gesture is looked up after the notice, so if an observer changes the type there, the new
    // gesture gets this touch. Its answer decides whether the finger is claimed.
    return m_TouchBehaviour->OnTouchBegan(evt);
}

void TouchController::OnTouchMoved(const TouchEvent& evt) {
    if (!m_IsActive) return;
    NotifyObservers(TouchableComponentState::TouchMoved);
    m_TouchBehaviour->OnTouchMoved(evt);
}

void TouchController::OnTouchEnded(const TouchEvent& evt) {
    if (!m_IsActive) return;
    NotifyObservers(TouchableComponentState::TouchEnded);
    m_TouchBehaviour->OnTouchEnded(evt);
}

void TouchController::Notify(eTouchBehaviourSuccessEvent event) { NotifyObservers(event); }

}
