/*
 * Runs the show and hide animations of interface elements and keeps the registry that finds and
 * switches them. An element copies its two transition assets when it is created, and Show or Hide
 * first stops the opposite copy, then starts its own. The copy drives a tween on its Subject, and
 * the tween's end travels back through CompleteTransition and the Completed event to become Shown
 * or Hidden. The registry holds elements in the order they were added and screen space
 * reservations by lower-case id.
 */
#include "framework/ui/elements/UIElement.h"

#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"

namespace Kelto::UI {

REGISTER_TYPE(TransitionAsset, Asset);
REGISTER_TYPE(MoveTransitionAsset, TransitionAsset);
REGISTER_TYPE(PulseTransitionAsset, TransitionAsset);
REGISTER_TYPE(ScaleTransitionAsset, TransitionAsset);
REGISTER_TYPE(UIElementBehaviour, Component);
REGISTER_TYPE(ConditionalElementBehaviour, UIElementBehaviour);

void IUIService::Show(Ref<IUIElement> element) {
    if (!element) throw ArgumentNullError("element");
    element->Show();
}

void IUIService::Hide(Ref<IUIElement> element) {
    if (!element) throw ArgumentNullError("element");
    element->Hide();
}

// An empty entry throws from the single-element call, so the elements before it have been shown
// already and those after it are not reached.
void IUIService::Show(const std::vector<Ref<IUIElement>>& elements) {
    for (const Ref<IUIElement>& element : elements)
        Show(element);
}

void IUIService::Hide(const std::vector<Ref<IUIElement>>& elements) {
    for (const Ref<IUIElement>& element : elements)
        Hide(element);
}

void TransitionAsset::Describe(Fields<TransitionAsset>& fields) {
    fields.Optional("delay", &TransitionAsset::_delay);
    fields.Optional("duration", &TransitionAsset::_duration);
    fields.Optional("easeType", &TransitionAsset::_easeType);
}

TransitionAsset::~TransitionAsset() = default;

// Moving

void MoveTransitionAsset::Describe(Fields<MoveTransitionAsset>& fields) {
    fields.Optional("isRelative", &MoveTransitionAsset::_isRelative);
    fields.Optional("target", &MoveTransitionAsset::_target);
}

// Both ends of the move are fixed here, so the tween only has to carry a ratio. From (10, 0, 0)
// with a target of (5, 0, 0), a relative move ends at (15, 0, 0) and an absolute one at (5, 0, 0).
void MoveTransitionAsset::StartTransition() {
    _transform = Subject;
    _rect = Subject ? Subject->GetComponent<RectTransform>() : nullptr;
    // The anchored position holds only x and y, so z has to come from the local position.
    if (_rect)
        _initialPosition = {_rect->GetAnchoredPosition(), Subject->GetLocalPosition().z};
    else if (_transform)
        _initialPosition = _transform->GetLocalPosition();
    _targetPosition = _isRelative ? _initialPosition + _target : _target;
    _tween = Tween::Value(*this, 0.0f, 1.0f, _duration, [this](float ratio) { Step(ratio); })
                 .Delay(_delay)
                 .Ease(_easeType)
                 .Then({this, &MoveTransitionAsset::CompleteTransition});
    Started(*this);
}

void MoveTransitionAsset::Step(float ratio) {
    // Overshooting eases stop at the ends.
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    const Vector3 position = _initialPosition + (_targetPosition - _initialPosition) * ratio;
    if (_rect) {
        _rect->SetAnchoredPosition(Vector2(position));
        // Read after the anchored position is written, because that write changes the local x and
        // y; an earlier copy would put the old ones back.
        const Vector3 local = _rect->GetObject().GetLocalPosition();
        _rect->GetObject().SetLocalPosition({local.x, local.y, position.z});
    } else if (_transform) {
        _transform->SetLocalPosition(position);
    }
}

// With both references gone Step writes nothing, so a late step cannot move the subject.
void MoveTransitionAsset::Forget() {
    _initialPosition = _targetPosition = Vector3(0);
    _rect = nullptr;
    _transform = nullptr;
}

// Serves both as the tween's callback and as a way to skip to the end. The return after Finish
// keeps Completed from being raised twice, because the nested call has done it.
void MoveTransitionAsset::CompleteTransition() {
    if (_tween.IsRunning()) {
        // Finishing runs the last step and calls back here.
        _tween.Finish();
        return;
    }
    Forget();
    Completed(*this);
}

// Leaves the subject where the last step put it. Stopped is raised even when no move was under
// way.
void MoveTransitionAsset::StopTransition() {
    Forget();
    _tween.Stop();
    Stopped(*this);
}

// Pulsing

void PulseTransitionAsset::Describe(Fields<PulseTransitionAsset>& fields) {
    fields.Optional("target", &PulseTransitionAsset::_target);
    fields.Optional("pulseCount", &PulseTransitionAsset::_pulseCount);
    fields.Optional("pulseInterval", &PulseTransitionAsset::_pulseInterval);
}

void PulseTransitionAsset::StartTransition() {
    if (Subject) {
        _initialScale = Subject->GetLocalScale();
        _hasInitialScale = true;
        _sequence = Tween::Series(*this)
                        .Add(Tween::Scale(Subject, _target, _duration))
                        .Add(Tween::Scale(Subject, _initialScale, _duration))
                        .Wait(_pulseInterval)
                        .Delay(_delay)
                        .Ease(_easeType)
                        .Repeat(_pulseCount)
                        .Then({this, &PulseTransitionAsset::CompleteTransition});
    }
    Started(*this);
}

void PulseTransitionAsset::CompleteTransition() {
    if (_sequence.IsRunning()) {
        _sequence.Finish();
        return;
    }
    // Clearing the flag while reading it restores the scale once per start, and leaves the subject
    // alone when no pulse has captured a scale.
    if (Subject && std::exchange(_hasInitialScale, false)) Subject->SetLocalScale(_initialScale);
    Completed(*this);
}

void PulseTransitionAsset::StopTransition() {
    // A pulse that ends by itself runs to its end; one that never would stops where it is.
    if (_sequence.IsRunning()) {
        // Finish goes through CompleteTransition, so a counted pulse raises Completed before
        // Stopped and has its scale back by then. An endless one has no end to run to and gets its
        // scale back below.
        if (_pulseCount >= 0)
            _sequence.Finish();
        else
            _sequence.Stop();
    }
    if (Subject && std::exchange(_hasInitialScale, false)) Subject->SetLocalScale(_initialScale);
    Stopped(*this);
}

// Scaling

void ScaleTransitionAsset::Describe(Fields<ScaleTransitionAsset>& fields) {
    fields.Optional("target", &ScaleTransitionAsset::_target);
}

void ScaleTransitionAsset::StartTransition() {
    // No starting scale is kept, so stopping midway leaves the subject at the size it has reached.
    if (Subject)
        _tween = Tween::Scale(Subject, _target, _duration)
                     .Delay(_delay)
                     .Ease(_easeType)
                     .Then({this, &ScaleTransitionAsset::CompleteTransition});
    Started(*this);
}

void ScaleTransitionAsset::CompleteTransition() {
    if (_tween.IsRunning()) {
        _tween.Finish();
        return;
    }
    Completed(*this);
}

void ScaleTransitionAsset::StopTransition() {
    _tween.Stop();
    Stopped(*this);
}

// The element

void UIElementBehaviour::Describe(Fields<UIElementBehaviour>& fields) {
    fields.Optional("id", &UIElementBehaviour::_id);
    fields.Optional("showTransition", &UIElementBehaviour::_showTransition);
    fields.Optional("hideTransition", &UIElementBehaviour::_hideTransition);
}

// Each element needs its own copies, because a transition keeps its subject and tween in itself.
// Calls to Show or Hide that came before the copies existed were noted in the flags and are
// carried out here.
void UIElementBehaviour::WhenCreated() {
    // A pending hide runs before a pending show, which then interrupts it.
    if (_hideTransition) {
        HideTransitionInstance = Asset::Copy(_hideTransition);
        HideTransitionInstance->Subject = &GetObject();
        if (std::exchange(_isHideRequested, false)) Hide();
    }
    if (_showTransition) {
        ShowTransitionInstance = Asset::Copy(_showTransition);
        ShowTransitionInstance->Subject = &GetObject();
        if (std::exchange(_isShowRequested, false)) Show();
    }
}

void UIElementBehaviour::WhenEnabled() {
    if (HideTransitionInstance) HideTransitionInstance->Completed.Add(this, &UIElementBehaviour::OnHideCompleted);
    if (ShowTransitionInstance) ShowTransitionInstance->Completed.Add(this, &UIElementBehaviour::OnShowCompleted);
}

// A transition that ends while the element is disabled raises neither Shown nor Hidden.
void UIElementBehaviour::WhenDisabled() {
    if (HideTransitionInstance) HideTransitionInstance->Completed.Remove(this, &UIElementBehaviour::OnHideCompleted);
    if (ShowTransitionInstance) ShowTransitionInstance->Completed.Remove(this, &UIElementBehaviour::OnShowCompleted);
}

void UIElementBehaviour::WhenDestroyed() {
    ShowTransitionInstance.reset();
    HideTransitionInstance.reset();
}

// The hide is stopped even when there is no show transition to start. In that case the request is
// only remembered for WhenCreated, and ShowTransitionStarted is not raised.
void UIElementBehaviour::Show() {
    if (HideTransitionInstance) HideTransitionInstance->StopTransition();
    if (!ShowTransitionInstance) {
        _isShowRequested = true;
        return;
    }
    ShowTransitionInstance->StartTransition();
    ShowTransitionStarted();
}

void UIElementBehaviour::Hide() {
    if (ShowTransitionInstance) ShowTransitionInstance->StopTransition();
    if (!HideTransitionInstance) {
        _isHideRequested = true;
        return;
    }
    HideTransitionInstance->StartTransition();
    HideTransitionStarted();
}

void UIElementBehaviour::OnShowCompleted(TransitionAsset&) { Shown(*this); }

void UIElementBehaviour::OnHideCompleted(TransitionAsset&) { Hidden(*this); }

// The last answer is not remembered, so two refreshes with the same answer start the same
// transition twice.
void ConditionalElementBehaviour::Refresh() {
    if (ShouldShow())
        Show();
    else
        Hide();
}

// The registry

void UIService::Add(Ref<IScreenSpaceReservation> reservation) {
    if (!reservation) throw ArgumentNullError("reservation");
    // Ids are compared without regard to case: after "HUD", adding "hud" throws and leaves the
    // first in place.
    const std::string key = Strings::ToLower(reservation->GetID());
    if (_screenSpaceReservations.contains(key))
        throw ArgumentError("A reservation with the id \"" + reservation->GetID() + "\" is there already.");
    _screenSpaceReservations[key] = reservation;
}

// Matches by id alone, so passing a different reservation with the same id removes the registered
// one. An unknown id changes nothing.
void UIService::Remove(Ref<IScreenSpaceReservation> reservation) {
    if (!reservation) throw ArgumentNullError("reservation");
    _screenSpaceReservations.erase(Strings::ToLower(reservation->GetID()));
}

std::vector<Ref<IScreenSpaceReservation>> UIService::GetScreenSpaceReservations() const {
    std::vector<Ref<IScreenSpaceReservation>> reservations;
    for (const auto& [key, reservation] : _screenSpaceReservations)
        reservations.push_back(reservation);
    return reservations;
}

// Replaces but never adds: an id that is not registered returns false and stays unregistered.
bool UIService::RefreshOccupiedSpace(Ref<IScreenSpaceReservation> reservation) {
    if (!reservation) throw ArgumentNullError("reservation");
    const std::string key = Strings::ToLower(reservation->GetID());
    if (!_screenSpaceReservations.contains(key)) return false;
    _screenSpaceReservations[key] = reservation;
    return true;
}

// The same element can be listed more than once; Remove takes out one entry at a time.
void UIService::Add(Ref<IUIElement> element) {
    if (!element) throw ArgumentNullError("element");
    _elements.push_back(element);
}

void UIService::Remove(Ref<IUIElement> element) {
    if (!element) throw ArgumentNullError("element");
    if (const auto found = std::ranges::find(_elements, element); found != _elements.end()) _elements.erase(found);
}

// The first match in the order of adding wins, and no match gives an empty reference.
Ref<IUIElement> UIService::Get(const std::string& id) const {
    const std::string wanted = Strings::ToLower(id);
    for (const Ref<IUIElement>& element : _elements)
        if (element && Strings::ToLower(element->GetID()) == wanted) return element;
    return {};
}

// Walks a copy, because showing raises events whose handlers may add or remove elements, which
// would invalidate iterators into the live list.
void UIService::ShowAll() {
    for (const Ref<IUIElement>& element : std::vector(_elements))
        Show(element);
}

void UIService::HideAll() {
    for (const Ref<IUIElement>& element : std::vector(_elements))
        if (element) element->Hide();
}

void UIService::HideAllExcept(const std::vector<Ref<IUIElement>>& exceptions) {
    std::vector<Ref<IUIElement>> done;
    for (const Ref<IUIElement>& element : std::vector(_elements)) {
        if (!element || std::ranges::find(exceptions, element) != exceptions.end()) continue;
        // An element registered twice is hidden once here, since a second Hide would start its
        // transition again.
        if (std::ranges::find(done, element) != done.end()) continue;
        done.push_back(element);
        element->Hide();
    }
}

// Only empties the registry; the elements keep their current state and are not hidden.
void UIService::Dispose() {
    _elements.clear();
    _screenSpaceReservations.clear();
}

}
