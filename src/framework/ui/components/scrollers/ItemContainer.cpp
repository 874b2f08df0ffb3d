/*
 * Turns the finger events on one container into touch states and reports touch starts and ends to
 * its observers, the scroll controller among them. After the end report both states fall back to
 * TouchFail, which doubles as the resting value. Before it accepts a stage, the container asks its
 * controller whether that is moving. It also observes the buttons inside the displayed item, and
 * passes their changes on or cancels them by the same rules.
 */
#include "framework/ui/components/scrollers/ItemContainer.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/BaseItemController.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ItemContainer, SubjectObserver);

void ItemContainer::Describe(Fields<ItemContainer>& fields) {
    fields.Optional("sfxTouchBegin", &ItemContainer::SfxTouchBegin);
    fields.Optional("sfxTouchEnded", &ItemContainer::SfxTouchEnded);
    fields.Optional("sfxTap", &ItemContainer::SfxTap);
    fields.Optional("isVertical", &ItemContainer::IsVertical);
    fields.Optional("itemID", &ItemContainer::ItemID);
    fields.Optional("assignedCamera", &ItemContainer::AssignedCamera);
    fields.Optional("detectButtons", &ItemContainer::_detectButtons);
    fields.Optional("scrollController", &ItemContainer::_scrollController);
    fields.Optional("scrollDataItem", &ItemContainer::_scrollDataItem);
    fields.Optional("touchPriority", &ItemContainer::_touchPriority);
    fields.Optional("handleMultipleTouch", &ItemContainer::HandleMultipleTouch);
    fields.Optional("item", &ItemContainer::Item);
    fields.Optional("moveThreshold", &ItemContainer::MoveThreshold);
    fields.Optional("isAnimating", &ItemContainer::IsAnimating);
    fields.Optional("feedbackPositionOffset", &ItemContainer::FeedbackPositionOffset);
    fields.Optional("feedbackScaleOffset", &ItemContainer::FeedbackScaleOffset);
}

void ItemContainer::SetScrollController(Ref<BaseItemController> controller) {
    if (_scrollController) UnregisterObserver(_scrollController.As<IObserver>());
    _scrollController = controller;
    if (_scrollController) RegisterObserver(_scrollController.As<IObserver>());
}

// The two change hooks run before the field is overwritten, so they still find the old item in it.
// The button list is rebuilt even for the same item, which picks up buttons added to its display
// since. Inactive buttons are included, so one that is switched on later is already observed.
void ItemContainer::SetScrollDataItem(Ref<ScrollDataItem> item) {
    if (item != _scrollDataItem) {
        if (item) OnScrollDataItemChanged(item);
        const Ref<ScrollDataItem> old = _scrollDataItem;
        OnItemChanged(old, item);
        _scrollDataItem = item;
    }
    for (const Ref<Subject>& subject : SubjectsList)
        if (subject) subject->UnregisterObserver(this);
    SubjectsList.clear();
    if (_scrollDataItem && _scrollDataItem->ToBeDisplayed) {
        for (const Ref<UIButton>& button :
             _scrollDataItem->ToBeDisplayed->GetComponentsInChildren<UIButton>(eSearch::INCLUDE_INACTIVE)) {
            button->UnregisterObserver(this);
            SubjectsList.push_back(button.As<Subject>());
        }
    }
    RegisterSubjectsList();
}

void ItemContainer::SetTouchPriority(TouchPriority priority) {
    _touchPriority = priority;
    if (_touchableComponent) {
        _touchableComponent->UnregisterTouchComponent();
        _touchableComponent->RegisterTouchComponent(priority);
    }
}

// While buttons are detected the container does not swallow touches, so that they can also reach
// the buttons inside it. Before the start the value is just stored, and WhenStarted applies it.
void ItemContainer::SetDetectButtons(bool detectButtons) {
    _detectButtons = detectButtons;
    if (_touchableComponent) _touchableComponent->GetTouchHandler().SwallowsTouches = !detectButtons;
}

