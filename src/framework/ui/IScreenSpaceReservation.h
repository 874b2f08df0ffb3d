#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::UI {

/// A part of the screen that some interface occupies, such as a margin kept clear of a notch. In world units.
class IScreenSpaceReservation {
public:
    virtual ~IScreenSpaceReservation() = default;

    virtual std::string GetID() const = 0;
    virtual Rect GetArea() = 0;
};

}
