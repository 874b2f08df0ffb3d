/*
 * Coasting is added to the base scroll by overriding its touch-end, reset, target and end-check
 * steps; derived classes can replace how a coast starts and slows.
 */
#pragma once

#include "framework/ui/components/scrollers/behaviours/ScrollBehaviour.h"

namespace Kelto::UI::Scrollers {

/// Lets the content coast on after a release, slowing evenly.
class MomentumScrollBehaviour : public ScrollBehaviour {
public:
    explicit MomentumScrollBehaviour(Ref<ScrollItemController> controller);

    // Speed lost per second of coasting; Scroll360 also works out its starting speed from it.
    float Decceleration;
    bool IgnoreTapOnScrollingMomentum;

    bool IsScrollingMomentum() const { return _isScrollingMomentum; }

    void OnScrollTouchEnd(Ref<ScrollTouchController> scrollTouchCtrl) override;
    void OnItemContainerTouchEnd(Ref<ItemContainer> itemContainer) override;
    void ResetScrollState() override;
    void ScrollTo(float velocity, int index, bool scrollToClosest = true, bool ignoreCurrentIndex = false) override;
    /// Coasts once through the whole list.
    virtual void Scroll360();
    void ScrollAtMomemtumVelocity(float momentumVelocity);

protected:
    void CheckScrollEnd() override;
    virtual void Deccelerate();
    virtual void StartScrollMomentum(Ref<ScrollTouchController> scrollTouchCtrl);

    // Counted down in every coast, but it sets the speed only while IsScrolling360 is up.
    float RemainingDistanceToAutoScroll = 0;
    bool IsScrolling360 = false;

private:
    bool _isScrollingMomentum = false;
};

}