void ItemContainer::WhenStarted() {
    SubjectObserver::WhenStarted();
    if (!AssignedCamera && !CameraManager::IsInstanceNull())
        AssignedCamera = CameraManager::Instance()->GetCamera(CameraManager::GUI_CAMERA_KEY);
    _touchableComponent = std::make_unique<TouchableComponent>(*this, !_detectButtons);
    _touchableComponent->RegisterTouchComponent(_touchPriority);
    _touchableComponent->GetTouchHandler().SwallowsTouches = !_detectButtons;
    _touchableComponent->GetTouchHandler().HandleMultipleTouch = HandleMultipleTouch;
}

void ItemContainer::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    StopAllRoutines();
    if (_scrollController) UnregisterObserver(_scrollController.As<IObserver>());
    _touchableComponent.reset();
    SfxTouchBegin = SfxTouchEnded = SfxTap = nullptr;
    AssignedCamera = nullptr;
    _scrollDataItem = nullptr;
    Item = nullptr;
    _scrollController = nullptr;
}

// Moves the display but keeps both references and leaves it active, so BindContainer can still
// read the old item afterwards.
void ItemContainer::AssignItemAsScrollDataItemChild() {
    if (_scrollDataItem && Item) Item->SetParent(&_scrollDataItem->GetObject(), eKeep::WORLD_POSE);
}

bool ItemContainer::IsTapping() const {
    return TouchState == ItemContainerTouchStates::TouchStart &&
           TouchSubState == ItemContainerTouchSubStates::TouchFail;
}

bool ItemContainer::CanTouchStart() const {
    if (IsAnimating || TouchState == ItemContainerTouchStates::TouchMove) return false;
    if (!_scrollController || !_scrollController->IsItemControllerMoved()) return true;
    return _scrollController->GetAllowInputOnControllerMove();
}

bool ItemContainer::CanTouchMove() const {
    if (IsAnimating) return false;
    if (!_scrollController || !_scrollController->IsItemControllerMoved()) return true;
    return _scrollController->GetAllowInputOnControllerMove();
}

// Stricter than the other two checks: while the controller moves, the setting that allows input
// does not help, so no tap or button fire counts.
bool ItemContainer::CanTouchEnd() const {
    if (IsAnimating) return false;
    return !_scrollController || !_scrollController->IsItemControllerMoved();
}

bool ItemContainer::OnTouchBegan(const TouchEvent& evt) {
    if (!CanTouchStart() || TouchState == ItemContainerTouchStates::TouchStart || !AssignedCamera) return false;
    TouchState = ItemContainerTouchStates::TouchStart;
    LastTouchedPosition = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    ScreenPoint = AssignedCamera->WorldToScreenPoint(GetObject().GetPosition());
    // The offset is measured at the container's own depth and before ApplyTapFeedback shifts it,
    // so it belongs to the unpressed position.
    OffSet = GetObject().GetPosition() - AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, ScreenPoint.z));
    CurrentTouchedPosition = LastTouchedPosition;
    _touchBeginPosition = evt.Position;
    ApplyTapFeedback();
    NotifyObservers();
    return true;
}

void ItemContainer::OnTouchMoved(const TouchEvent& evt) {
    RemoveTapFeedback();
    float travel = 0;
    if (MoveThreshold > 0) {
        // Travel is the mean of the two screen fractions, so the threshold does not depend on
        // resolution: 100 pixels each way on a 1000 by 2000 screen give (0.1 + 0.05) / 2 = 0.075.
        const Vector2 screen(Window::GetSize());
        const Vector2 offset = (_touchBeginPosition - evt.Position) / screen;
        travel = (std::abs(offset.x) + std::abs(offset.y)) * 0.5f;
    }
    if (!CanTouchMove() || travel <= MoveThreshold) return;
    TouchState = ItemContainerTouchStates::TouchMove;
    if (AssignedCamera) CurrentTouchedPosition = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
}

