/*
 * Implements a toggle that reports button-like events, two looks built on it, and a group that
 * announces its active member. Input and value changes go through the base class first, then raise
 * the events, and then update the look: the button fades between colour sets, and the switch
 * slides an indicator between two anchors while mixing its background colour. Setting a style also
 * resolves the active style mask, which the button's colour code then consults, so an override has
 * to call the base SetStyle before it reads the mask. The group listens to the value changes of
 * its toggles and keeps the last active one, to tell real changes from repeats.
 */
#include "framework/ui/widgets/KUIToggle.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIToggle, Toggle);
REGISTER_TYPE(KUIToggleButton, KUIToggle);
REGISTER_TYPE(KUIToggleSwitch, KUIToggle);
REGISTER_TYPE(KUIToggleGroup, ToggleGroup);

void KUIToggle::Describe(Fields<KUIToggle>& fields) {
    fields.Optional("defaultStyleMask", &KUIToggle::DefaultStyleMask);
    fields.Optional("platformSpecificStyleMasks", &KUIToggle::PlatformSpecificStyleMasks);
    fields.Optional("style", &KUIToggle::_style);
}

// Picks the mask for the running platform from the specific pairs, with the default mask as the
// fallback.
void KUIToggle::SetActiveStyleMask() {
    ActiveStyleMask = PlatformStyleMaskPair::Resolve(PlatformSpecificStyleMasks, DefaultStyleMask);
}

void KUIToggle::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    // A null style is stored too, and the mask is resolved all the same.
    _style = style;
    SetActiveStyleMask();
}

void KUIToggle::OnValueChanged(bool value) { ValueChangedEvent(value); }

// The gate shared by the press, release and selection events: a toggle that is not interactable
// stays silent towards their listeners, although the base class has still handled the input.
void KUIToggle::RaiseIfInteractable(const Event<IKUIButton&>& event) {
    if (IsInteractable()) event(*this);
}

void KUIToggle::WhenCreated() {
    Toggle::WhenCreated();
    SetStyle(_style);
}

void KUIToggle::WhenEnabled() {
    Toggle::WhenEnabled();
    ValueChanged.AddOnce(this, &KUIToggle::OnValueChanged);
}

void KUIToggle::WhenDisabled() {
    ValueChanged.Remove(this, &KUIToggle::OnValueChanged);
    Toggle::WhenDisabled();
}

void KUIToggle::OnPointerDown(PointerEventData& event) {
    Toggle::OnPointerDown(event);
    RaiseIfInteractable(Pressed);
}

void KUIToggle::OnPointerUp(PointerEventData& event) {
    Toggle::OnPointerUp(event);
    // A release counts only over the toggle and outside a drag. Pressing, sliding off and letting
    // go raises Pressed but not Released, because OnPointerExit has cleared the flag by then.
    if (_isPointerInside && !event.IsDragging) RaiseIfInteractable(Released);
}

void KUIToggle::OnPointerEnter(PointerEventData& event) {
    Toggle::OnPointerEnter(event);
    _isPointerInside = true;
}

void KUIToggle::OnPointerExit(PointerEventData& event) {
    Toggle::OnPointerExit(event);
    _isPointerInside = false;
}

void KUIToggle::OnSelect() {
    Toggle::OnSelect();
    RaiseIfInteractable(Selected);
}

void KUIToggle::OnDeselect() {
    Toggle::OnDeselect();
    RaiseIfInteractable(Deselected);
}

void KUIToggle::OnSubmit() {
    Toggle::OnSubmit();
    // Submitting has no separate press and release, so it raises Released alone; listeners to
    // Released thus hear both pointer and submit input.
    RaiseIfInteractable(Released);
}

// The toggle button

void KUIToggleButton::Describe(Fields<KUIToggleButton>& fields) {
    fields.Optional("text", &KUIToggleButton::_text);
    fields.Optional("backgroundColors", &KUIToggleButton::_backgroundColors);
    fields.Optional("textColors", &KUIToggleButton::_textColors);
}

// The label is optional: without one the getters answer with an empty string, a null font or the
// normal style, and the setters do nothing.
std::string KUIToggleButton::GetText() const { return _text ? _text->GetText() : ""; }

void KUIToggleButton::SetText(std::string text) {
    if (_text) _text->SetValue(std::move(text));
}

std::shared_ptr<Font> KUIToggleButton::GetFont() const { return _text ? _text->GetFont() : nullptr; }

