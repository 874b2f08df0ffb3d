#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Platforms::Android {

/// A key of the device.
class IButton {
public:
    virtual ~IButton() = default;

    Event<> Pressed;

    virtual bool IsEnabled() const = 0;
    virtual void Release() = 0;
};

/// The device's back key. It raises nothing while the component is disabled.
class BackButton : public Component, public IButton {
public:
    static Ref<BackButton> Create();

    Event<> Released;

    bool IsEnabled() const override { return Component::IsEnabled(); }
    void Press();
    void Release() override;

protected:
    void EachFrame() override;
};

}