void ItemContainer::OnTouchEnded(const TouchEvent& evt) {
    RemoveTapFeedback();
    if (AssignedCamera) CurrentTouchedPosition = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    // Must come before ReportTouchEnd, which overwrites the TouchStart state that IsTapping looks
    // for.
    if (CanTouchEnd()) CheckEndTapAction(evt);
    ReportTouchEnd(evt);
}

void ItemContainer::ReportTouchEnd(const TouchEvent& evt) {
    // An observer may destroy this container during the notification, so the reference is tested
    // before the states are touched again. The reset has to wait until then, because observers
    // read the states to learn how the touch ended.
    const Ref<ItemContainer> self = this;
    TouchState = ItemContainerTouchStates::TouchEnd;
    if (evt.Phase == eFingerPhase::CANCELED) TouchSubState = ItemContainerTouchSubStates::TouchFail;
    NotifyObservers();
    if (self) ResetTouchStates();
}

// A tap needs the lifted finger to be the only claimed one that hits this very object. With
// fingers 0 and 1 both on it, lifting 1 finds the hit of 0 and returns without a tap.
void ItemContainer::CheckEndTapAction(const TouchEvent& evt) {
    if (TouchManager::IsInstanceNull() || !_touchableComponent || !IsTapping()) return;
    const auto& hitsByFinger = TouchManager::Instance()->GetPreviousTouchHits();
    bool isTap = false;
    for (const auto& [finger, began] : _touchableComponent->GetTouchHandler().GetClaimedTouches()) {
        const auto hits = hitsByFinger.find(finger);
        if (hits == hitsByFinger.end()) continue;
        for (const TouchHit& hit : hits->second) {
            if (!hit.ColliderTransform || hit.ColliderTransform != Ref<SceneObject>(&GetObject())) continue;
            if (finger != evt.FingerId) return;
            isTap = true;
        }
    }
    if (!isTap) return;
    PlayTapSFX();
    TouchSubState = ItemContainerTouchSubStates::TouchTap;
}

void ItemContainer::PlayTapSFX() {
    if (SfxTap && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(SfxTap);
}

void ItemContainer::ResetTouchStates() {
    TouchState = ItemContainerTouchStates::TouchFail;
    TouchSubState = ItemContainerTouchSubStates::TouchFail;
}

// The flag makes sure that the offsets are added once per press and taken off once, however many
// move events follow.
void ItemContainer::ApplyTapFeedback() {
    if (_detectButtons || _isFeedbackApplied) return;
    _isFeedbackApplied = true;
    GetObject().SetPosition(GetObject().GetPosition() + FeedbackPositionOffset);
    GetObject().SetLocalScale(GetObject().GetLocalScale() + FeedbackScaleOffset);
}

void ItemContainer::RemoveTapFeedback() {
    if (_detectButtons || !_isFeedbackApplied) return;
    _isFeedbackApplied = false;
    GetObject().SetPosition(GetObject().GetPosition() - FeedbackPositionOffset);
    GetObject().SetLocalScale(GetObject().GetLocalScale() - FeedbackScaleOffset);
}

// The argument's type just filters the notification; the state itself is read from the button.
// Idle is dropped, a cancel is always passed on, and the other states must pass the matching touch
// check or the button is cancelled. The button reference sent on is what makes
// HandleItemContainerTouchEvents take its button path.
void ItemContainer::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const Ref<UIButton> button = subject.As<UIButton>();
    if (!_detectButtons || !button || !ValueAs<ButtonComponentState>(args)) return;
    bool isAllowed = true;
    switch (button->GetButtonComponentState()) {
    case ButtonComponentState::ButtonDown: isAllowed = CanTouchStart(); break;
    case ButtonComponentState::ButtonUp: isAllowed = CanTouchMove(); break;
    case ButtonComponentState::ButtonFire: isAllowed = CanTouchEnd(); break;
    case ButtonComponentState::ButtonCancel: break;
    case ButtonComponentState::ButtonIdle: return;
    }
    if (isAllowed)
        NotifyObservers(button);
    else
        button->CancelButton();
}

}
