#pragma once

#include "framework/drawing/canvas/Canvas.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Kelto::Gameplay::Drawing {

/// A canvas on which every finger that lands on its object's collider paints a stroke of its own.
/// Observers get a `TouchableComponentState`.
class TouchableCanvas : public Canvas, public ITouchable {
public:
    static void Describe(Fields<TouchableCanvas>& fields);

    // These four count when it starts.
    Kelto::TouchPriority TouchPriority = Kelto::TouchPriority::Lowest;
    bool SwallowsTouches = false;
    bool HandleMultipleTouch = true;
    bool CancelPreviousTouches = true;
    /// Empty for the main camera.
    std::string CameraKey;
    /// From the finger to the brush, in world units.
    Vector2 TouchOffset{0};

    /// Whether it takes touches. The component's own flag is `Component::IsEnabled()`.
    bool IsEnabled() const { return _isEnabled; }
    /// Switching it off ends the strokes that are under way.
    void SetIsEnabled(bool isEnabled);

    // Of the first finger.
    bool WasLastTouchInsideTexture() const { return Fingers.at(0).WasInsideTexture; }
    Vector2 GetLastCanvasPosition() const { return Fingers.at(0).LastCanvasPosition; }
    /// In the world, through the interface's camera.
    Vector3 GetLastTouchPosition() const { return Fingers.at(0).LastTouchPosition; }
    Vector3 GetLastTouchPositionOfSelectedCamera() const { return Fingers.at(0).LastTouchPositionOfSelectedCamera; }
    /// Of every finger: a question that each finger answers for itself, so the canvas as a whole says yes.
    bool WasLastTouchesInsideTexture() const { return true; }
    /// Every finger's, by finger id, in the world through the interface's camera.
    std::vector<Vector3> GetLastTouchPositions() const;
    /// The fingers beyond the given positions keep theirs.
    void SetLastTouchPositions(const std::vector<Vector3>& positions);

    Vector2 ToTexturePosition(Vector2 screenPosition, Ref<Engine::Camera> camera, bool& isInsideTexture) const;
    /// Whether the finger is down and painting here.
    bool IsFollowing(int fingerId) const;

    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    struct Stroke {
        Vector2 LastCanvasPosition{0};
        Vector3 LastTouchPosition{0};
        Vector3 LastTouchPositionOfSelectedCamera{0};
        bool WasInsideTexture = false;
        bool IsDown = false;
        Vector2 BezierLastDirection{0};
        Vector2 LastDirection{0};
    };

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    /// A finger has landed inside the texture, and is about to stamp there.
    virtual void OnTouchBeganAt(Vector2 /*position*/) {}
    /// Chosen at its first use.
    Ref<Engine::Camera> GetCamera();

    /// By finger id.
    std::vector<Stroke> Fingers;

private:
    Stroke* FindStroke(const TouchEvent& touch);
    void Follow(Stroke& stroke, const TouchEvent& touch);

    std::unique_ptr<TouchableComponent> _touchableComponent;
    Ref<Engine::Camera> _camera;
    bool _isEnabled = true;
};

}
