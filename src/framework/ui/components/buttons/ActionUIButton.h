#pragma once

#include "engine/scene/Scenes.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Components {

/// A button that triggers the flow action `ActionKey`.
class ActionUIButton : public UIButton {
public:
    static void Describe(Fields<ActionUIButton>& fields);

    void OnButtonFire() override;

private:
    eLoadMode _sceneMode = eLoadMode::ADDITIVE;
};

}