void KUIToggleButton::SetFont(std::shared_ptr<Font> font) {
    if (_text) _text->SetFont(std::move(font));
}

FontStyle KUIToggleButton::GetFontStyle() const { return _text ? _text->GetFontStyle() : FontStyle::Normal; }

void KUIToggleButton::SetFontStyle(FontStyle style) {
    if (_text) _text->SetStyle(style);
}

// Fades background and label to the same entry of their own colour blocks; `entry` is a pointer to
// member, so &ColorBlock::PressedColor selects the pressed colour in both. Each part is skipped
// when it is absent or when the active style mask leaves it out. An immediate change is a fade of
// zero duration.
void KUIToggleButton::ApplyColors(Color ColorBlock::*entry, bool isImmediate) {
    if (const Ref<Graphic> target = GetTargetGraphic(); target && HasFlag(ActiveStyleMask, KUIStyleMask::Background))
        target->CrossFadeColor(_backgroundColors.*entry, isImmediate ? 0 : _backgroundColors.FadeDuration, true, true);
    if (_text && HasFlag(ActiveStyleMask, KUIStyleMask::Text)) {
        // Resets the label's own colour on each change of look, so a colour set on the label from
        // elsewhere does not last while the mask includes text.
        _text->SetColor(Color::White());
        _text->CrossFadeColor(_textColors.*entry, isImmediate ? 0 : _textColors.FadeDuration, true, true);
    }
}

void KUIToggleButton::SetNormalColors(bool isImmediate) { ApplyColors(&ColorBlock::NormalColor, isImmediate); }

void KUIToggleButton::SetHighlightedColors(bool isImmediate) {
    ApplyColors(&ColorBlock::HighlightedColor, isImmediate);
}

void KUIToggleButton::SetPressedColors(bool isImmediate) { ApplyColors(&ColorBlock::PressedColor, isImmediate); }

// The look without hover or press: a toggle that is on rests in its pressed colours, one that is
// off in its normal ones.
void KUIToggleButton::SetRestingColors(bool isImmediate) {
    if (IsOn())
        SetPressedColors(isImmediate);
    else
        SetNormalColors(isImmediate);
}

void KUIToggleButton::InitializeColors() { SetRestingColors(); }

void KUIToggleButton::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    KUIToggle::SetStyle(style);
    // Without a style the present colours stay as they are, though the base class has already
    // stored the null and resolved the mask.
    if (!style) return;
    _backgroundColors = HasFlag(ActiveStyleMask, KUIStyleMask::Background) ? style->ToggleButtonColors : ColorBlock();
    if (HasFlag(ActiveStyleMask, KUIStyleMask::Text)) {
        _textColors = style->ToggleButtonTextColors;
        // Brings the label to its normal colour at once, so that the resting colours applied below
        // start from the new style and not from the old one.
        if (_text) _text->CrossFadeColor(_textColors.NormalColor, 0, true, true);
    }
    InitializeColors();
}

void KUIToggleButton::WhenCreated() {
    KUIToggle::WhenCreated();
    SetStyle(_style);
    _backgroundColors = GetColors();
}

void KUIToggleButton::WhenEnabled() {
    KUIToggle::WhenEnabled();
    InitializeColors();
}

void KUIToggleButton::OnValueChanged(bool value) {
    KUIToggle::OnValueChanged(value);
    // Runs after the base class has raised ValueChangedEvent, so listeners are called before the
    // colours follow the new value.
    InitializeColors();
}

void KUIToggleButton::DoStateTransition(eSelectionState state, bool isInstant) {
    KUIToggle::DoStateTransition(state, isInstant);
    // Being on outranks the selection state: a highlighted toggle that is on keeps its pressed
    // colours. When it is off, any state other than pressed or highlighted gets the normal
    // colours.
    if (IsOn() || state == eSelectionState::PRESSED)
        SetPressedColors();
    else if (state == eSelectionState::HIGHLIGHTED)
        SetHighlightedColors();
    else
        SetNormalColors();
}

void KUIToggleButton::OnPointerDown(PointerEventData& event) {
    KUIToggle::OnPointerDown(event);
    // In this and the following handlers the base call comes first, so the colours chosen here are
    // the last ones requested for the event.
    SetPressedColors();
}

void KUIToggleButton::OnPointerUp(PointerEventData& event) {
    KUIToggle::OnPointerUp(event);
    SetRestingColors();
}

