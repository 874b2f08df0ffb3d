/*
 * Lets an observer ask whether a notification came from a given button without checking first that
 * the button is set: an empty reference answers false, and otherwise the button's own test decides
 * by sender and state.
 */
#pragma once

#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Components {

/// The button's observer tests, for a button that may be missing.
namespace UIButtonExtensions {

inline bool IsDown(Ref<UIButton> button, Ref<ISubject> subject, const std::any& args) {
    return button && button->IsDown(subject, args);
}

inline bool IsUp(Ref<UIButton> button, Ref<ISubject> subject, const std::any& args) {
    return button && button->IsUp(subject, args);
}

inline bool IsCanceled(Ref<UIButton> button, Ref<ISubject> subject, const std::any& args) {
    return button && button->IsCanceled(subject, args);
}

inline bool IsFired(Ref<UIButton> button, Ref<ISubject> subject, const std::any& args) {
    return button && button->IsFired(subject, args);
}

}

}
