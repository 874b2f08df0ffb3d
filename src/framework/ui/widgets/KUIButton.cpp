/*
 * Turns pointer, selection and submit input into the events Selected, Deselected, Pressed and
 * Released, and into colours for the background and the label. The handlers call the base class
 * first, then raise events and repaint. One tap can reach both `OnPointerUp` and `OnPointerClick`,
 * so a shared flag keeps Released from being raised twice. The style mask, worked out on first
 * use, decides whether the background is painted. `KUIButtonAds` puts a filter in front of the
 * pointer handlers that asks for a real press.
 */
#include "framework/ui/widgets/KUIButton.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/widgets/KUIEventSystem.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIButton, Button);
REGISTER_TYPE(KUIButtonAds, KUIButton);

std::string PlatformUtility::GetTargetPlatform() { return "Android"; }

void PlatformStyleMaskPair::Describe(Fields<PlatformStyleMaskPair>& fields) {
    fields.Required("platform", &PlatformStyleMaskPair::Platform);
    fields.Required("mask", &PlatformStyleMaskPair::Mask);
}

void KUIButton::Describe(Fields<KUIButton>& fields) {
    fields.Optional("defaultStyleMask", &KUIButton::DefaultStyleMask);
    fields.Optional("platformSpecificStyleMasks", &KUIButton::PlatformSpecificStyleMasks);
    fields.Optional("text", &KUIButton::_text);
    fields.Optional("isTextStyled", &KUIButton::_isTextStyled);
    fields.Optional("textColors", &KUIButton::_textColors);
}

void KUIButton::SetInteractable(bool isInteractable) {
    if (isInteractable == Selectable::GetInteractable()) return;
    // Has to change before the repaint, because the paint helpers do nothing while the button is
    // not interactable.
    Selectable::SetInteractable(isInteractable);
    if (isInteractable) SetNormalColors();
}

KUIStyleMask PlatformStyleMaskPair::Resolve(const std::vector<PlatformStyleMaskPair>& rows, int defaultMask) {
    OrderedMap<std::string, int> masks;
    for (size_t row = 0; row < rows.size(); ++row) {
        // The first row for a platform wins. Two "Android" rows at 0 and 1 get the keys "Android"
        // and "Android1", so the lookup below finds the mask of row 0. With no row for the
        // platform, the default mask is used.
        const std::string key =
            masks.contains(rows[row].Platform) ? rows[row].Platform + std::to_string(row) : rows[row].Platform;
        if (!masks.contains(key)) masks[key] = rows[row].Mask;
    }
    const auto found = masks.find(PlatformUtility::GetTargetPlatform());
    return static_cast<KUIStyleMask>(found != masks.end() ? found->second : defaultMask);
}

void KUIButton::SetActiveStyleMask() {
    // `exchange` sets the flag and returns its old value, so the mask is resolved once and later
    // edits to the rows or the default are not picked up here.
    if (std::exchange(_isStyleMaskInitialized, true)) return;
    _activeStyleMask = PlatformStyleMaskPair::Resolve(PlatformSpecificStyleMasks, DefaultStyleMask);
}

KUIStyleMask KUIButton::GetActiveStyleMask() {
    SetActiveStyleMask();
    return _activeStyleMask;
}

// Repaints in the normal colours at once, even while the button is highlighted or pressed.
void KUIButton::SetForegroundColors(const ColorBlock& colors) {
    _textColors = colors;
    SetNormalColors();
}

void KUIButton::SetNormalColors() {
    SetBackgroundColor(GetColors().NormalColor);
    CrossfadeForegroundColor(_textColors.NormalColor);
}

void KUIButton::SetHighlightedColors() {
    SetBackgroundColor(GetColors().HighlightedColor);
    CrossfadeForegroundColor(_textColors.HighlightedColor);
}

void KUIButton::SetPressedColors() {
    SetBackgroundColor(GetColors().PressedColor);
    CrossfadeForegroundColor(_textColors.PressedColor);
}

void KUIButton::SetDisabledColors() {
    SetBackgroundColor(GetColors().DisabledColor);
    CrossfadeForegroundColor(_textColors.DisabledColor);
}

void KUIButton::SetBackgroundColor(Color color) {
    const Ref<Graphic> target = GetTargetGraphic();
    // A colour asked for while the button is not interactable is dropped, not remembered, which is
    // why `SetInteractable` repaints when it turns the button on.
    if (!target || !HasFlag(GetActiveStyleMask(), KUIStyleMask::Background) || !Selectable::GetInteractable()) return;
    target->CrossFadeColor(color, GetColors().FadeDuration, true, true);
}

void KUIButton::CrossfadeForegroundColor(Color color) {
    if (!_text || !_isTextStyled || !Selectable::GetInteractable()) return;
    // Each repaint puts the label's own colour back to white, so a colour set on it elsewhere does
    // not last while the label is styled.
    _text->SetColor(Color::White());
    // The label follows the background's pace, so that both land together.
    _text->CrossFadeColor(color, GetColors().FadeDuration, true, true);
}

void KUIButton::DoStateTransition(eSelectionState state, bool isInstant) {
    // `isInstant` reaches the base only; the colours set below still take the fade duration.
    Button::DoStateTransition(state, isInstant);
    switch (state) {
    case eSelectionState::HIGHLIGHTED: SetHighlightedColors(); break;
    case eSelectionState::PRESSED: SetPressedColors(); break;
    case eSelectionState::DISABLED: SetDisabledColors(); break;
    case eSelectionState::NORMAL:
    // A selected button wears the normal colours here; the highlight on selection comes from
    // `OnSelect`.
    case eSelectionState::SELECTED: SetNormalColors(); break;
    }
}

