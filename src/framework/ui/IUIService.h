#pragma once

#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/IScreenSpaceReservation.h"

namespace Kelto::UI {

/// The registry of screen-space reservations, by id. Optional: without one in `CoreServices`, nothing keeps clear of
/// anything.
class IUIService {
public:
    virtual ~IUIService() = default;

    /// A second reservation under an id that is there already, in any case, is an error.
    virtual void Add(Ref<IScreenSpaceReservation> reservation) = 0;
    virtual void Remove(Ref<IScreenSpaceReservation> reservation) = 0;
    /// In the order of registration.
    virtual std::vector<Ref<IScreenSpaceReservation>> GetScreenSpaceReservations() const = 0;
};

}
