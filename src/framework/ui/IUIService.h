#pragma once

#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/IScreenSpaceReservation.h"

namespace Kelto::UI {

class IUIElement;

/// The registry of screen elements that show and hide themselves, and of screen-space reservations, by id.
/// Optional: without one in `CoreServices`, nothing keeps clear of anything and nothing is shown by id.
class IUIService {
public:
    virtual ~IUIService() = default;

    /// A second reservation under an id that is there already, in any case, is an error.
    virtual void Add(Ref<IScreenSpaceReservation> reservation) = 0;
    virtual void Remove(Ref<IScreenSpaceReservation> reservation) = 0;
    /// In the order of registration.
    virtual std::vector<Ref<IScreenSpaceReservation>> GetScreenSpaceReservations() const = 0;

    // Elements. A registry that keeps only reservations holds none, and these leave it so.

    virtual void Add(Ref<IUIElement> /*element*/) {}
    virtual void Remove(Ref<IUIElement> /*element*/) {}
    virtual void Show(Ref<IUIElement> element);
    virtual void Hide(Ref<IUIElement> element);
    virtual void Show(const std::vector<Ref<IUIElement>>& elements);
    virtual void Hide(const std::vector<Ref<IUIElement>>& elements);
    /// The first whose id matches without regard to case.
    virtual Ref<IUIElement> Get(const std::string& /*id*/) const { return {}; }
    virtual void ShowAll() {}
    virtual void HideAll() {}
    virtual void HideAllExcept(const std::vector<Ref<IUIElement>>& /*exceptions*/) {}
    virtual std::vector<Ref<IUIElement>> GetAllRegisteredElements() const { return {}; }
};

}
