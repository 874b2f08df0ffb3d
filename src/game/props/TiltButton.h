#pragma once

#include "framework/ui/components/buttons/ActionUIButton.h"

namespace Kelto::Baking {

class IPouring;

/// What the tilt button asks of the pouring tilt that made it.
class ITiltButtonSource {
public:
    virtual ~ITiltButtonSource() = default;

    /// Pouring is allowed now.
    virtual bool IsPouringActive() const = 0;
    virtual Ref<IPouring> GetPouringItem() const = 0;
    /// The container pours once, and needs the button no more after that.
    virtual bool IsOneTimePour() const = 0;
};

/// The on-screen button that pours, for a child whose device is not tilted.
class TiltButton : public UI::Components::ActionUIButton {
public:
    static void Describe(Fields<TiltButton>& fields);

    Ref<ITiltButtonSource> GetPouringTilt() const { return m_PouringTilt; }
    void SetPouringTilt(Ref<ITiltButtonSource> pouringTilt) { m_PouringTilt = pouringTilt; }
    /// Whether it has started a pour yet.
    bool GetButtonFired() const { return m_ButtonFired; }

    /// The pour starts as the finger comes down, so that a child who holds the button sees it pour at once.
    bool OnButtonDown() override;
    void OnButtonFire() override;
    /// Starts the pour when the tilt allows it and the container is not pouring yet.
    void Pour();

private:
    Ref<ITiltButtonSource> m_PouringTilt;
    bool m_ButtonFired = false;
};

}
