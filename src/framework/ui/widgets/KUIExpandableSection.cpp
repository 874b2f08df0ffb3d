/*
 * Opens and closes a section by tweening its preferred size, and scrolls a list to the selected
 * button. A toggle's change steps the section's indicator and calls `Open` or `Close` on the
 * layout element, which animates one ratio, 0 for closed and 1 for open, that sets width and
 * height together. The open state is not stored but read back from the preferred height, so
 * whatever sets that height also changes what `IsOpen` and `IsClosed` report. The scroller works
 * apart from this: it listens for its buttons being selected and tweens the scroll view when one
 * is out of sight.
 */
#include "framework/ui/widgets/KUIExpandableSection.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiCanvas.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/ui/layouts/CanvasElementEvents.h"
#include "framework/ui/widgets/KUIEventSystem.h"
#include "framework/ui/widgets/KUIToggle.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIExpandableLayoutElement, KUILayoutElement);
REGISTER_TYPE(SpriteSwapper, Component);
REGISTER_TYPE(KUIExpandableSection, Component);
REGISTER_TYPE(KUIAutoScroller, Component);

void KUIExpandableLayoutElement::Describe(Fields<KUIExpandableLayoutElement>& fields) {
    fields.Optional("matchContentWidth", &KUIExpandableLayoutElement::_matchContentWidth);
    fields.Optional("matchContentHeight", &KUIExpandableLayoutElement::_matchContentHeight);
    fields.Optional("closeEaseType", &KUIExpandableLayoutElement::_closeEaseType);
    fields.Optional("closeDuration", &KUIExpandableLayoutElement::_closeDuration);
    fields.Optional("closedHeight", &KUIExpandableLayoutElement::_closedHeight);
    fields.Optional("closedWidth", &KUIExpandableLayoutElement::_closedWidth);
    fields.Optional("openEaseType", &KUIExpandableLayoutElement::_openEaseType);
    fields.Optional("openDuration", &KUIExpandableLayoutElement::_openDuration);
    fields.Optional("openedWidth", &KUIExpandableLayoutElement::_openedWidth);
    fields.Optional("openedHeight", &KUIExpandableLayoutElement::_openedHeight);
    fields.Optional("toggleObjects", &KUIExpandableLayoutElement::_toggleObjects);
}

void KUIExpandableLayoutElement::WhenCreated() {
    KUILayoutElement::WhenCreated();
    _canvasElementEvents = GetComponent<CanvasElementEvents>();
    // Small devices snap, rather than animate every frame of the layout.
    if (const auto hardware = CoreServices::Get<IHardwareService>(); hardware && hardware->GetSystemMemorySize() < 1024)
        _openDuration = _closeDuration = 0;
}

void KUIExpandableLayoutElement::WhenEnabled() {
    KUILayoutElement::WhenEnabled();
    if (_canvasElementEvents)
        _canvasElementEvents->LayoutCompleted.AddOnce(this, &KUIExpandableLayoutElement::OnLayoutCompleted);
}

void KUIExpandableLayoutElement::WhenDisabled() {
    if (_canvasElementEvents)
        _canvasElementEvents->LayoutCompleted.Remove(this, &KUIExpandableLayoutElement::OnLayoutCompleted);
    KUILayoutElement::WhenDisabled();
}

void KUIExpandableLayoutElement::WhenDestroyed() {
    // The tween's step function holds a bare `this`, so it must not outlive the element.
    Tween::StopAll(this);
    KUILayoutElement::WhenDestroyed();
}

void KUIExpandableLayoutElement::AfterFrame() {
    KUILayoutElement::AfterFrame();
    // Reading the flag clears it, so several layouts in one frame are handled once. A layout that
    // finishes with the element closed runs the whole closing again, so listeners may hear
    // `Closed` without a new `Close`.
    if (!std::exchange(_wasLayoutRebuilt, false)) return;
    if (IsClosed()) CompleteClose();
}

// Partway through the animation neither test holds: with heights of 0 and 300, a preferred height
// of 150 is neither open nor closed. An opened height of 0 never counts as open.
bool KUIExpandableLayoutElement::IsOpen() const {
    return GetPreferredHeight() > 0 && GetPreferredHeight() == _openedHeight;
}

bool KUIExpandableLayoutElement::IsClosed() const {
    return GetPreferredHeight() == -1 || GetPreferredHeight() == _closedHeight;
}

void KUIExpandableLayoutElement::SetToggleObjectsActive(bool isActive) {
    for (const Ref<SceneObject>& object : _toggleObjects)
        if (object) object->SetActive(isActive);
}

namespace {

// A height of 75 between 0 and 300 gives 0.25. Equal ends would divide by zero, so they count as
// fully open.
float CurrentRatio(float value, float closed, float opened) {
    return opened == closed ? 1.0f : std::clamp((value - closed) / (opened - closed), 0.0f, 1.0f);
}

}

