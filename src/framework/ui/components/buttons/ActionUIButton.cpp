/*
 * Fires like a plain button, then triggers the flow action with the configured load mode.
 */
#include "framework/ui/components/buttons/ActionUIButton.h"

#include "framework/flow/FlowManager.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(ActionUIButton, UIButton);

void ActionUIButton::Describe(Fields<ActionUIButton>& fields) {
    fields.Optional("sceneMode", &ActionUIButton::_sceneMode);
}

void ActionUIButton::OnButtonFire() {
    // Callbacks in the base call may destroy this button, so the reference is tested before any
    // member is read.
    const Ref<ActionUIButton> self = this;
    UIButton::OnButtonFire();
    if (self && !ActionKey.empty()) FlowManager::Instance()->TriggerAction(ActionKey, {}, {}, _sceneMode);
}

}
