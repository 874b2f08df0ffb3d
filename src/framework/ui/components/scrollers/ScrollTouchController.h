#pragma once

#include "framework/presentation/touch/BaseTouchable.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Engine {
class Camera;
}

namespace Kelto::UI::Scrollers {

class BaseItemController;

enum class ScrollTouchStates { TouchStart, TouchMove, TouchEnd, TouchFail };
enum class ScrollTouchSubStates { TouchFail, TouchScroll, TouchOutside };

/// The touch area of a strip. Its collider must lie in front of the containers, which swallow the touches they take.
class ScrollTouchController : public BaseTouchable, public ITouchable {
public:
    static void Describe(Fields<ScrollTouchController>& fields);

    bool DraggingOutsideCancels = true;
    Ref<Camera> AssignedCamera;
    bool HandleMutipleTouch = true;
    bool CancelPreviousTouches = true;
    Vector2 DragDeltaTolerance{10};
    float TouchFactor = 1;
    /// Where this object would be if it followed the finger.
    Vector3 DragPositionOffset{0};
    ScrollTouchStates TouchState = ScrollTouchStates::TouchStart;
    ScrollTouchSubStates TouchSubState = ScrollTouchSubStates::TouchFail;

    Ref<BaseItemController> GetScrollItemController() const { return _scrollItemController; }
    /// Needed before the first frame.
    void SetScrollItemController(Ref<BaseItemController> controller) { _scrollItemController = controller; }
    Ref<TouchableComponent> GetTouchComponent() const { return TouchComponent.get(); }

    virtual void RegisterTouchComponent();
    virtual void UnregisterTouchComponent() { TouchComponent.reset(); }
    void CancelTouches();
    /// Across the axis only.
    virtual bool IsTouchInsideCollider(const TouchEvent& evt) const;
    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    // As at the start of the touch.
    Vector3 OffSet{0};
    Vector3 ScreenPoint{0};
    Vector3 LastTouchedPosition{0};
    std::unique_ptr<TouchableComponent> TouchComponent;

private:
    Ref<BaseItemController> _scrollItemController;
};

}
