/*
 * Asks for a pour both when the button goes down and when it fires. The request is dropped while
 * the source forbids pouring or the container is already pouring.
 */
#include "game/props/TiltButton.h"

#include "game/items/pouring/IPouring.h"

namespace Kelto::Baking {

REGISTER_TYPE(TiltButton, ActionUIButton);

void TiltButton::Describe(Fields<TiltButton>& /*fields*/) {}

bool TiltButton::OnButtonDown() {
    if (!ActionUIButton::OnButtonDown()) return false;
    Pour();
    return true;
}

void TiltButton::OnButtonFire() {
    ActionUIButton::OnButtonFire();
    Pour();
}

void TiltButton::Pour() {
    if (!m_PouringTilt || !m_PouringTilt->IsPouringActive()) return;
    const Ref<IPouring> pouringItem = m_PouringTilt->GetPouringItem();
    if (!pouringItem || pouringItem->IsPouring()) return;
    // Set only past both checks, so a refused press leaves it unchanged.
    m_ButtonFired = true;
    pouringItem->BeginPouring();
    if (m_PouringTilt->IsOneTimePour()) GetObject().SetActive(false);
}

}
