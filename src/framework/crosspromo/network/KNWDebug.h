#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::KeltoNetwork {

/// The network's developer menu on the landing page: it starts hidden, and its one button asks for the
/// advertisement console's toggle.
class KNWDebug : public Component {
public:
    static void Describe(Fields<KNWDebug>& fields);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnAdConsoleButtonFired();

    Ref<SceneObject> m_Menu;
    Ref<UI::Components::UIButton> m_AdConsoleButton;
};

/// A place on the developer menu for the cloud-storage buttons, of which the network has none.
class KNCloudStorageDebugButtons : public Component {
public:
    static void Describe(Fields<KNCloudStorageDebugButtons>&) {}
};

}
