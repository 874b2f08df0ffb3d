/*
 * Slides a panel between a displayed position and a hidden one that lies a fixed offset away, with
 * optional sounds. Every way of showing or hiding calls Initialize first, since that is where the
 * displayed position is learnt. Show and Hide then record the new state and hand the target to
 * Animate, which replaces any slide in progress. When a slide completes, its callback reports
 * whether the panel is now hidden.
 */
#include "framework/ui/components/panels/UIPanel.h"

#include "framework/audio/AudioManager.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIPanel, Observer);

void UIPanel::Describe(Fields<UIPanel>& fields) {
    fields.Optional("hiddenPositionDiff", &UIPanel::HiddenPositionDiff);
    fields.Optional("animationDuration", &UIPanel::AnimationDuration);
    fields.Optional("isLocal", &UIPanel::IsLocal);
    fields.Optional("shouldHideOnStart", &UIPanel::ShouldHideOnStart);
    fields.Optional("sfxShow", &UIPanel::SfxShow);
    fields.Optional("sfxHide", &UIPanel::SfxHide);
    fields.Optional("isHiddenAtStart", &UIPanel::IsHiddenAtStart);
    fields.Optional("isAnchored", &UIPanel::_isAnchored);
    fields.Optional("easeType", &UIPanel::_easeType);
}

// The engine has no screen-space rectangles: an anchored position is the position itself.
Vector3 UIPanel::GetPosition(Ref<SceneObject> gameObject, bool /*isAnchored*/, eSpace space) {
    if (!gameObject) throw ArgumentNullError("gameObject");
    switch (space) {
    case eSpace::WORLD: return gameObject->GetPosition();
    case eSpace::LOCAL: return gameObject->GetLocalPosition();
    }
    // Any other space reads as zero, while SetPosition does nothing for it.
    return Vector3(0);
}

void UIPanel::SetPosition(Ref<SceneObject> gameObject, bool /*isAnchored*/, eSpace space, Vector3 position) {
    if (!gameObject) throw ArgumentNullError("gameObject");
    switch (space) {
    case eSpace::WORLD: gameObject->SetPosition(position); break;
    case eSpace::LOCAL: gameObject->SetLocalPosition(position); break;
    }
}

Vector3 UIPanel::GetPosition() const {
    return GetPosition(&GetObject(), _isAnchored, IsLocal ? eSpace::LOCAL : eSpace::WORLD);
}

void UIPanel::SetPosition(Vector3 position) {
    SetPosition(&GetObject(), _isAnchored, IsLocal ? eSpace::LOCAL : eSpace::WORLD, position);
}

Vector3 UIPanel::GetEulerAngles() const {
    return IsLocal ? GetObject().GetLocalEulerAngles() : GetObject().GetEulerAngles();
}

void UIPanel::WhenStarted() {
    Observer::WhenStarted();
    Initialize();
}

void UIPanel::Initialize() {
    // The flag is set before the work, so the call to Hide below comes back here and returns at
    // once instead of recursing.
    if (std::exchange(IsInitialized, true)) return;
    const Vector3 position = GetPosition();
    if (IsHiddenAtStart) {
        _isHidden = true;
        // Such a panel is laid out at its hidden place, so the offset is taken off. At (0, -500)
        // with an offset of (0, -500) it is displayed at (0, 0).
        DisplayedPosition = position - HiddenPositionDiff;
        return;
    }
    DisplayedPosition = position;
    // The displayed position must be stored by now, because Hide computes its target from it. A
    // duration of zero puts the panel there without a slide.
    if (ShouldHideOnStart) Hide(0.0f, false, true, false);
}

void UIPanel::Toggle(bool display) {
    Initialize();
    if (display)
        Show(true, true, false);
    else
        Hide(true, true, false);
}

void UIPanel::Show(bool playSFX, bool canPause, bool useUnscaledTime) {
    Initialize();
    if (playSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(SfxShow);
    // Set before the slide starts, because the completion callback passes this flag on.
    _isHidden = false;
    Animate(DisplayedPosition, AnimationDuration, canPause, useUnscaledTime);
}

void UIPanel::Hide(bool playSFX, bool canPause, bool useUnscaledTime) {
    Initialize();
    Hide(AnimationDuration, playSFX, canPause, useUnscaledTime);
}

void UIPanel::Hide(float duration, bool playSFX, bool canPause, bool useUnscaledTime) {
    Initialize();
    if (playSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(SfxHide);
    _isHidden = true;
    Animate(DisplayedPosition + HiddenPositionDiff, duration, canPause, useUnscaledTime);
}

void UIPanel::HideImmediate(bool stopAnimation) {
    // A panel put away before its first frame must still learn where it is shown, or it would later take its hidden
    // place for its displayed one.
    Initialize();
    // If this is skipped, a slide already running stays in charge of the panel and
    // CurrentAnimation still refers to it.
    if (stopAnimation) StopSlide();
    SetPosition(DisplayedPosition + HiddenPositionDiff);
    _isHidden = true;
}

void UIPanel::Animate(Vector3 target, float duration, bool canPause, bool useUnscaledTime) {
    // The old slide has to end first, or two would pull the panel towards different targets.
    StopSlide();
    // An immediate move creates no slide, so it doesn't lead to InterpolationCompleteDelegate.
    if (duration <= 0) {
        SetPosition(target);
        return;
    }
    // The present angles and scale are passed as targets, so only the position changes.
    const Ref<InterpolationAnimation> slide = InterpolationAnimation::InterpolateObject(
        &GetObject(), target, GetEulerAngles(), GetObject().GetLocalScale(), duration, _easeType,
        {this, &UIPanel::InterpolationCompleteDelegate}, canPause, useUnscaledTime);
    // The target is in the space chosen by IsLocal, so the slide must know that space before it
    // starts.
    slide->IsLocal = IsLocal;
    slide->StartAnimation();
    CurrentAnimation = slide;
}

void UIPanel::StopSlide() {
    // The field is emptied before the slide is stopped, so anything that runs during the stop
    // already sees no current animation.
    if (const Ref<InterpolationAnimation> slide = std::exchange(CurrentAnimation, nullptr)) slide->StopAnimation(true);
}

void UIPanel::InterpolationCompleteDelegate(Ref<SceneObject> /*animatedObject*/) {
    // Cleared before the callback, so a listener that shows or hides the panel again starts a new
    // slide without stopping the finished one.
    CurrentAnimation = nullptr;
    if (PanelAnimationComplete) PanelAnimationComplete(_isHidden);
}

}
