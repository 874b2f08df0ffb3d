/*
 * Declares a component that scales its object by how much the screen's shape differs from a
 * reference size. Its settings choose the axes to scale and the edge to hold, and the initial
 * scale and position are kept so that each new screen shape is worked out from the layout.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
}

namespace Kelto {
class IDisplay;
}

namespace Kelto::UI::Components {

enum class ScaleToResolutionAnchor { None, Left, Right, Bottom, Top };
ENUM_NAMES(ScaleToResolutionAnchor, None, Left, Right, Bottom, Top)

enum class ScaleToResolutionType { All, WidthOnly, HeightOnly };
ENUM_NAMES(ScaleToResolutionType, All, WidthOnly, HeightOnly)

/// Enlarges an object that covers the reference screen until it covers this one, away from its anchored edge.
class ScaleToResolution : public Component {
public:
    static void Describe(Fields<ScaleToResolution>& fields);

    void Scale(float width, float height);
    void OnAspectRatioChanged(IDisplay& display);

protected:
    void WhenCreated() override;

private:
    Vector2 _defaultSize{1024, 768};
    ScaleToResolutionAnchor _anchor = ScaleToResolutionAnchor::None;
    ScaleToResolutionType _scaleType = ScaleToResolutionType::All;
    // When left unset, Scale fills it with the GUI camera.
    Ref<Camera> _cameraToUse;
    float _scaleRatio = 1;
    Vector3 _initialScale{1};
    Vector3 _initialPosition{0};
};

}
