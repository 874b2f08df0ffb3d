#pragma once

#include "framework/ui/components/scrollers/behaviours/ScrollBehaviour.h"

namespace Kelto::UI::Scrollers {

/// Turns pages: a flick, or a drag that is long enough, goes one item on; anything else settles back.
class OneSlideScrollBehaviour : public ScrollBehaviour {
public:
    static constexpr float MinScrollThreshold = 0.01f;
    static constexpr float MaxScrollThreshold = 0.5f;

    explicit OneSlideScrollBehaviour(Ref<ScrollItemController> controller);

    bool AreLimitItemsCentered;
    float VelocityThreshold;

    /// The share of the selected item's space that a slow drag must cover.
    float GetScrollThreshold() const { return _scrollThreshold; }
    void SetScrollThreshold(float threshold);

    bool OnScrollTouchStart(Ref<ScrollTouchController> scrollTouchCtrl) override;
    void OnScrollTouchEnd(Ref<ScrollTouchController> scrollTouchCtrl) override;
    void StopScroll() override;

protected:
    float GetOffsetFromStop(int index, bool upwards) override;

    int StartContainerIndex = 0;
    int StartItemIndex = 0;

private:
    /// None for a flick beyond an end.
    std::optional<int> ChooseContainer(const ScrollTouchController& touch) const;

    float _scrollThreshold = 0;
    Vector3 _touchStartPosition{0};
};

}
