/*
 * Runs a button with two lasting states. A press can preview the on look, an up or a cancel takes
 * the preview back, and a fire flips ButtonOn and redraws. These steps pass their state to Report,
 * which stores it in ButtonCtrl and notifies the observers, after which the state returns to idle.
 * Initialize has to run before anything is drawn, since it finds the sprites and builds the touch
 * component.
 */
#include "framework/ui/components/buttons/UIToggleButton.h"

#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIToggleButton, BaseTouchable);

void UIToggleButton::Describe(Fields<UIToggleButton>& fields) {
    fields.Optional("uIButtonID", &UIToggleButton::UIButtonID);
    fields.Optional("buttonFireSFX", &UIToggleButton::ButtonFireSFX);
    fields.Optional("buttonIsDownSFX", &UIToggleButton::ButtonIsDownSFX);
    fields.Optional("buttonOnAnimationId", &UIToggleButton::ButtonOnAnimationId);
    fields.Optional("buttonOffAnimationId", &UIToggleButton::ButtonOffAnimationId);
    fields.Optional("buttonOnSpriteName", &UIToggleButton::ButtonOnSpriteName);
    fields.Optional("buttonOffSpriteName", &UIToggleButton::ButtonOffSpriteName);
    fields.Optional("touchPriority", &UIToggleButton::_touchPriority);
    fields.Optional("swallowsTouches", &UIToggleButton::SwallowsTouches);
    fields.Optional("useMultiTouches", &UIToggleButton::UseMultiTouches);
    fields.Optional("buttonOn", &UIToggleButton::ButtonOn);
    fields.Optional("iconSprite", &UIToggleButton::IconSprite);
    fields.Optional("buttonOnIconSpriteName", &UIToggleButton::ButtonOnIconSpriteName);
    fields.Optional("buttonOffIconSpriteName", &UIToggleButton::ButtonOffIconSpriteName);
    fields.Optional("useButtonPressState", &UIToggleButton::UseButtonPressState);
    fields.Optional("switchIconOnButtonPress", &UIToggleButton::SwitchIconOnButtonPress);
    fields.Optional("sprite", &UIToggleButton::Sprite);
}

void UIToggleButton::Initialize() {
    // The flag is set before the work, so a second call, from SetButtonOn or WhenStarted, neither
    // builds nor registers another touch component.
    if (std::exchange(Initialized, true)) return;
    ButtonCtrl = std::make_unique<ButtonComponent>(*this);
    ButtonCtrl->RegisterTouchComponent(_touchPriority);
    ButtonCtrl->GetTouchHandler().SwallowsTouches = SwallowsTouches;
    ButtonCtrl->GetTouchHandler().HandleMultipleTouch = UseMultiTouches;
    AnimatedSprite = GetComponent<KeltoAnimatedSprite>();
    if (!Sprite) Sprite = GetComponent<KeltoSprite>();
}

void UIToggleButton::WhenStarted() {
    // An earlier SetButtonOn has already initialised the button, and its state must not be drawn
    // over. Otherwise the configured ButtonOn is shown here.
    if (!Initialized) SetButtonOn(ButtonOn);
    Initialize();
}

void UIToggleButton::WhenDestroyed() {
    BaseTouchable::WhenDestroyed();
    ButtonCtrl.reset();
}

void UIToggleButton::SetButtonOn(bool isOn) {
    Initialize();
    ButtonOn = isOn;
    ShowFace(isOn);
    ShowIcon(isOn);
}

void UIToggleButton::ShowFace(bool isOn) {
    // An animated sprite takes precedence; the sprite names for the face are then not used.
    if (AnimatedSprite) {
        AnimatedSprite->Play(isOn ? ButtonOnAnimationId : ButtonOffAnimationId, false);
        return;
    }
    const std::string& name = isOn ? ButtonOnSpriteName : ButtonOffSpriteName;
    // An empty name leaves the current picture in place.
    if (Sprite && !name.empty()) Sprite->SwitchSprite(name);
}

void UIToggleButton::ShowIcon(bool isOn) {
    const std::string& name = isOn ? ButtonOnIconSpriteName : ButtonOffIconSpriteName;
    if (IconSprite && !name.empty()) IconSprite->SwitchSprite(name);
}

void UIToggleButton::CancelButton() {
    if (ButtonCtrl) ButtonCtrl->GetTouchHandler().ForgetClaimedTouches();
    // Called directly, so the look, the lock and the observers are dealt with whether or not a
    // touch was claimed.
    OnButtonCancel();
}

bool UIToggleButton::OnButtonDown() {
    if (!IsActive()) return false;
    // Only a button that is off gets the preview; one that is on already has that face.
    if (UseButtonPressState && !ButtonOn) {
        ShowFace(true);
        if (SwitchIconOnButtonPress && !ButtonOnIconSpriteName.empty()) ShowIcon(true);
    }
    if (ButtonCtrl) {
        // This lock is released by OnButtonFire and OnButtonCancel; OnButtonUp leaves it in place.
        SetIsTouchLocked(true);
        Report(ButtonComponentState::ButtonDown);
    }
    return true;
}

void UIToggleButton::OnButtonUp() {
    TakeBackPressLook();
    Report(ButtonComponentState::ButtonUp);
}

void UIToggleButton::OnButtonCancel() {
    TakeBackPressLook();
    SetIsTouchLocked(false);
    Report(ButtonComponentState::ButtonCancel);
}

void UIToggleButton::OnButtonFire() {
    // Chosen before the flip below, so ButtonOn still holds the state before the tap: off plays
    // ButtonFireSFX, on plays ButtonIsDownSFX.
    const auto& clip = ButtonOn ? ButtonIsDownSFX : ButtonFireSFX;
    if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlayUISFX(clip, true);
    SetButtonOn(!ButtonOn);
    SetIsTouchLocked(false);
    Report(ButtonComponentState::ButtonFire);
}

void UIToggleButton::TakeBackPressLook() {
    // Undoes only what OnButtonDown could have previewed. Once a fire has turned the button on, an
    // up that follows must not draw the off face.
    if (!UseButtonPressState || ButtonOn) return;
    if (AnimatedSprite)
        AnimatedSprite->Play(ButtonOffAnimationId, false);
    else if (Sprite && !ButtonOnSpriteName.empty())
        ShowFace(false);
    if (SwitchIconOnButtonPress && !ButtonOnIconSpriteName.empty()) ShowIcon(false);
}

void UIToggleButton::Report(ButtonComponentState state) {
    if (!ButtonCtrl) return;
    // Stored before the notification, so that an observer which reads it from ButtonCtrl finds the
    // state being reported.
    ButtonCtrl->CurrentButtonState = state;
    NotifyObservers(state);
}

void UIToggleButton::NotifyObservers(const std::any& args) {
    BaseTouchable::NotifyObservers(args);
    // Idle again once the observers have run, also when the call didn't come through Report.
    if (ButtonCtrl) ButtonCtrl->CurrentButtonState = ButtonComponentState::ButtonIdle;
}

}
