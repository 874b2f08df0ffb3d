/*
 * The item selected when the touch begins is remembered, and the release is judged against it. If
 * the drag itself has changed the selection, the new one is kept; otherwise the release speed is
 * tested first and the finger's travel second, giving the next, the previous or the same
 * container. That choice is translated into an item index and handed to ScrollTo.
 */
#include "framework/ui/components/scrollers/behaviours/OneSlideScrollBehaviour.h"

#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"

namespace Kelto::UI::Scrollers {

OneSlideScrollBehaviour::OneSlideScrollBehaviour(Ref<ScrollItemController> controller)
    : ScrollBehaviour(controller), AreLimitItemsCentered(controller && controller->AreLimitItemsCentered),
      VelocityThreshold(controller ? controller->GetVelocityThreshold() : 1136) {
    SetScrollThreshold(controller ? controller->GetScrollThreshold() : 0.25f);
}

void OneSlideScrollBehaviour::SetScrollThreshold(float threshold) {
    // A threshold of 0.8 becomes 0.5, and zero or a negative value becomes 0.01.
    _scrollThreshold = threshold <= 0 ? MinScrollThreshold : std::min(threshold, MaxScrollThreshold);
}

bool OneSlideScrollBehaviour::OnScrollTouchStart(Ref<ScrollTouchController> scrollTouchCtrl) {
    if (_controller) {
        _controller->FindSelectedComponent();
        StartContainerIndex = _controller->SelectedIndex;
        // The item is kept beside the container because containers are recycled: the same one may
        // show another item by the time of the release.
        StartItemIndex =
            StartContainerIndex >= 0 && StartContainerIndex < std::ssize(_controller->ScrollItemReferenceIndex)
                ? _controller->ScrollItemReferenceIndex[StartContainerIndex]
                : 0;
    }
    if (scrollTouchCtrl) _touchStartPosition = scrollTouchCtrl->DragPositionOffset;
    return ScrollBehaviour::OnScrollTouchStart(scrollTouchCtrl);
}

void OneSlideScrollBehaviour::StopScroll() {
    if (!TryScrollToSelected(true)) ScrollBehaviour::StopScroll();
}

std::optional<int> OneSlideScrollBehaviour::ChooseContainer(const ScrollTouchController& touch) const {
    const ScrollItemController& controller = *_controller;
    const int selected = controller.SelectedIndex;
    const int last = controller.GetItemCount() - 1;
    const auto forward = [&]() -> std::optional<int> {
        // At the last item of a list that does not loop there is no choice, and the caller starts
        // no scroll.
        if (controller.IsLoopable || StartItemIndex != last) return controller.GetNextIndex(selected);
        return std::nullopt;
    };
    const auto backward = [&]() -> std::optional<int> {
        if (controller.IsLoopable || StartItemIndex != 0) return controller.GetPreviousIndex(selected);
        return std::nullopt;
    };

    const int axis = controller.GetAxis();
    const bool isVertical = controller.IsVertical;
    const float velocity = GetReleaseVelocity(touch);
    // The zero test matters when the threshold is 0: a finger at rest would otherwise count as a
    // flick.
    if (std::abs(velocity) >= VelocityThreshold && velocity != 0) {
        const bool isForward = isVertical ? velocity > 0 : velocity < 0;
        return isForward ? forward() : backward();
    }
    // The finger's travel since the touch began, so that a strip away from the origin is judged alike.
    const float travel = touch.DragPositionOffset[axis] - _touchStartPosition[axis];
    const float tolerance = touch.DragDeltaTolerance[axis];
    // With a space of 400 and a threshold of 0.25, 100 units are needed: in a horizontal strip
    // -120 goes forward, 120 goes back, and -80 stays with the selected item.
    const float needed = const_cast<ScrollItemController&>(controller).GetSelectedItemSpace() * _scrollThreshold;
    if (std::abs(travel) > tolerance) {
        const bool isForward = isVertical ? travel >= needed : travel <= -needed;
        const bool isBackward = isVertical ? travel <= -needed : travel >= needed;
        if (isForward) return forward();
        if (isBackward) return backward();
    }
    return selected;
}

void OneSlideScrollBehaviour::OnScrollTouchEnd(Ref<ScrollTouchController> scrollTouchCtrl) {
    if (!_controller || !scrollTouchCtrl) return;
    _controller->FindSelectedComponent();
    const int selected = _controller->SelectedIndex;
    const auto& references = _controller->ScrollItemReferenceIndex;
    std::optional<int> chosen = selected;
    // An index out of range counts as moved, which keeps it from being used as a subscript here;
    // the check before ScrollTo then drops it.
    const bool hasMoved = selected != StartContainerIndex || selected < 0 || selected >= std::ssize(references) ||
                          references[selected] != StartItemIndex;
    if (!hasMoved) chosen = ChooseContainer(*scrollTouchCtrl);
    if (chosen && *chosen >= 0 && *chosen < std::ssize(references))
        ScrollTo(ScrollVelocity, references[*chosen], true, false);
    _controller->NotifyObservers(scrollTouchCtrl);
}

float OneSlideScrollBehaviour::GetOffsetFromStop(int index, bool upwards) {
    if (!AreLimitItemsCentered) return ScrollBehaviour::GetOffsetFromStop(index, upwards);
    const int axis = _controller->GetAxis();
    // A centred first or last item may travel as far as the centre point, so its stop is measured
    // from there and not from a clipping point.
    return _controller->ItemContainers[index]->GetPosition()[axis] - _controller->GetCenterPoint()->GetPosition()[axis];
}

}
