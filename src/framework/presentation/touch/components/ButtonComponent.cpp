/*
 * Turns finger phases into calls on the owner's IButton. A begin asks whether the button accepts
 * the touch, moves report down or up, and the last lift fires or cancels. Moves and lifts both
 * decide by which claimed fingers GetFingersOverOwner() finds.
 */
#include "framework/presentation/touch/components/ButtonComponent.h"

#include "framework/presentation/touch/TouchManager.h"

namespace Kelto {

ButtonComponent::ButtonComponent(Component& owner)
    : BaseTouchComponent(owner, true), _button(RequireOwner<IButton>(owner, "ButtonComponent")) {}

bool ButtonComponent::FingerBegin(const TouchEvent& evt) {
    FingerBeginPosition = evt.Position;
    return _button && _button->OnButtonDown();
}

void ButtonComponent::FingerCancel(const TouchEvent&) {
    if (_button) _button->OnButtonCancel();
}

void ButtonComponent::FingerMove(const TouchEvent& evt) {
    // Cancelling may destroy this component, so the Ref is tested before any member is used again.
    // With a threshold of 20, a move from (100, 100) to (112, 116) is exactly 20 long and cancels.
    const Ref<ButtonComponent> self = this;
    if (CancelThreshold > 0 && glm::distance(FingerBeginPosition, evt.Position) >= CancelThreshold)
        GetTouchHandler().CancelAllTouches();
    if (!self || !_button) return;

    if (GetFingersOverOwner().empty())
        _button->OnButtonUp();
    else
        _button->OnButtonDown();
}

void ButtonComponent::FingerEnd(const TouchEvent& evt) {
    const std::vector<int> fingers = GetFingersOverOwner();
    // The lifting finger must still be claimed here. With 1 and 2 on the button, lifting 1 finds 2
    // and does nothing; lifting 2 then finds only itself and fires.
    const bool isStillHeld = std::ranges::any_of(fingers, [&](int finger) { return finger != evt.FingerId; });
    if (isStillHeld || !_button) return;

    if (fingers.empty())
        _button->OnButtonCancel();
    else
        _button->OnButtonFire();
}

std::vector<int> ButtonComponent::GetFingersOverOwner() {
    const auto& hitsByFinger = TouchManager::Instance()->GetPreviousTouchHits();
    std::vector<int> fingers;
    for (const auto& [finger, began] : GetTouchHandler().GetClaimedTouches()) {
        const auto hits = hitsByFinger.find(finger);
        if (hits != hitsByFinger.end() &&
            std::ranges::count(hits->second, GetOwner(), &TouchHit::ColliderTransform) > 0)
            fingers.push_back(finger);
    }
    return fingers;
}

}
