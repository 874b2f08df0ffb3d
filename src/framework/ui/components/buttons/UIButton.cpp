/*
 * Runs a world button through its press, release, fire and cancel transitions. The button
 * component created with the object calls in here; a transition typically records its state,
 * changes the sprite, raises its response event, notifies observers and moves the icon. The
 * current state lives in that component and falls back to idle after each state notification, so
 * it has to be set before observers are told. Without the component, state changes and state
 * notifications do nothing.
 */
#include "framework/ui/components/buttons/UIButton.h"

#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIButton, BaseTouchable);

void UIButton::Describe(Fields<UIButton>& fields) {
    fields.Optional("sprite", &UIButton::Sprite);
    fields.Optional("iconSprite", &UIButton::IconSprite);
    fields.Optional("iconObject", &UIButton::IconObject);
    fields.Optional("isEnabled", &UIButton::IsEnabled);
    fields.Optional("uIButtonID", &UIButton::UIButtonID);
    fields.Optional("buttonFireSFX", &UIButton::ButtonFireSFX);
    fields.Optional("buttonDownSFX", &UIButton::ButtonDownSFX);
    fields.Optional("isPlaySFXOneShot", &UIButton::IsPlaySFXOneShot);
    fields.Optional("telemetryEnabled", &UIButton::TelemetryEnabled);
    fields.Optional("muteSFX", &UIButton::MuteSFX);
    fields.Optional("buttonUpSpriteName", &UIButton::ButtonUpSpriteName);
    fields.Optional("buttonDownSpriteName", &UIButton::ButtonDownSpriteName);
    fields.Optional("buttonDisableSpriteName", &UIButton::ButtonDisableSpriteName);
    fields.Optional("iconEnableSpriteName", &UIButton::IconEnableSpriteName);
    fields.Optional("iconDisableSpriteName", &UIButton::IconDisableSpriteName);
    fields.Optional("swallowsTouches", &UIButton::SwallowsTouches);
    fields.Optional("useMultiTouches", &UIButton::UseMultiTouches);
    fields.Optional("cancelPreviousTouches", &UIButton::CancelPreviousTouches);
    fields.Optional("actionKey", &UIButton::ActionKey);
    fields.Optional("iconObjectDownOffset", &UIButton::IconObjectDownOffset);
    fields.Optional("touchPriority", &UIButton::_touchPriority);
    fields.Optional("cancelThreshold", &UIButton::_cancelThreshold);
}

// Copies the described settings into the new touch component. This happens at creation, so the
// handler is registered before `WhenStarted` runs.
void UIButton::WhenCreated() {
    ButtonCtrl = std::make_unique<ButtonComponent>(*this);
    ButtonCtrl->RegisterTouchComponent(_touchPriority);
    TouchHandler& handler = ButtonCtrl->GetTouchHandler();
    handler.SwallowsTouches = SwallowsTouches;
    handler.HandleMultipleTouch = UseMultiTouches;
    handler.ShouldCancelPreviousTouches = CancelPreviousTouches;
    ButtonCtrl->CancelThreshold = _cancelThreshold;
}

void UIButton::WhenStarted() {
    // The resting place from which `PlaceIcon` measures offsets, recorded before any press can be
    // drawn relative to it.
    if (IconObject) IconObjectInitialPosition = IconObject->GetLocalPosition();
    RefreshVisualStartState();
}

void UIButton::WhenDestroyed() {
    BaseTouchable::WhenDestroyed();
    ButtonCtrl.reset();
}

// Returning false refuses the touch, and a refused press changes no state, sprite or sound. Only
// this transition checks `IsEnabled` up front, so a button disabled while held still gets its up,
// fire or cancel.
bool UIButton::OnButtonDown() {
    if (!IsActive() || !IsEnabled) return false;
    SetState(ButtonComponentState::ButtonDown);
    State = BaseTouchableState::IsActive;
    SwitchSprite(ButtonDownSpriteName);
    PlaySound(ButtonDownSFX);
    ButtonDownResponse();
    NotifyObservers();
    PlaceIcon(IconObjectDownOffset);
    return true;
}

void UIButton::OnButtonUp() {
    SetState(ButtonComponentState::ButtonUp);
    SwitchSprite(ButtonUpSpriteName);
    ButtonUpResponse();
    PlaceIcon(Vector3(0));
    NotifyObservers();
}

void UIButton::OnButtonFire() {
    SwitchSprite(ButtonUpSpriteName);
    // Logged before the callbacks, while the object's name and the current telemetry context are
    // still those of the tap.
    if (TelemetryEnabled) LogTap();
    if (ButtonCtrl) {
        SetState(ButtonComponentState::ButtonFire);
        State = BaseTouchableState::IsDeactive;
        ButtonFiredResponse();
        NotifyObservers();
    }
    PlaySound(ButtonFireSFX);
    PlaceIcon(Vector3(0));
}

void UIButton::OnButtonCancel() {
    SetState(ButtonComponentState::ButtonCancel);
    State = BaseTouchableState::IsDeactive;
    // A button disabled during the press keeps its disabled face instead of returning to the up
    // sprite.
    if (IsEnabled) SwitchSprite(ButtonUpSpriteName);
    ButtonCancelResponse();
    PlaceIcon(Vector3(0));
    NotifyObservers();
}

