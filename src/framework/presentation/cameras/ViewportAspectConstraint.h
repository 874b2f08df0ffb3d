#pragma once

#include "framework/presentation/cameras/CameraComponents.h"

namespace Kelto {

class IDisplay;

/// Keeps its camera's viewport on the display's content area.
class ViewportAspectConstraint : public CameraCompanion {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnAspectRatioChanged(IDisplay& display);
};

}