void KUIExpandableLayoutElement::Open() {
    OpenStarted();
    // The objects come on before `UpdateConstraints` measures, so that their sizes can count.
    SetToggleObjectsActive(true);
    // A second toggle while the first still runs carries on from where the size is now.
    const float from = IsClosed() ? 0.0f : CurrentRatio(GetPreferredHeight(), _closedHeight, _openedHeight);
    // This can leave the height at -1, so `from` has to be read above, and `UpdateInterpolation`
    // below puts a real height back before the tween's first step.
    UpdateConstraints();
    Tween::StopAll(this);
    UpdateInterpolation(from);
    Tween::Value(this, from, 1.0f, _openDuration, [this](float t) { UpdateInterpolation(t); })
        .Ease(_openEaseType)
        .Then({this, &KUIExpandableLayoutElement::OnOpened});
}

void KUIExpandableLayoutElement::Close() {
    // A height below zero gives no ratio, so closing then starts from fully open. Closing from
    // halfway still takes the whole `_closeDuration`.
    const float from =
        GetPreferredHeight() < 0 ? 1.0f : CurrentRatio(GetPreferredHeight(), _closedHeight, _openedHeight);
    Tween::StopAll(this);
    Tween::Value(this, from, 0.0f, _closeDuration, [this](float t) { UpdateInterpolation(t); })
        .Ease(_closeEaseType)
        .Then({this, &KUIExpandableLayoutElement::CompleteClose});
}

// Width and height share the ratio: with heights of 0 and 300, 0.5 gives a height of 150. The
// clamp keeps an ease that overshoots from passing either end.
void KUIExpandableLayoutElement::UpdateInterpolation(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    SetPreferredHeight(_closedHeight + t * (_openedHeight - _closedHeight));
    SetPreferredWidth(_closedWidth + t * (_openedWidth - _closedWidth));
}

void KUIExpandableLayoutElement::CompleteClose() {
    SetToggleObjectsActive(false);
    KUIEventSystem::SetSelectedObject(nullptr);
    Closed();
}

Vector2 KUIExpandableLayoutElement::GetMaxPreferredSize(const std::vector<Ref<RectTransform>>& rects,
                                                        RectTransform& root) {
    LayoutRebuilder::ForceRebuildImmediate(root);
    // Width and height are taken separately, so rectangles of 200 by 50 and 100 by 80 give 200 by
    // 80. An empty list gives zero.
    Vector2 size{0};
    for (const Ref<RectTransform>& rect : rects) {
        if (!rect) continue;
        size.x = std::max(size.x, LayoutUtility::GetPreferredSize(*rect, eAxis::HORIZONTAL));
        size.y = std::max(size.y, LayoutUtility::GetPreferredSize(*rect, eAxis::VERTICAL));
    }
    return size;
}

void KUIExpandableLayoutElement::UpdateConstraints() {
    const bool wasOpen = IsOpen();
    SetPreferredHeight(-1);
    if (_matchContentWidth || _matchContentHeight) {
        std::vector<Ref<RectTransform>> rects = GetComponentsInChildren<RectTransform>();
        std::erase(rects, GetRectTransform());
        const Vector2 measured = GetMaxPreferredSize(rects, *GetRectTransform());
        if (_matchContentWidth) _openedWidth = measured.x;
        if (_matchContentHeight) _openedHeight = measured.y;
    }
    _openedWidth = std::max(_openedWidth, 0.0f);
    _openedHeight = std::max(_openedHeight, 0.0f);
    _closedWidth = std::max(_closedWidth, 0.0f);
    _closedHeight = std::max(_closedHeight, 0.0f);
    // Otherwise the height stays at -1 until the caller sets it, as `Open` does.
    if (wasOpen) {
        SetPreferredHeight(_openedHeight);
        SetPreferredWidth(_openedWidth);
    }
}

void SpriteSwapper::Describe(Fields<SpriteSwapper>& fields) {
    fields.Optional("image", &SpriteSwapper::_image);
    fields.Optional("sprites", &SpriteSwapper::_sprites);
    fields.Optional("index", &SpriteSwapper::_index);
}

void SpriteSwapper::Next() {
    if (_sprites.empty()) return;
    _index = Modulo(_index + 1, static_cast<int>(_sprites.size()));
    UpdateImage();
}

void SpriteSwapper::Previous() {
    if (_sprites.empty()) return;
    // Stepping back from index 0 of three sprites gives `Modulo(-1, 3)`, which is 2, where a plain
    // remainder would give -1.
    _index = Modulo(_index - 1, static_cast<int>(_sprites.size()));
    UpdateImage();
}

void SpriteSwapper::UpdateImage() { UpdateImage(_image, _sprites, _index); }

void SpriteSwapper::UpdateImage(const Ref<Image>& image, const std::vector<std::shared_ptr<Sprite>>& sprites,
                                int index) {
    // An index out of range or an empty slot leaves the picture as it was.
    if (image && index >= 0 && index < std::ssize(sprites) && sprites[index]) image->SetSprite(sprites[index]);
}

void KUIExpandableSection::Describe(Fields<KUIExpandableSection>& fields) {
    fields.Optional("expandable", &KUIExpandableSection::_expandable);
    fields.Optional("toggle", &KUIExpandableSection::_toggle);
    fields.Optional("stateIndicator", &KUIExpandableSection::_stateIndicator);
}

