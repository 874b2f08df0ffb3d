#include "game/props/TiltButton.h"

#include "game/items/pouring/IPouring.h"
#include "game/items/pouring/PouringTilt.h"

namespace Kelto::Baking {

REGISTER_TYPE(TiltButton, UI::Components::ActionUIButton);

void TiltButton::OnButtonFire() {
    ActionUIButton::OnButtonFire();
    if (!m_PouringTilt || !m_PouringTilt->IsActive()) return;
    const Ref<IPouring> item = m_PouringTilt->GetPouringItem();
    if (!item || item->IsPouring()) return;
    m_ButtonFired = true;
    item->BeginPouring();
    if (m_PouringTilt->IsOneTimePour()) GetObject().SetActive(false);
}

}
