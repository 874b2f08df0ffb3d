#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// What is on screen while the modules start.
class InitializationScreen : public Component {
public:
    static void Describe(Fields<InitializationScreen>& fields);

    Event<Ref<InitializationScreen>> Hidden;
    Event<Ref<InitializationScreen>> Shown;

    virtual void Hide();
    virtual void Show();
    /// Destroys the screen's whole object.
    void Destroy();

protected:
    virtual void OnHidden() { Hidden(this); }
    virtual void OnShown() { Shown(this); }

private:
    Ref<SceneObject> _root;
};

}
