/*
 * Lists the saved state of a touchable, inherited by the owners of touch components.
 */
#include "framework/presentation/touch/BaseTouchable.h"

namespace Kelto {

REGISTER_TYPE(BaseTouchable, Subject);

void BaseTouchable::Describe(Fields<BaseTouchable>& fields) {
    fields.Optional("state", &BaseTouchable::State);
    // Bound to the member itself, so an override that was read earlier cannot block it as it would
    // block SetActive.
    fields.Optional("isActive", &BaseTouchable::_isActive);
    fields.Optional("activeStateOverride", &BaseTouchable::ActiveStateOverride);
    fields.Optional("groupKey", &BaseTouchable::GroupKey);
    fields.Optional("objKey", &BaseTouchable::ObjKey);
    fields.Optional("isTouchLocked", &BaseTouchable::_isTouchLocked);
}

}