void KUIToggleButton::OnPointerEnter(PointerEventData& event) {
    KUIToggle::OnPointerEnter(event);
    // Hovering highlights the toggle even when it is on; OnPointerExit brings back the resting
    // colours for its value.
    SetHighlightedColors();
}

void KUIToggleButton::OnPointerExit(PointerEventData& event) {
    KUIToggle::OnPointerExit(event);
    SetRestingColors();
}

void KUIToggleButton::OnSelect() {
    KUIToggle::OnSelect();
    SetHighlightedColors();
}

void KUIToggleButton::OnDeselect() {
    KUIToggle::OnDeselect();
    SetRestingColors(true);
}

void KUIToggleButton::OnSubmit() {
    KUIToggle::OnSubmit();
    SetPressedColors();
}

// The switch

void KUIToggleSwitch::Describe(Fields<KUIToggleSwitch>& fields) {
    fields.Optional("background", &KUIToggleSwitch::_background);
    fields.Optional("foreground", &KUIToggleSwitch::_foreground);
    fields.Optional("offPositionAnchor", &KUIToggleSwitch::_offPositionAnchor);
    fields.Optional("onPositionAnchor", &KUIToggleSwitch::_onPositionAnchor);
    fields.Optional("stateIndicator", &KUIToggleSwitch::_stateIndicator);
    fields.Optional("easeType", &KUIToggleSwitch::_easeType);
    fields.Optional("animationDuration", &KUIToggleSwitch::_animationDuration);
    fields.Optional("backgroundColorActive", &KUIToggleSwitch::_backgroundColorActive);
    fields.Optional("backgroundColorInactive", &KUIToggleSwitch::_backgroundColorInactive);
}

void KUIToggleSwitch::WhenCreated() {
    KUIToggle::WhenCreated();
    // Remembered so that WhenStarted can tell whether the value changed between creation and
    // start.
    _wasOnInAwake = IsOn();
    // The user must be able to turn a lone switch off.
    if (const Ref<ToggleGroup> group = GetComponent<ToggleGroup>()) group->SetAllowingSwitchOff(true);
    SetIndicatorPosition(GetTargetPosition(), true);
}

void KUIToggleSwitch::WhenStarted() {
    KUIToggle::WhenStarted();
    // Decides whether the next value change animates. If the toggle was on at creation and is off
    // by now, this is false, so the next change moves the indicator at once and the ones after it
    // animate.
    _isInitialized = IsOn() == _wasOnInAwake;
    // The anchors have their places only once the canvas has been laid out.
    UiCanvas::RefreshAll();
    SetIndicatorPosition(GetTargetPosition(), true);
}

// Moves the indicator to a world position. SetPosition converts it to the parent's space, and the
// change in local position is added to the anchored position: a local x going from -20 to 20 adds
// 40. Callers must have checked that there is an indicator.
void KUIToggleSwitch::MoveIndicatorTo(Vector3 position) {
    SceneObject& knob = _stateIndicator->GetObject();
    const Vector3 before = knob.GetLocalPosition();
    knob.SetPosition(position);
    // A rectangle keeps its place from its anchored position, so the move goes there.
    _stateIndicator->SetAnchoredPosition(_stateIndicator->GetAnchoredPosition() +
                                         Vector2(knob.GetLocalPosition() - before));
}

void KUIToggleSwitch::WhenDestroyed() {
    // The tween's callback captures this object, so it must not outlive it.
    Tween::StopAll(this);
    KUIToggle::WhenDestroyed();
}

void KUIToggleSwitch::OnValueChanged(bool value) {
    KUIToggle::OnValueChanged(value);
    // The exchange reads the old flag and sets it in one step: a change made before initialization
    // places the indicator instantly, and the ones after it slide.
    SetIndicatorPosition(GetTargetPosition(), !std::exchange(_isInitialized, true));
}

// Answers in world space, as MoveIndicatorTo expects, with the anchor that fits the current value.
// A missing anchor gives the zero vector.
Vector3 KUIToggleSwitch::GetTargetPosition() const {
    const Ref<RectTransform>& anchor = IsOn() ? _onPositionAnchor : _offPositionAnchor;
    return anchor ? anchor->GetObject().GetPosition() : Vector3(0);
}

