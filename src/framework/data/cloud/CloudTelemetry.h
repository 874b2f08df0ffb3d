#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Saving {

/// Cloud saving sits below the telemetry library, which listens here and logs each event by its name and parameters.
struct CloudTelemetry {
    using Parameters = OrderedMap<std::string, std::string>;

    static inline Event<const std::string&, const Parameters&> EventLogged;
};

}
