#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Components {

class UIButton;

/// Press feedback for the button on the same object.
class UIButtonEffect : public Component {
public:
    static void Describe(Fields<UIButtonEffect>& fields);

    /// Its own object when not set.
    Ref<SceneObject> ObjectToEffect;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void OnButtonCancel() = 0;
    virtual void OnButtonDown() = 0;
    virtual void OnButtonFire() = 0;
    virtual void OnButtonUp() = 0;

    Ref<UIButton> _button;
};

}
