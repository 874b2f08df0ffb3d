#pragma once

#include "framework/foundation/services/SingletonComponent.h"
#include "framework/presentation/touch/TouchHandler.h"
#include "framework/presentation/touch/TouchHit.h"

#include <optional>
#include <unordered_map>

namespace Engine {
class Camera;
}

namespace Kelto {

/// Offers each new finger to the handlers under it, by priority and then depth, and routes the rest of its life to
/// those that claimed it. Handlers may register, unregister and cancel from inside their callbacks.
class TouchManager : public SingletonComponent<TouchManager> {
public:
    using Handlers = std::vector<Ref<TouchHandler>>;

    /// Every finger, whatever is under it; raised before any handler hears of it.
    Event<const TouchEvent&> OnTouchBegan;
    Event<const TouchEvent&> OnTouchMoved;
    Event<const TouchEvent&> OnTouchEnded;

    bool IsHandlingTouches() const { return _isHandlingTouches; }
    /// Switching it off cancels every claimed finger.
    void SetIsHandlingTouches(bool isHandlingTouches);
    int GetMaxTouchesCount() const { return _maxTouchesCount; }
    void SetMaxTouchesCount(int count) { _maxTouchesCount = count; }

    /// An object has one handler: a second one is ignored.
    void AddTouchHandler(Ref<TouchHandler> handler);
    /// Its fingers are dropped without a callback; call its `CancelAllTouches` first to have them cancelled.
    void RemoveTouchHandler(Ref<TouchHandler> handler);
    void CancelAllTouches();
    /// Passes a finger on to `to` as though it had begun there, as a press that takes an item out of its container
    /// gives the item the finger: those that held it hear it lifted. Also from inside the began of the one that gives
    /// it up, which then never holds it. Answers whether `to` took it.
    bool HandOverTouch(const TouchEvent& touch, Ref<TouchHandler> to);

    void AddCamera(Ref<Camera> camera);
    bool HasCamera(Ref<Camera> camera) const;
    void RemoveCamera(Ref<Camera> cameraToRemove);

    /// What was under the finger when it began or last moved. Throws for a finger that never began.
    const std::vector<TouchHit>& GetRaycastHitsList(int fingerId) const { return _previousTouchHits.at(fingerId); }
    const std::unordered_map<int, std::vector<TouchHit>>& GetPreviousTouchHits() const { return _previousTouchHits; }
    /// The handlers under a point right now, in the order in which they would be offered it.
    std::vector<TouchHit> GetTouchHits(const TouchEvent& touchEvent) const;
    Ref<TouchHandler> FindTouchHandler(Ref<SceneObject> owner) const;

    /// While the allow list is not empty, only its members may claim a finger.
    void AddToAllowableTouches(Ref<TouchHandler> handler);
    void AddToAllowableTouches(const Handlers& handlers);
    void RemoveFromAllowableTouches(Ref<TouchHandler> handler);
    void RemoveFromAllowableTouches(const Handlers& handlers);
    void ClearAllowableTouches() { _allowedTouchHandlers.clear(); }
    const Handlers& GetAllowedTouchHandlers() const { return _allowedTouchHandlers; }

protected:
    using EventModifier = std::function<TouchEvent(const TouchEvent&)>;

    void Initialize() override;
    void Clear() override;
    void EachFrame() override;
    /// Touches come before every other component's frame.
    int GetFrameOrder() const override { return -1000; }

    void UpdateTouchInput(const EventModifier& eventModifier = {});

private:
    TouchEvent ReadMouse() const;
    TouchEvent ToScreenEvent(const Finger& finger) const;
    void HandleTouchEvent(const TouchEvent& touchEvent);
    void OfferTouch(const TouchEvent& touchEvent);
    void RouteTouch(const TouchEvent& touchEvent);
    void DropRemovedHandlers();
    Vector2 Confine(Vector2 position) const;
    bool IsPointInAnyPixelRect(Vector2 point) const;
    /// The finger lifted for one handler that held it, or was being offered it.
    static void LetGo(TouchHandler& handler, const TouchEvent& touch);

    /// The finger being offered now, and whether it was handed on, or every touch cancelled, from inside its offer.
    struct Offer {
        int FingerId = 0;
        bool IsHandedOver = false;
        bool IsCancelled = false;
    };

    std::vector<Ref<Camera>> _cameras;
    Handlers _touchHandlers;
    Handlers _activeTouchHandlers;
    Handlers _activeTouchHandlersToRemove;
    Handlers _allowedTouchHandlers;
    std::unordered_map<Ref<SceneObject>, Ref<TouchHandler>> _sceneObjectTouchHandlerMap;
    std::unordered_map<int, std::vector<TouchHit>> _previousTouchHits;
    std::optional<Offer> _offer;
    Vector2 _previousMousePosition{0};
    bool _isHandlingTouches = true;
    int _maxTouchesCount = 5;
};

}