void KUIExpandableSection::WhenEnabled() {
    if (_toggle) _toggle->ValueChanged.AddOnce(this, &KUIExpandableSection::OnToggleChanged);
}

void KUIExpandableSection::WhenDisabled() {
    if (_toggle) _toggle->ValueChanged.Remove(this, &KUIExpandableSection::OnToggleChanged);
}

void KUIExpandableSection::OnToggleChanged(bool isOn) {
    // The indicator steps on each change without looking at `isOn`, so its first sprite has to
    // match the toggle's first state.
    if (_stateIndicator) _stateIndicator->Next();
    if (!_expandable) return;
    if (isOn)
        _expandable->Open();
    else
        _expandable->Close();
}

void KUIAutoScroller::Describe(Fields<KUIAutoScroller>& fields) {
    fields.Optional("easeType", &KUIAutoScroller::_easeType);
    fields.Optional("animationDuration", &KUIAutoScroller::_animationDuration);
    fields.Optional("edgePadding", &KUIAutoScroller::_edgePadding);
}

void KUIAutoScroller::WhenCreated() {
    _scroller = GetComponentInChildren<KUIScrollRect>();
    if (_scroller) _scrollerRect = _scroller->GetRectTransform();
    // The list is taken once, so buttons added later are not followed; inactive ones are in it and
    // are heard once shown.
    _buttons = GetComponentsInChildren<IKUIButton>(eSearch::INCLUDE_INACTIVE);
}

void KUIAutoScroller::WhenEnabled() {
    for (const Ref<IKUIButton>& button : _buttons)
        if (button) button->Selected.AddOnce(this, &KUIAutoScroller::OnButtonSelected);
}

void KUIAutoScroller::WhenDisabled() {
    for (const Ref<IKUIButton>& button : _buttons)
        if (button) button->Selected.Remove(this, &KUIAutoScroller::OnButtonSelected);
}

void KUIAutoScroller::WhenDestroyed() { Tween::StopAll(this); }

bool KUIAutoScroller::IsRectOnScreen(const Ref<UiCanvas>& canvas, const Ref<RectTransform>& rectTransform,
                                     float padding) {
    if (!canvas) throw ArgumentNullError("canvas");
    if (!rectTransform) throw ArgumentNullError("rectTransform");
    std::array<Vector3, 4> corners = rectTransform->GetWorldCorners();
    if (!canvas->IsOverlay())
        for (Vector3& corner : corners)
            corner = Vector3(canvas->WorldToScreen(corner), 0);
    const Vector2Int screen = Screen::GetNativeSize();
    const Vector3 low = corners[0], high = corners[2];
    return low.x - padding >= 0 && low.y - padding >= 0 && high.x + padding <= static_cast<float>(screen.x) &&
           high.y + padding <= static_cast<float>(screen.y);
}

float KUIAutoScroller::GetVerticalNormalizedPosition(const Ref<RectTransform>& target) const {
    if (!_scroller || !_scroller->GetContent() || !target) return 0;
    const Ref<RectTransform> content = _scroller->GetContent();
    const float bottom = content->GetWorldCorners()[0].y;
    const float height = content->GetSize().y;
    if (height <= 0) return 0;
    // With the content's bottom at 0 and a height of 1000, a target at 300 gives 300 / 750 = 0.4,
    // and one at 750 or above gives 1.
    return std::clamp((target->GetObject().GetPosition().y - bottom) / (height * 0.75f), 0.0f, 1.0f);
}

void KUIAutoScroller::ScrollToPosition(const Ref<RectTransform>& target) {
    if (!_scroller || !_scrollerRect) return;
    // A new target replaces the running scroll and starts from wherever that had got to. A null
    // target scrolls to 0.
    Tween::StopAll(this);
    Tween::Value(this, _scroller->GetVerticalNormalizedPosition(), GetVerticalNormalizedPosition(target),
                 _animationDuration, [this](float ratio) { OnScrollUpdated(ratio); })
        .Ease(_easeType);
}

void KUIAutoScroller::OnScrollUpdated(float ratio) {
    if (_scroller) _scroller->SetVerticalNormalizedPosition(ratio);
}

void KUIAutoScroller::OnButtonSelected(IKUIButton& button) {
    // `IKUIButton` itself offers no transform, so the button is cast across to its component; one
    // that is not a component is ignored.
    const auto* component = dynamic_cast<const Component*>(&button);
    if (!component || !_scroller) return;
    const Ref<RectTransform> rect = component->GetComponent<RectTransform>();
    const Ref<UiCanvas> canvas = _scroller->GetCanvas();
    if (!rect || !canvas) return;
    // The padding is negated, so with 100 a button whose lower edge is 60 pixels below the screen
    // still counts as visible, while one 120 pixels below starts a scroll.
    if (!IsRectOnScreen(canvas, rect, -_edgePadding)) ScrollToPosition(rect);
}

}
