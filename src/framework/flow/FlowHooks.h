#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
}

namespace Kelto::Flow {

/// Where the libraries above the screen flow plug into it.
struct FlowHooks {
    /// Touch handling goes off when an action starts, and on again when its view has opened.
    static inline Event<bool> TouchInputRequested;
    /// The back key is ignored unless this answers true.
    static inline Callback<bool()> IsTouchInputEnabled;

    /// With the key of the view that has come to the top, before that view hears of it.
    static inline Event<const std::string&> CamerasDue;
    static inline Callback<Ref<Camera>()> GetGuiCamera;

    /// With the context name of a tracked view, once it has opened and once it has closed.
    static inline Event<const std::string&> TelemetryContextStarted;
    static inline Event<const std::string&> TelemetryContextEnded;
};

}
