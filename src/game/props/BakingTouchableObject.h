#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/BaseTouchComponent.h"

namespace Kelto {
class TouchableComponent;
}

namespace Kelto::Baking {

/// Makes a prop touchable and, if it may, drags it with the finger. Observers hear each phase as a
/// `TouchableComponentState` before anyone acts on it.
class BakingTouchableObject : public Subject, public ITouchable {
public:
    enum class eAxis { X_AND_Y, X_ONLY, Y_ONLY };

    static void Describe(Fields<BakingTouchableObject>& fields);

    BakingTouchableObject();
    ~BakingTouchableObject() override;

    bool IsActive() const { return m_IsActive; }
    /// Switches the collider that finds it. A drag already under way goes on: cancel it to stop it.
    void SetIsActive(bool isActive);
    bool IsDraggable() const { return m_IsDraggable; }
    void SetIsDraggable(bool isDraggable) { m_IsDraggable = isDraggable; }
    bool IsUniqueSelectable() const { return m_IsUniqueSelectableObject; }
    float GetDeltaTime() const { return m_DeltaTime; }
    Vector3 GetLastTouchWorldPosition() const { return m_LastTouchWorldPosition; }
    /// The finger that touched it last, as it was then.
    const TouchEvent& GetLastTouch() const { return m_LastTouch; }
    Vector3 GetDraggingOffset() const { return m_DraggingOffset; }
    /// Moves the object taken by the finger, which drags it on from there.
    void MoveTaken(Vector2 by);
    TouchPriority GetTouchPriority() const { return m_TouchPriority; }
    /// Asked with the point of the world where a touch begins: a touch refused goes on to what lies under it.
    void SetRefusesTouchAt(Callback<bool(Vector3)> refuses) { m_RefusesTouchAt = std::move(refuses); }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    /// Each finger that it holds ends.
    virtual void CancelAllTouches();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    static Vector3 ToWorld(Vector2 screenPoint);

    bool m_IsActive = true;
    bool m_HandleMultiTouch = true;
    std::unique_ptr<TouchableComponent> m_TouchableComponent;
    TouchPriority m_TouchPriority = TouchPriority::Medium;
    bool m_SwallowTouches = true;
    Vector3 m_DraggingOffset{0};
    bool m_IsUniqueSelectableObject = false;
    bool m_IsDraggable = true;
    float m_DeltaTime = 0;
    Vector3 m_LastTouchWorldPosition{0};
    TouchEvent m_LastTouch{};
    eAxis m_LockToAxis = eAxis::X_AND_Y;
    Callback<bool(Vector3)> m_RefusesTouchAt;
};

ENUM_NAMES(BakingTouchableObject::eAxis, X_AND_Y, X_ONLY, Y_ONLY)

}
