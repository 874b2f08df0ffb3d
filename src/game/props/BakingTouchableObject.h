#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

#include <memory>

namespace Kelto::Baking {

/// Makes an item touchable and, while it is draggable, has it follow the finger at its own depth. Observers get each
/// phase as a `TouchableComponentState`.
class BakingTouchableObject : public Subject, public ITouchable {
public:
    enum class eAxis { X_AND_Y, X_ONLY, Y_ONLY };

    static void Describe(Fields<BakingTouchableObject>& fields);

    bool IsActive() const { return m_IsActive; }
    /// Switches the item's collider along with it, the 3D one where it has both. A finger already held is kept.
    void SetIsActive(bool isActive);
    bool IsDraggable() const { return m_IsDraggable; }
    void SetIsDraggable(bool isDraggable) { m_IsDraggable = isDraggable; }
    bool IsUniqueSelectable() const { return m_IsUniqueSelectableObject; }
    float GetDeltaTime() const { return m_DeltaTime; }
    Vector3 GetLastTouchWorldPosition() const { return m_LastTouchWorldPosition; }
    Vector3 GetDraggingOffset() const { return m_DraggingOffset; }
    TouchPriority GetTouchPriority() const { return m_TouchPriority; }
    /// Empty until it has started.
    Ref<TouchableComponent> GetTouchableComponent() const { return m_TouchableComponent.get(); }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    /// Lets go of every finger it holds; each one reaches `OnTouchEnded`.
    virtual void CancelAllTouches();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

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
    eAxis m_LockToAxis = eAxis::X_AND_Y;
};

ENUM_NAMES(BakingTouchableObject::eAxis, X_AND_Y, X_ONLY, Y_ONLY)

}
