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

enum class RepositiontoResizeCamAxis { XAndY, XOnly, YOnly };
ENUM_NAMES(RepositiontoResizeCamAxis, XAndY, XOnly, YOnly)

/// Moves an object outwards in proportion as the view is larger than the one that it was laid out for. An object at
/// x = 512 stays on the right edge; one at x = 430 with a `TweakOffset` of 82 stays 82 from it.
class RepositionToResizeCam : public Component {
public:
    static void Describe(Fields<RepositionToResizeCam>& fields);
    /// Width and height of the view, in world units.
    static Vector2 GetScreenSize(const Camera& camera, bool respectSafeArea, RepositiontoResizeCamAxis safeAreaAxis,
                                 Vector2 scaler);
    /// In pixels; empty without a display device.
    static Rect GetSafeArea(RepositiontoResizeCamAxis axis);
    /// Pushes a position out of the reserved areas, towards the origin.
    static Vector3 GetUpdatedSafeAreaReservationPosition(Vector3 position);

    Event<> PositionUpdated;

    RepositiontoResizeCamAxis RepositionAxis = RepositiontoResizeCamAxis::XAndY;
    Vector2 DefaultSize{1024, 768};
    float TweakOffset = 0;
    bool RespectSafeArea = false;
    RepositiontoResizeCamAxis SafeAreaAxis = RepositiontoResizeCamAxis::XAndY;

    Ref<Camera> GetCamera() const { return _camera; }
    void SetCamera(Ref<Camera> camera) { _camera = camera; }
    /// The local position as laid out.
    Vector3 GetStartPosition() const { return _startPosition; }
    void SetStartPosition(Vector3 position) { _startPosition = position; }
    void SetScaler(Vector2 scaler) { _scaler = scaler; }
    Rect GetIncreasedBorderSafeArea() const;

    virtual void Refresh(bool forceReposition = false);
    void ForceRefresh() { Refresh(true); }
    void Reposition() { Reposition(ScreenWidth, ScreenHeight); }
    void OnAspectRatioChanged(IDisplay&) { Refresh(true); }

protected:
    void WhenCreated() override;
    void EachFrame() override { Refresh(); }
    virtual void Setup();
    virtual Vector3 GetNewPosition(float screenWidth, float screenHeight);
    virtual bool ShouldReposition() { return true; }
    void Reposition(float screenWidth, float screenHeight);

    float ScreenHeight = 0;
    float ScreenWidth = 0;

private:
    Ref<Camera> _camera;
    bool _initialized = false;
    Vector2 _scaler{1};
    Vector3 _startPosition{0};
};

}