void KUIButton::InvokeIfInteractable(const Event<IKUIButton&>& event) {
    if (IsInteractable() && !event.IsEmpty()) event(*this);
}

bool KUIButton::IsBelowDragThreshold(Vector2 down, Vector2 up) {
    const auto* system = dynamic_cast<const KUIEventSystem*>(Engine::EventSystem::GetCurrent().Get());
    // Without a `KUIEventSystem` as the current one there is no threshold, so no release counts as
    // a tap.
    if (!system) return false;
    // Strictly below: with a threshold of 10, a move from (0, 0) to (6, 8) covers exactly 10 and
    // is already a drag.
    return glm::distance(down, up) < static_cast<float>(system->GetDragThreshold());
}

bool KUIButton::IsEventSystemEnabled() { return Engine::EventSystem::IsCurrentEnabled(); }

void KUIButton::ClearSelection() { KUIEventSystem::SetSelectedObject(nullptr); }

void KUIButton::OnPointerEnter(PointerEventData& event) {
    Button::OnPointerEnter(event);
    _isPointerInside = true;
    SetHighlightedColors();
    InvokeIfInteractable(Selected);
}

void KUIButton::OnPointerExit(PointerEventData& event) {
    Button::OnPointerExit(event);
    _isPointerInside = false;
    SetNormalColors();
    InvokeIfInteractable(Deselected);
    ClearSelection();
}

void KUIButton::OnSelect() {
    Button::OnSelect();
    // Selection counts as the pointer being inside, so a press that follows can raise Pressed
    // without an enter event.
    _isPointerInside = true;
    InvokeIfInteractable(Selected);
    SetHighlightedColors();
}

void KUIButton::OnDeselect() {
    Button::OnDeselect();
    _isPointerInside = false;
    InvokeIfInteractable(Deselected);
    SetNormalColors();
}

void KUIButton::OnPointerDown(PointerEventData& event) {
    Button::OnPointerDown(event);
    // A release that raised nothing for want of a click must not swallow the tap that starts here.
    _didPointerUpHandleReleasedAction = false;
    _pointerDownPosition = event.Position;
    if (_isPointerInside) InvokeIfInteractable(Pressed);
    SetPressedColors();
}

void KUIButton::OnPointerUp(PointerEventData& event) {
    Button::OnPointerUp(event);
    _pointerUpPosition = event.Position;
    // A release outside the button, or one that moved too far, raises nothing here and leaves
    // Released to `OnPointerClick`, if a click follows.
    if (_isPointerInside && IsBelowDragThreshold(_pointerDownPosition, _pointerUpPosition) && IsEventSystemEnabled()) {
        // Set before the event and regardless of whether it is raised, so the click of the same
        // tap is passed over either way.
        _didPointerUpHandleReleasedAction = true;
        InvokeIfInteractable(Released);
        ClearSelection();
    }
    _pointerDownPosition = _pointerUpPosition = Vector2(0);
    // Returns to the normal colours even when the pointer is still over the button.
    SetNormalColors();
}

void KUIButton::OnPointerClick(PointerEventData& event) {
    Button::OnPointerClick(event);
    // Reading the flag also clears it, so one handled release silences one click and no more.
    if (std::exchange(_didPointerUpHandleReleasedAction, false)) return;
    if (!IsEventSystemEnabled()) return;
    InvokeIfInteractable(Released);
    ClearSelection();
}

void KUIButton::OnSubmit() {
    Button::OnSubmit();
    _isPointerInside = true;
    if (!IsEventSystemEnabled()) return;
    // A submit has no down and up of its own, so Released is raised directly, with no Pressed
    // before it.
    InvokeIfInteractable(Released);
    SetPressedColors();
}

// Lets go of the subscribers before the base is torn down, so their handlers are not called from
// then on.
void KUIButton::WhenDestroyed() {
    Deselected.Clear();
    Pressed.Clear();
    Released.Clear();
    Selected.Clear();
    Button::WhenDestroyed();
}

void KUIButtonAds::Describe(Fields<KUIButtonAds>&) {}

// Looks at the mouse first, then at the first touch alone; a second finger that lands while the
// first rests does not count.
bool KUIButtonAds::WasPrimaryPressedThisFrame() {
    if (Input::GetMouse().WasPressed) return true;
    const std::vector<Finger>& touches = Input::GetTouches();
    return !touches.empty() && touches.front().Phase == eFingerPhase::BEGAN;
}

void KUIButtonAds::OnPointerDown(PointerEventData& event) {
    // Remembered until the next pointer down, so the up, click and exit that follow share its
    // verdict. A down without a press in this frame is dropped, and they are dropped with it.
    _wasButtonPressed = WasPrimaryPressedThisFrame();
    if (_wasButtonPressed) KUIButton::OnPointerDown(event);
}

void KUIButtonAds::OnPointerUp(PointerEventData& event) {
    if (_wasButtonPressed) KUIButton::OnPointerUp(event);
}

void KUIButtonAds::OnPointerClick(PointerEventData& event) {
    if (_wasButtonPressed) KUIButton::OnPointerClick(event);
}

void KUIButtonAds::OnPointerEnter(PointerEventData& event) {
    // An enter can come before the down that sets the flag, so a press in this frame is accepted
    // too. If that enter were lost, `_isPointerInside` could stay false and the down would not
    // raise Pressed.
    if (_wasButtonPressed || WasPrimaryPressedThisFrame()) KUIButton::OnPointerEnter(event);
}

void KUIButtonAds::OnPointerExit(PointerEventData& event) {
    if (_wasButtonPressed) KUIButton::OnPointerExit(event);
}

}
