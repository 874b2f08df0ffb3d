#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class Renderer;
class SceneObject;
}

namespace Testing {

/// Half the test screen, in world units.
constexpr float SCREEN_HALF_WIDTH = 512;
constexpr float SCREEN_HALF_HEIGHT = 384;
/// A picture this large is the room itself: the wall, the counter, a backdrop.
constexpr float ROOM_AREA = SCREEN_HALF_WIDTH * SCREEN_HALF_HEIGHT * 4 * 0.3f;

bool IsOnScreen(Engine::Vector2 point);
/// Whether a renderer shows now in the cameras' world: enabled, active, not an overlay and not faded out.
bool IsDrawn(const Engine::Renderer& renderer);

enum class eDrawnParts {
    /// All that the object and its children draw.
    Everything,
    /// The object's own picture: its shadow on the counter and the items it carries, looked at by themselves, are
    /// left out.
    OwnPicture
};

/// Whether a renderer under an object draws now as a part of what the object shows.
bool IsDrawnPartOf(const Engine::Renderer& renderer, const Engine::SceneObject& object,
                   eDrawnParts parts = eDrawnParts::Everything);
/// What a child sees of an object: the box around the pictures that it and its children draw now, leaving out the
/// hint hands and the particles that pass over it. Empty, at the object's position, when it draws nothing.
Engine::Bounds GetDrawnBounds(const Engine::SceneObject& object, eDrawnParts parts = eDrawnParts::Everything);
/// The middle of that box, where a child puts its finger on the object or drops something on it.
Engine::Vector2 GetDrawnCentre(const Engine::SceneObject& object);

/// The inside of a pan as its art draws it, in its near wall's own units round the middle of its rim: the rim an
/// ellipse of these half-widths to the outer edge of its outline, and the body under it as wide as the rim and this
/// deep.
struct PanInside {
    Engine::Vector2 Rim;
    float Depth = 0;
};
/// The crispy squares' small pan of cereal, and the share of its picture's box that the top of its cereal fills.
constexpr PanInside CEREAL_PAN = {{120, 34}, 130};
constexpr Engine::Vector2 CEREAL_TOP_SHARE = {116.0f / 120, 32.0f / 36};

/// How far any of the picture of a surface lying in a pan, as the top of what it holds, lies outside the pan's inside,
/// past its rim or beside or under its body, in world units; 0 when all of it is inside. The surface is drawn as an
/// ellipse that fills `share` of its picture's box each way; `front` is the pan's near wall, pivoted at the middle of
/// the rim.
float MeasureSurfaceOutsidePan(const Engine::Renderer& surface, Engine::Vector2 share, const Engine::SceneObject& front,
                               const PanInside& inside);

/// Whether the finger of any hint's hand is drawn now, anywhere in the world.
bool IsAnyHandDrawn();

/// Where a drag hand under `object` is drawn pressing now, if one is.
std::optional<Engine::Vector2> FindDrawnFinger(const Engine::SceneObject& object);

/// Whether a drag hand draws the item's pictures now further than `distance` from where the item lies.
bool IsDrawnCarriedFurtherThan(const Engine::SceneObject& item, float distance);

/// One showing of a drag hand that carries an item's pictures, as a child sees it: where its finger pressed first and
/// went on, and how far at most the item's own picture was from where the finger holds it, as the hand turns it.
struct HandCarry {
    Engine::Vector2 PressedAt{0};
    /// From the finger to the middle of the item's picture, as it lies.
    Engine::Vector2 Grip{0};
    std::vector<Engine::Vector2> Way;
    float Furthest = 0;
    float OffFinger = 0;
};
/// Calls `step` once a frame until a drag hand under `object` presses, at most for `waitSeconds`, then follows it
/// until it has gone; none when no hand came.
std::optional<HandCarry> WatchHandCarry(const Engine::SceneObject& object, const Engine::SceneObject& item,
                                        const std::function<void()>& step, float waitSeconds = 12);

/// How a hand under `hand` showed over some seconds, stepping one frame at a time: the longest time in a row that it
/// was not drawn, and how long it was drawn in all.
struct HandShowing {
    float LongestGap = 0;
    float Shown = 0;
};
HandShowing WatchHandShowing(const Engine::SceneObject& hand, float seconds, const std::function<void()>& step);

}
