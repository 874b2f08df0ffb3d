#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/props/touch/TouchBehaviour.h"

#include <memory>

namespace Kelto::Baking {

/// Makes a prop touchable and hands its touches to one gesture, chosen by type. Observers get each phase as a
/// `TouchableComponentState` before the gesture handles it, then the gesture's own outcome: an
/// `eTouchBehaviourSuccessEvent` or a `DragLimitedBehaviour::eDragEvent`.
class TouchController : public Subject, public ITouchable {
public:
    enum class eTouchBehaviour { Standard, Drag, Swipe, Flick, Crank, CrankFlick, DragLimited, CircleAnywhere };
    enum class eTouchBehaviourSuccessEvent { SUCCESS, FAIL };

    static void Describe(Fields<TouchController>& fields);

    TouchController();
    ~TouchController() override;

    /// Owned by the controller: valid until the type is written again.
    TouchBehaviour& GetTouchBehaviour() const { return *m_TouchBehaviour; }
    eTouchBehaviour GetTouchBehaviourType() const { return m_TouchBehaviourType; }
    /// Starts a new gesture of that type; the old one and its state are dropped. `Swipe` and `Crank` keep the current
    /// gesture.
    void SetTouchBehaviourType(eTouchBehaviour type);
    bool IsActive() const { return m_IsActive; }
    /// Switches the prop's collider along with it.
    void SetIsActive(bool isActive);
    bool IsDraggable() const { return m_IsDraggable; }
    TouchPriority GetTouchPriority() const { return m_TouchPriority; }
    TouchBehaviour::eAxis GetLockAxis() const { return m_TouchBehaviour->GetLockAxis(); }
    void SetLockAxis(TouchBehaviour::eAxis lockAxis) { m_TouchBehaviour->SetLockAxis(lockAxis); }
    Ref<TouchableComponent> GetTouchableComponent() const { return m_TouchableComponent.get(); }

    float GetDeltaTime() const { return m_TouchBehaviour->GetDeltaTime(); }
    Vector2 GetDeltaPosition() const { return m_TouchBehaviour->GetDeltaPosition(); }
    Vector3 GetStartPosition() const { return m_TouchBehaviour->GetStartPosition(); }
    Vector3 GetEndPosition() const { return m_TouchBehaviour->GetEndPosition(); }
    Vector3 GetLastTouchWorldPosition() const { return m_TouchBehaviour->GetLastTouchWorldPosition(); }
    Vector3 GetDraggingOffset() const { return m_TouchBehaviour->GetDraggingOffset(); }
    Vector3 GetStartPositionWithOffset() const { return GetStartPosition() + GetDraggingOffset(); }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

    /// Tells the observers how the gesture went.
    virtual void Notify(eTouchBehaviourSuccessEvent event);
    /// Gives the gesture the template's axis lock.
    virtual void InitValues();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    /// False for the types that bring no gesture of their own.
    bool CreateTouchBehaviour();

    std::unique_ptr<TouchableComponent> m_TouchableComponent;
    eTouchBehaviour m_TouchBehaviourType = eTouchBehaviour::Standard;
    bool m_IsActive = true;
    TouchPriority m_TouchPriority = TouchPriority::Medium;
    bool m_SwallowTouches = true;
    bool m_IsDraggable = false;
    TouchBehaviour::eAxis m_LockAxis = TouchBehaviour::eAxis::X_AND_Y;
    std::unique_ptr<TouchBehaviour> m_TouchBehaviour;
    /// The gesture replaced last: an observer may change the type from inside the gesture's own call.
    std::unique_ptr<TouchBehaviour> m_RetiredBehaviour;
};

ENUM_NAMES(TouchController::eTouchBehaviour, Standard, Drag, Swipe, Flick, Crank, CrankFlick, DragLimited,
           CircleAnywhere)
ENUM_NAMES(TouchController::eTouchBehaviourSuccessEvent, SUCCESS, FAIL)

}
