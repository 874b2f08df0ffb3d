#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/patterns/Notification.h"

namespace Kelto {

/// Marks what can notify.
class ISubject {
public:
    virtual ~ISubject() = default;
};

/// Subjects hold their observers by `Ref`, so a plain class that observes also derives from `Tracked`.
class IObserver {
public:
    virtual ~IObserver() = default;

    /// Tell notifications apart with `subject == m_Button`, `subject.As<UIButton>()`, `ValueIs` and `ValueAs`.
    virtual void OnNotify(Ref<ISubject> subject, const std::any& args) = 0;
};

}
