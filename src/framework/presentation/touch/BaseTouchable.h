#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Kelto {

enum class BaseTouchableState { IsActive, IsDeactive };
ENUM_NAMES(BaseTouchableState, IsActive, IsDeactive)

/// What the owners of touch components have in common. Its active flag is its own, not its object's.
class BaseTouchable : public Subject {
public:
    static void Describe(Fields<BaseTouchable>& fields);

    bool IsTouchLocked() const { return _isTouchLocked; }
    void SetIsTouchLocked(bool isLocked) { _isTouchLocked = isLocked; }

    bool IsActive() const { return _isActive; }
    /// Changes nothing while the state is overridden.
    void SetActive(bool isActive) {
        if (!ActiveStateOverride) _isActive = isActive;
    }
    bool IsActiveStateOverride() const { return ActiveStateOverride; }
    void SetActiveStateOverride(bool isOverridden) { ActiveStateOverride = isOverridden; }

    int GetObjKey() const { return ObjKey; }
    void SetObjKey(int key) { ObjKey = key; }
    int GetGroupKey() const { return GroupKey; }
    void SetGroupKey(int groupKey) { GroupKey = groupKey; }

protected:
    void SetIsActive(bool isActive) { _isActive = isActive; }

    BaseTouchableState State = BaseTouchableState::IsActive;
    bool ActiveStateOverride = false;
    int GroupKey = -1;
    int ObjKey = -1;

private:
    bool _isActive = true;
    bool _isTouchLocked = false;
};

}