void KUIToggleSwitch::SetIndicatorPosition(Vector3 position, bool isInstant) {
    if (!_stateIndicator) return;
    if (isInstant) {
        MoveIndicatorTo(position);
        UpdateBackgroundColor();
        return;
    }
    // Ends the slide of an earlier change first; two tweens running at once would pull the
    // indicator in opposite directions.
    Tween::StopAll(this);
    const bool isOn = IsOn();
    // The ratio runs from 0 to 1 when turning on and from 1 to 0 when turning off. `position`
    // serves only the instant move; the slide reads both anchors at every step, so it follows them
    // if they move meanwhile.
    Tween::Value(this, isOn ? 0.0f : 1.0f, isOn ? 1.0f : 0.0f, _animationDuration, [this](float ratio) {
        UpdateInterpolation(ratio);
    }).Ease(_easeType);
}

void KUIToggleSwitch::UpdateInterpolation(float ratio) {
    // Keeps an easing that overshoots within the anchors and the two colours: 1.1 is treated as 1.
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    if (_background && ShouldStyleBackground())
        SetBackgroundColor(_backgroundColorInactive + (_backgroundColorActive - _backgroundColorInactive) * ratio);
    if (_stateIndicator && _offPositionAnchor && _onPositionAnchor) {
        const Vector3 off = _offPositionAnchor->GetObject().GetPosition();
        const Vector3 on = _onPositionAnchor->GetObject().GetPosition();
        // A ratio of 0 is the off anchor and 1 the on anchor. With off at x = 100 and on at x =
        // 140, a ratio of 0.25 puts the indicator at 110.
        MoveIndicatorTo(off + (on - off) * ratio);
    }
}

void KUIToggleSwitch::UpdateBackgroundColor() {
    if (ShouldStyleBackground()) SetBackgroundColor(GetTargetBackgroundColor());
}

void KUIToggleSwitch::SetBackgroundColor(Color color) {
    if (_background) _background->SetColor(color);
}

void KUIToggleSwitch::SetForegroundColor(Color color) {
    if (_foreground) _foreground->SetColor(color);
}

void KUIToggleSwitch::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    KUIToggle::SetStyle(style);
    // Without a style, or when the background is not to be styled, the foreground colour stays
    // unchanged as well.
    if (!style || !ShouldStyleBackground()) return;
    _backgroundColorActive = style->ToggleSwitchColors.NormalColor;
    // The style's disabled colour stands for the switch being off, not for one that cannot be
    // used.
    _backgroundColorInactive = style->ToggleSwitchColors.DisabledColor;
    SetForegroundColor(style->NeutralColor);
    UpdateBackgroundColor();
}

// The group

void KUIToggleGroup::Describe(Fields<KUIToggleGroup>&) {}

void KUIToggleGroup::AddToggle(const Ref<Toggle>& toggle) {
    // A toggle is taken only once, since a second handler would be attached for the same toggle.
    // Null is ignored.
    if (!toggle || std::ranges::find(_toggles, toggle) != _toggles.end()) return;
    RegisterToggle(toggle);
    // Adding does not announce a toggle that is already on; that waits for the next value change
    // in the group.
    toggle->ValueChanged.Add(this, &KUIToggleGroup::OnToggleValueChanged);
    _toggles.push_back(toggle);
}

void KUIToggleGroup::RemoveToggle(const Ref<Toggle>& toggle) {
    // Only toggles taken by AddToggle are let go, so the registration, the handler and the list
    // entry end together.
    if (!toggle || std::ranges::find(_toggles, toggle) == _toggles.end()) return;
    UnregisterToggle(toggle);
    toggle->ValueChanged.Remove(this, &KUIToggleGroup::OnToggleValueChanged);
    std::erase(_toggles, toggle);
}

// The first of the toggles that are on, or null when none is; with several on, the others are
// passed over.
Ref<Toggle> KUIToggleGroup::GetActiveToggle() const {
    const std::vector<Ref<Toggle>> active = GetActiveToggles();
    return active.empty() ? nullptr : active.front();
}

void KUIToggleGroup::OnActiveToggleChanged(const Ref<Toggle>& toggle) { ActiveToggleChanged(toggle); }

void KUIToggleGroup::OnToggleValueChanged(bool) {
    const Ref<Toggle> active = GetActiveToggle();
    // One switch from A to B changes two values and calls this twice. If B is already on when A's
    // change arrives, the first call announces B and the second finds it already selected and
    // stops here.
    if (active == _selectedToggle) return;
    // Stored before the event is raised, so that a listener which changes a toggle is compared
    // with the new selection.
    _selectedToggle = active;
    OnActiveToggleChanged(active);
}

}
