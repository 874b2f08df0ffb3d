#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// What a `PouringTilt` drives.
class IPouring {
public:
    virtual ~IPouring() = default;

    /// These two are asked for in every frame.
    virtual void BeginPouring() = 0;
    virtual void PausePouring() = 0;
    virtual bool IsPouring() const = 0;
};

}