// Claimed touches are forgotten before the cancel is announced, so observers are called when the
// handler no longer holds the finger.
void UIButton::CancelButton() {
    if (!ButtonCtrl) return;
    ButtonCtrl->GetTouchHandler().ForgetClaimedTouches();
    OnButtonCancel();
}

// Arguments of another type go through untouched and leave the state alone. With no arguments, or
// with a state, observers get the component's current state instead of the argument: passing
// `ButtonFire` while the button is idle sends `ButtonIdle`.
void UIButton::NotifyObservers(const std::any& args) {
    if (args.has_value() && !ValueAs<ButtonComponentState>(args)) {
        BaseTouchable::NotifyObservers(args);
        return;
    }
    if (!ButtonCtrl) return;
    BaseTouchable::NotifyObservers(ButtonCtrl->CurrentButtonState);
    // An observer may have destroyed the button, and with it the touch component.
    if (ButtonCtrl) ButtonCtrl->CurrentButtonState = ButtonComponentState::ButtonIdle;
}

ButtonComponentState UIButton::GetButtonComponentState() const {
    return ButtonCtrl ? ButtonCtrl->CurrentButtonState : ButtonComponentState::ButtonIdle;
}

// The field keeps the value as well, so a priority set before creation is used when `WhenCreated`
// registers the component.
void UIButton::SetTouchPriority(TouchPriority priority) {
    _touchPriority = priority;
    if (ButtonCtrl) ButtonCtrl->GetTouchHandler().SetPriority(priority);
}

Ref<TouchHandler> UIButton::GetTouchHandler() const {
    return ButtonCtrl ? Ref<TouchHandler>(&ButtonCtrl->GetTouchHandler()) : nullptr;
}

void UIButton::SetCancelThreshold(float threshold) {
    _cancelThreshold = threshold;
    if (ButtonCtrl) ButtonCtrl->CancelThreshold = threshold;
}

void UIButton::SetSwallowsTouches(bool swallowsTouches) {
    if (!ButtonCtrl) return;
    SwallowsTouches = swallowsTouches;
    ButtonCtrl->GetTouchHandler().SwallowsTouches = swallowsTouches;
}

// An empty name means no sprite is configured for that state, and the face stays as it is.
void UIButton::SwitchSprite(const std::string& name) {
    if (Sprite && !name.empty()) Sprite->SwitchSprite(name);
}

void UIButton::SwitchIconSprite(const std::string& name) {
    if (IconSprite && !name.empty()) IconSprite->SwitchSprite(name);
}

void UIButton::SetEnabled(bool isEnabled) {
    IsEnabled = isEnabled;
    ShowEnabledState();
}

// An inactive child also counts as the face, so a button whose art is hidden at the start still
// finds it.
void UIButton::RefreshVisualStartState() {
    if (!Sprite) Sprite = GetComponentInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE);
    ShowEnabledState();
}

void UIButton::ShowEnabledState() {
    SwitchSprite(IsEnabled ? ButtonUpSpriteName : ButtonDisableSpriteName);
    SwitchIconSprite(IsEnabled ? IconEnableSpriteName : IconDisableSpriteName);
}

bool UIButton::IsDown(Ref<ISubject> subject, const std::any& args) const {
    return IsNotice(subject, args, ButtonComponentState::ButtonDown);
}

bool UIButton::IsUp(Ref<ISubject> subject, const std::any& args) const {
    return IsNotice(subject, args, ButtonComponentState::ButtonUp);
}

bool UIButton::IsCanceled(Ref<ISubject> subject, const std::any& args) const {
    return IsNotice(subject, args, ButtonComponentState::ButtonCancel);
}

bool UIButton::IsFired(Ref<ISubject> subject, const std::any& args) const {
    return IsNotice(subject, args, ButtonComponentState::ButtonFire);
}

// Both sides are compared as `ISubject` pointers, because with several bases the address of the
// button itself may differ from that of its subject part. The state must match too, so a notice
// with some other argument type answers false.
bool UIButton::IsNotice(Ref<ISubject> subject, const std::any& args, ButtonComponentState state) const {
    return subject && &*subject == static_cast<const ISubject*>(this) && ValueIs(args, state);
}

void UIButton::SetState(ButtonComponentState state) {
    if (ButtonCtrl) ButtonCtrl->CurrentButtonState = state;
}

void UIButton::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip || MuteSFX || AudioManager::IsInstanceNull()) return;
    AudioManager::Instance()->PlayUISFX(clip, IsPlaySFXOneShot);
}

// Offsets are taken from the resting position and do not add up: with rest at (1, 2, 0), an offset
// of (0, -0.5, 0) gives (1, 1.5, 0) however often it is applied, and a zero offset puts the icon
// back.
void UIButton::PlaceIcon(Vector3 offset) const {
    if (IconObject) IconObject->SetLocalPosition(IconObjectInitialPosition + offset);
}

// An object named "Play" in a context named "Kitchen" logs "Kitchen.Play_Tapped"; with no context
// it logs "Play_Tapped".
void UIButton::LogTap() const {
    const std::shared_ptr<TelemetryContext> context = KeltoTelemetry::GetCurrentContext();
    const std::string prefix = context ? context->GetContextName() + "." : "";
    KeltoTelemetry::LogEvent(prefix + GetObject().GetName() + "_Tapped");
}

}
