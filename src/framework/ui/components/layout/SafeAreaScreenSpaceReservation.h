#pragma once

#include "engine/scene/Component.h"
#include "framework/ui/IScreenSpaceReservation.h"

namespace Engine {
class Collider;
}

namespace Kelto::UI::Components {

/// Keeps anchored objects out of its collider's rectangle, as the rectangle was when first asked for.
class SafeAreaScreenSpaceReservation : public Component, public IScreenSpaceReservation {
public:
    static void Describe(Fields<SafeAreaScreenSpaceReservation>& fields);

    std::string GetID() const override { return _id; }
    Rect GetArea() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::string _id;
    Ref<Collider> _collider;
    std::optional<Rect> _areaRect;
};

}
