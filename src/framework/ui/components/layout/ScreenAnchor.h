/*
 * Declares a component that repositions its object every frame from the place it had when enabled.
 * The mapping itself is in static methods, which take all their input as arguments and so also
 * serve callers without a component.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
}

namespace Kelto::UI::Components {

enum class RemapMode { None, Screen, Viewport };
ENUM_NAMES(RemapMode, None, Screen, Viewport)

/// Keeps an object at the same share of the screen's width and height as it has in the reference rectangle.
class ScreenAnchor : public Component {
public:
    static void Describe(Fields<ScreenAnchor>& fields);
    static Vector3 Remap(const std::string& cameraID, Vector2Int referenceResolution, RemapMode horizontalMode,
                         RemapMode verticalMode, bool isSafeAreaEnabled, Vector3 position);
    // An empty id throws, while a missing manager or an unknown camera only gives false.
    static bool TryGetManagedCamera(const std::string& id, Ref<Camera>& camera);
    /// In pixels.
    static bool TryGetRect(Ref<Camera> camera, RemapMode mode, bool isSafeAreaEnabled, Rect& rect);
    static Vector3 RemapPoint(Ref<Camera> camera, const Rect& inputRect, const Rect& outputRect, Vector2 point,
                              float depth);
    // Writes the output only when it returns true.
    static bool TryGetIntersection(const Rect& a, const Rect& b, Rect& rect);

protected:
    void WhenEnabled() override { _initialPosition = GetObject().GetPosition(); }
    void EachFrame() override;
    // Putting the object back lets the next enabling record the laid-out position instead of an
    // already remapped one.
    void WhenDisabled() override { GetObject().SetPosition(_initialPosition); }

private:
    std::string _cameraID = "GUICamera";
    // Read as world units around the origin, against which the object's position is measured.
    Vector2Int _referenceResolution{1024, 768};
    RemapMode _horizontalMode = RemapMode::Viewport;
    RemapMode _verticalMode = RemapMode::Viewport;
    bool _isSafeAreaEnabled = true;
    Vector3 _initialPosition{0};
};

}
