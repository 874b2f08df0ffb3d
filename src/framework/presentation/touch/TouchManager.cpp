/*
 * Reads the fingers, or the mouse when there are none, once a frame and turns them into events
 * that handlers receive. A new finger goes through `OfferTouch`, which casts it through the
 * cameras, asks the handlers hit in order and records the claims; later phases go through
 * `RouteTouch`, which looks at claims and not at what lies under the finger. Callbacks may change
 * the lists at any point, so loops that call handlers walk copies and test each reference again.
 * Removal of an active handler is completed by `DropRemovedHandlers` at the end of the update.
 */
#include "framework/presentation/touch/TouchManager.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/telemetry/TelemetryHooks.h"

namespace Kelto {

namespace {

constexpr int DEFAULT_MOUSE_ID = 0;

template <class T>
bool IsListed(const std::vector<Ref<T>>& list, Ref<T> item) {
    return std::ranges::find(list, item) != list.end();
}

// Keeps the order of first insertion and ignores null, so callers may pass a reference that was
// not found.
template <class T>
void ListOnce(std::vector<Ref<T>>& list, Ref<T> item) {
    if (item && !IsListed(list, item)) list.push_back(item);
}

/// The camera's viewport on the screen, even if it draws into a texture.
Rect GetScreenRect(const Camera& camera) {
    // The viewport is in fractions of the screen: from (0.5, 0) to (1, 1) in a window of 1920 by
    // 1080 gives (960, 0) to (1920, 1080).
    const Vector2 screen = Window::GetSize();
    return Rect::FromMinMax(camera.GetViewport().GetMin() * screen, camera.GetViewport().GetMax() * screen);
}

void CancelTouchesUnderDebugWindow() {
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

/// A tap on a debug window's button must not reach the game below it.
void ListenToDebugWindows() { Analytics::TelemetryHooks::TouchCancelRequested.AddOnce(&CancelTouchesUnderDebugWindow); }

}

REGISTER_TYPE(TouchManager, SingletonComponentBase);
REGISTER_HOOK(ENGINE_START, ListenToDebugWindows);

void TouchManager::Initialize() {
    SingletonComponent::Initialize();
    // The main camera is only a default: cameras added before this point are kept and it is not
    // joined to them.
    if (_cameras.empty()) AddCamera(CameraManager::FindMainCamera());
}

void TouchManager::Clear() {
    SingletonComponent::Clear();
    _activeTouchHandlers.clear();
    _activeTouchHandlersToRemove.clear();
    _touchHandlers.clear();
}

void TouchManager::SetIsHandlingTouches(bool isHandlingTouches) {
    // Cancels only on the change from on to off, and before the flag changes, so the callbacks
    // still see touches as being handled.
    if (_isHandlingTouches && !isHandlingTouches) CancelAllTouches();
    _isHandlingTouches = isHandlingTouches;
}

// The delegate must be set by now, since the owner comes from it; without an owner the handler is
// silently ignored.
void TouchManager::AddTouchHandler(Ref<TouchHandler> handler) {
    const Ref<SceneObject> owner = handler->GetOwner();
    if (!owner || IsListed(_touchHandlers, handler) || FindTouchHandler(owner)) return;
    _touchHandlers.push_back(handler);
    _sceneObjectTouchHandlerMap[owner] = handler;
    // A handler removed and added again before the end of the update is no longer due for removal,
    // and so keeps its fingers.
    std::erase(_activeTouchHandlersToRemove, handler);
}

void TouchManager::RemoveTouchHandler(Ref<TouchHandler> handler) {
    std::erase_if(_sceneObjectTouchHandlerMap,
                  [&](const auto& entry) { return entry.second == handler || !entry.second; });
    std::erase_if(_touchHandlers, [&](const Ref<TouchHandler>& other) { return other == handler || !other; });
    RemoveFromAllowableTouches(handler);
    // An active handler is only marked here, which leaves time for it to be added again before its
    // claims are cleared.
    if (IsListed(_activeTouchHandlers, handler)) ListOnce(_activeTouchHandlersToRemove, handler);
}

Ref<TouchHandler> TouchManager::FindTouchHandler(Ref<SceneObject> owner) const {
    const auto found = _sceneObjectTouchHandlerMap.find(owner);
    return found == _sceneObjectTouchHandlerMap.end() ? nullptr : found->second;
}

void TouchManager::CancelAllTouches() {
    // A finger being offered is not held by anyone yet: it is cancelled once its taker has said it takes it.
    if (_offer) _offer->IsCancelled = true;
    // The copy keeps the loop valid when a callback registers or removes handlers, and a handler
    // discarded by an earlier callback is skipped.
    for (const Ref<TouchHandler>& handler : Handlers(_touchHandlers))
        if (handler) handler->CancelAllTouches();
}

// Whatever phase the given touch has, the receiver sees ENDED at that position. A failing receiver
// does not stop the caller.
void TouchManager::LetGo(TouchHandler& handler, const TouchEvent& touch) {
    TouchEvent lifted = touch;
    lifted.Phase = eFingerPhase::ENDED;
    Guarded(handler.ToString(), [&] { handler.TouchEnded(lifted); });
}

bool TouchManager::HandOverTouch(const TouchEvent& touch, Ref<TouchHandler> to) {
    const int finger = touch.FingerId;
    // Tells the `OfferTouch` further up the stack to stop: it must neither record a claim for the
    // giver nor offer the finger to anyone else.
    if (_offer && _offer->FingerId == finger) _offer->IsHandedOver = true;
    for (const Ref<TouchHandler>& holder : Handlers(_activeTouchHandlers)) {
        if (!holder || holder == to || !holder->_claimedTouches.contains(finger)) continue;
        // The claim goes before the callback runs, so that code called from it no longer finds the
        // finger held here.
        holder->_claimedTouches.erase(finger);
        if (holder->_claimedTouches.empty()) std::erase(_activeTouchHandlers, holder);
        LetGo(*holder, touch);
    }
    TouchEvent began = touch;
    began.Phase = eFingerPhase::BEGAN;
    // The former holders have already let go at this point, so when `to` refuses in its began, the
    // finger is not given back to them.
    if (!to || to->_claimedTouches.contains(finger) || !to->TouchBegan(began)) return false;
    // `to` may have been discarded inside its own began.
    if (!to) return false;
    to->_claimedTouches[finger] = began;
    ListOnce(_activeTouchHandlers, to);
    // A handler that is not registered may take the finger, but its claim lasts only until the
    // next `DropRemovedHandlers`.
    if (!IsListed(_touchHandlers, to)) ListOnce(_activeTouchHandlersToRemove, to);
    return true;
}

void TouchManager::AddCamera(Ref<Camera> camera) { ListOnce(_cameras, camera); }
bool TouchManager::HasCamera(Ref<Camera> camera) const { return IsListed(_cameras, camera); }
void TouchManager::RemoveCamera(Ref<Camera> cameraToRemove) { std::erase(_cameras, cameraToRemove); }

void TouchManager::AddToAllowableTouches(Ref<TouchHandler> handler) { ListOnce(_allowedTouchHandlers, handler); }
void TouchManager::RemoveFromAllowableTouches(Ref<TouchHandler> handler) { std::erase(_allowedTouchHandlers, handler); }

void TouchManager::AddToAllowableTouches(const Handlers& handlers) {
    for (const Ref<TouchHandler>& handler : handlers)
        AddToAllowableTouches(handler);
}

void TouchManager::RemoveFromAllowableTouches(const Handlers& handlers) {
    for (const Ref<TouchHandler>& handler : handlers)
        RemoveFromAllowableTouches(handler);
}

void TouchManager::EachFrame() {
    if (_isHandlingTouches) UpdateTouchInput();
    // Recorded even while touches are off, so that the first movement after switching them on is
    // not measured from an old position.
    _previousMousePosition = Input::GetMouse().Position;
}

// The modifier, if given, rewrites each event after its conversion to screen terms and before any
// listener or handler sees it.
void TouchManager::UpdateTouchInput(const EventModifier& eventModifier) {
    const auto handle = [&](const TouchEvent& evt) { HandleTouchEvent(eventModifier ? eventModifier(evt) : evt); };
    const std::vector<Finger>& touches = Input::GetTouches();
    if (touches.empty()) handle(ReadMouse());
    // Fingers past the limit are not read: with a limit of 5 and 7 touches, indexes 0 to 4 are
    // handled.
    for (int i = 0; i < std::ssize(touches) && i < _maxTouchesCount; ++i)
        handle(ToScreenEvent(touches[i]));
    DropRemovedHandlers();
}

void TouchManager::DropRemovedHandlers() {
    // The list is emptied before it is walked. The claims are cleared without a callback, as the
    // handler has already left.
    for (const Ref<TouchHandler>& handler : std::exchange(_activeTouchHandlersToRemove, {})) {
        std::erase(_activeTouchHandlers, handler);
        if (handler) handler->_claimedTouches.clear();
    }
    const auto isGone = [](const Ref<TouchHandler>& handler) { return !handler; };
    std::erase_if(_activeTouchHandlers, isGone);
    std::erase_if(_allowedTouchHandlers, isGone);
}

// A mouse that is not held reads as CANCELED, even when it moves. That raises no event and reaches
// nobody unless finger 0 is still claimed, so hovering never counts as a drag.
TouchEvent TouchManager::ReadMouse() const {
    using enum eFingerPhase;
    const MouseState& mouse = Input::GetMouse();
    eFingerPhase phase = Math::Approximately(mouse.Position, _previousMousePosition) ? STATIONARY : MOVED;
    if (mouse.WasPressed)
        phase = BEGAN;
    else if (mouse.WasReleased)
        phase = ENDED;
    else if (!mouse.IsHeld)
        phase = CANCELED;
    // A touch begins where the button went down: where the pointer hovered before is no part of it.
    const Vector2 delta = phase == BEGAN ? Vector2(0) : mouse.Position - _previousMousePosition;
    return ToScreenEvent({DEFAULT_MOUSE_ID, phase, mouse.Position, delta, Time::UnscaledDelta()});
}

TouchEvent TouchManager::ToScreenEvent(const Finger& finger) const {
    // Tested on the raw position: `Confine` would pull an outside point to the edge and hide that
    // it began outside. Such a finger becomes CANCELED and is never offered.
    const bool beganOutside = finger.Phase == eFingerPhase::BEGAN && !IsPointInAnyPixelRect(finger.Position);
    return {finger.Id,        Confine(finger.Position), finger.Delta,
            finger.DeltaTime, finger.TapCount,          beganOutside ? eFingerPhase::CANCELED : finger.Phase};
}

// A beginning finger is first cancelled for old holders, then announced, then offered. A resting
// one is passed to nobody, and a cancelled one reaches its holders without a public event.
void TouchManager::HandleTouchEvent(const TouchEvent& touchEvent) {
    switch (touchEvent.Phase) {
    case eFingerPhase::BEGAN: {
        // A claim can outlive its finger, if that lifted while touches were not being read.
        TouchEvent lost = touchEvent;
        lost.Phase = eFingerPhase::CANCELED;
        RouteTouch(lost);
        OnTouchBegan(touchEvent);
        OfferTouch(touchEvent);
        return;
    }
    case eFingerPhase::STATIONARY: return;
    case eFingerPhase::MOVED: OnTouchMoved(touchEvent); break;
    case eFingerPhase::ENDED: OnTouchEnded(touchEvent); break;
    case eFingerPhase::CANCELED: break;
    }
    RouteTouch(touchEvent);
}

void TouchManager::OfferTouch(const TouchEvent& touchEvent) {
    // The local copy is what the loop walks while callbacks run; the stored one serves
    // `GetRaycastHitsList`.
    const std::vector<TouchHit> hits = _previousTouchHits[touchEvent.FingerId] = GetTouchHits(touchEvent);
    for (const TouchHit& hit : hits) {
        // Looked up again for each hit, since an earlier began may have removed or replaced the
        // handler.
        const Ref<TouchHandler> handler = hit.ColliderTransform ? FindTouchHandler(hit.ColliderTransform) : nullptr;
        // An object hit through several colliders or cameras is listed several times; once its
        // handler holds the finger, the repeats are passed over.
        if (!handler || handler->_claimedTouches.contains(touchEvent.FingerId)) continue;
        if (!_allowedTouchHandlers.empty() && !IsListed(_allowedTouchHandlers, handler)) continue;

        // Remembered because the handler may be discarded inside its began and can then no longer
        // be asked.
        const bool swallowedBefore = handler->SwallowsTouches;
        _offer = Offer{touchEvent.FingerId};
        const bool took = handler->TouchBegan(touchEvent);
        // The offer is closed before any further callback, so a cancel or hand-over from there is
        // not taken for part of it.
        const Offer offer = *std::exchange(_offer, std::nullopt);
        if (offer.IsHandedOver) {
            // Given on from inside its began, the finger is the other one's: this one has had a tap.
            if (took && handler) LetGo(*handler, touchEvent);
            return;
        }
        if (offer.IsCancelled) {
            // Every touch was cancelled from inside its began: the finger reaches no one, also not the one that took
            // it, which would otherwise drag what it holds along while the finger stays down.
            if (took && handler) {
                TouchEvent cancelled = touchEvent;
                cancelled.Phase = eFingerPhase::CANCELED;
                Guarded(handler->ToString(), [&] { handler->TouchCanceled(cancelled); });
            }
            return;
        }
        if (!took) continue;
        if (handler) {
            handler->_claimedTouches[touchEvent.FingerId] = touchEvent;
            ListOnce(_activeTouchHandlers, handler);
            // If the handler was removed inside its began, it was not active yet and
            // `RemoveTouchHandler` did not mark it; this does, so that the claim ends with the
            // update.
            if (!IsListed(_touchHandlers, handler)) ListOnce(_activeTouchHandlersToRemove, handler);
        }
        // Without swallowing, the finger goes on to the next hit, so several handlers can hold the
        // same finger.
        if (handler ? handler->SwallowsTouches : swallowedBefore) return;
    }
}

void TouchManager::RouteTouch(const TouchEvent& touchEvent) {
    const int finger = touchEvent.FingerId;
    // Walks from the handler that became active last to the first, over a copy, since entries are
    // erased on the way.
    for (const Ref<TouchHandler>& handler : Handlers(_activeTouchHandlers.rbegin(), _activeTouchHandlers.rend())) {
        if (!handler || !handler->_claimedTouches.contains(finger)) continue;
        if (touchEvent.Phase == eFingerPhase::MOVED) {
            _previousTouchHits[finger] = GetTouchHits(touchEvent);
            handler->TouchMoved(touchEvent);
            continue;
        }
        // The finger is let go of even when its receiver fails.
        Guarded(handler->ToString(), [&] {
            if (touchEvent.Phase == eFingerPhase::ENDED)
                handler->TouchEnded(touchEvent);
            else
                handler->TouchCanceled(touchEvent);
        });
        // Erased after the callback, so the receiver still finds the finger among its claims while
        // it handles the end.
        if (handler) handler->_claimedTouches.erase(finger);
        if (!handler || handler->_claimedTouches.empty()) std::erase(_activeTouchHandlers, handler);
    }
}

std::vector<TouchHit> TouchManager::GetTouchHits(const TouchEvent& touchEvent) const {
    std::vector<TouchHit> hits;
    const auto add = [&](SceneObject& object, float distance) {
        // Objects without a handler are left out, so a bare collider neither blocks a touch nor
        // shows up in the hit lists.
        if (const Ref<TouchHandler> handler = FindTouchHandler(object))
            hits.push_back({object, distance, touchEvent.FingerId, handler->GetPriority()});
    };

    for (const Ref<Camera>& camera : _cameras) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        const bool isOnScreen = !camera->GetTargetTexture();
        // A camera that draws into a texture takes part only if it is orthographic, and then only
        // with raycasts against the default layers.
        if (!isOnScreen && !camera->IsOrthographic()) continue;

        const Rect area = GetScreenRect(*camera);
        // Position as a fraction of the viewport: (1440, 540) in an area from (960, 0) to (1920,
        // 1080) gives (0.5, 0.5).
        const Vector2 point = (touchEvent.Position - area.GetMin()) / area.GetSize();
        const LayerMask layers = isOnScreen ? camera->GetCullingMask() : Physics::GetDefaultRaycastLayers();
        for (const RaycastHit& hit : Physics::RaycastAll(camera->ViewportPointToRay(point), layers))
            add(hit.Target->GetObject(), hit.Distance);
        if (!isOnScreen) continue;
        // An overlap has no ray distance, so the difference in z between object and camera stands
        // in for it and can be sorted with the raycast hits.
        for (const auto& collider : Physics::OverlapPointAll(camera->ViewportToWorldPoint({point, 0}), layers))
            add(collider->GetObject(), collider->GetObject().GetPosition().z - camera->GetObject().GetPosition().z);
    }
    // Priority outweighs distance: Medium at 8 comes before Low at 2. Full ties keep the order of
    // the cameras, with raycast hits before overlaps.
    std::stable_sort(hits.begin(), hits.end());
    return hits;
}

// Clamps to one box around all active cameras, gaps included: with x ranges 0 to 800 and 1000 to
// 1920, 900 stays and 2000 becomes 1920. With no active camera the position is unchanged.
Vector2 TouchManager::Confine(Vector2 position) const {
    std::optional<Rect> area;
    for (const Ref<Camera>& camera : _cameras) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        const Rect pixels = camera->GetPixelRect();
        area = !area ? pixels
                     : Rect::FromMinMax(glm::min(area->GetMin(), pixels.GetMin()),
                                        glm::max(area->GetMax(), pixels.GetMax()));
    }
    return area ? glm::clamp(position, area->GetMin(), area->GetMax()) : position;
}

bool TouchManager::IsPointInAnyPixelRect(Vector2 point) const {
    return std::ranges::any_of(
        _cameras, [&](const Ref<Camera>& camera) { return camera && GetScreenRect(*camera).Contains(point); });
}

}
