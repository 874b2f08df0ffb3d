#pragma once

#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Saving {

/// The detailed log that the configuration can switch on.
struct CloudSavingLogger {
    static constexpr const char* VevazezTag = "CloudSaving";

    template <class... Args>
    void Log(std::string_view format, const Args&... parameters) const {
        if (DisplayLogs) Vevazez::LogFormat(VevazezTag, format, parameters...);
    }

    bool DisplayLogs = false;
};

}
