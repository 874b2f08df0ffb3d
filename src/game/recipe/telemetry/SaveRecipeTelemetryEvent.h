#pragma once

#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Baking {

/// Reports a recipe card that was saved to the photo library.
class SaveRecipeTelemetryEvent : public TelemetryEvent {
public:
    SaveRecipeTelemetryEvent() : TelemetryEvent("SaveRecipe") {}

    void LogEvent(const std::string& cakeName, const std::string& location, bool isFavorite) const;
};

}
