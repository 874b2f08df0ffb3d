/*
 * Measures what a child would see of scene objects, from the renderers that show at the moment.
 * `IsDrawn` judges one renderer, `IsDrawnPartOf` narrows that to the parts that belong to an
 * object, and the bounds and centre are built on it. The watchers at the end call the test's
 * `step` themselves and sample the picture before each further step, so they see the scene frame
 * by frame. Nothing is kept between calls.
 */
#include "support/Drawn.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/Shadow.h"
#include "game/recipe/RecipeItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Testing {

using Engine::Ref;

namespace {

/// Hint hands float on purpose; a shadow lies on the counter whatever its object does, and an item carried by
/// another is a picture of its own.
bool IsLeftOut(const Engine::SceneObject& object, const Engine::SceneObject& root, eDrawnParts parts) {
    // The climb starts at the renderer's own object and ends at the root. The root is tested for a
    // hint or a shadow too, but the loop breaks before the item test, since the object asked about
    // may be a `RecipeItem` itself and must not leave out its own picture.
    for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent()) {
        if (at->GetComponent<Kelto::Baking::HintAnimation>()) return true;
        if (parts == eDrawnParts::OwnPicture && at->GetComponent<Kelto::Baking::Shadow>()) return true;
        if (at.Get() == &root) break;
        if (parts == eDrawnParts::OwnPicture && at->GetComponent<Kelto::Baking::RecipeItem>()) return true;
    }
    return false;
}

}

bool IsOnScreen(Engine::Vector2 point) {
    // A point right on the edge, such as x = 512, is already off the screen.
    return std::abs(point.x) < SCREEN_HALF_WIDTH && std::abs(point.y) < SCREEN_HALF_HEIGHT;
}

bool IsDrawn(const Engine::Renderer& renderer) {
    if (!renderer.IsEnabled() || !renderer.GetObject().IsActiveInHierarchy() || renderer.IsOverlay()) return false;
    const std::shared_ptr<Engine::Material>& material = renderer.GetSharedMaterial();
    // With no material, or one without a main colour, there is no alpha to judge by, and the
    // renderer counts as drawn.
    return !material || !material->HasProperty(Engine::Material::MAIN_COLOR) || material->GetColor().a > 0.05f;
}

bool IsDrawnPartOf(const Engine::Renderer& renderer, const Engine::SceneObject& object, eDrawnParts parts) {
    return IsDrawn(renderer) && !dynamic_cast<const Engine::ParticleSystem*>(&renderer) &&
           !IsLeftOut(renderer.GetObject(), object, parts);
}

Engine::Bounds GetDrawnBounds(const Engine::SceneObject& object, eDrawnParts parts) {
    // Starts with no box rather than an empty one, which would stretch the result to the origin.
    std::optional<Engine::Bounds> drawn;
    for (const Ref<Engine::Renderer>& renderer : object.GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawnPartOf(*renderer, object, parts)) continue;
        const Engine::Bounds bounds = renderer->GetBounds();
        // A picture without width or height shows nothing, but would still pull the box towards
        // its position.
        if (bounds.Size.x <= 0 || bounds.Size.y <= 0) continue;
        if (!drawn)
            drawn = bounds;
        else
            drawn->Encapsulate(bounds);
    }
    return drawn ? *drawn : Engine::Bounds{object.GetPosition(), Engine::Vector3(0)};
}

Engine::Vector2 GetDrawnCentre(const Engine::SceneObject& object) {
    return Engine::Vector2(GetDrawnBounds(object).Center);
}

float MeasureSurfaceOutsidePan(const Engine::Renderer& surface, Engine::Vector2 share, const Engine::SceneObject& front,
                               const PanInside& inside) {
    // Walks 72 points round the surface's ellipse and takes each into the near wall's own units,
    // where the pan's inside is described. `across` and `up` are half the picture's sides, cut to
    // the share that is filled: a picture 240 wide with a share of 116/120 gives a half-width of
    // 116.
    const std::array<Engine::Vector3, 4> corners = surface.GetWorldCorners(Engine::Rect(0, 0, 1, 1));
    const Engine::Vector3 middle = (corners[0] + corners[2]) / 2.0f;
    const Engine::Vector3 across = (corners[1] - corners[0]) / 2.0f * share.x;
    const Engine::Vector3 up = (corners[3] - corners[0]) / 2.0f * share.y;
    float worst = 0;
    static constexpr int POINTS = 72;
    for (int point = 0; point < POINTS; ++point) {
        const float angle = 2 * glm::pi<float>() * static_cast<float>(point) / POINTS;
        const Engine::Vector3 at =
            front.InverseTransformPoint(middle + std::cos(angle) * across + std::sin(angle) * up);
        const float side = std::abs(at.x) / inside.Rim.x;
        // The height of the rim's ellipse above this x. In a rim of {120, 34}, x = 60 gives a side
        // of 0.5 and a height of about 29.4, so a point at y = 35 lies about 5.6 outside. Past the
        // rim's ends the clamp keeps the root from a negative number, and the height is 0.
        const float rim = inside.Rim.y * std::sqrt(std::max(0.0f, 1 - side * side));
        // `worst` starts at 0 and only grows, so points well inside, whose distances are all
        // negative, cannot lower it.
        worst = std::max({worst, std::abs(at.x) - inside.Rim.x, at.y - rim, -inside.Depth - at.y});
    }
    return worst * std::abs(front.GetWorldScale().y);
}

bool IsAnyHandDrawn() {
    for (const Engine::Ref<Kelto::Baking::HintAnimation>& hint : Engine::FindComponents<Kelto::Baking::HintAnimation>())
        if (const Engine::Ref<Engine::SceneObject> finger = hint->GetObject().FindDescendant("Finger"))
            if (const Engine::Ref<Engine::Renderer> picture = finger->GetComponent<Engine::Renderer>();
                picture && IsDrawn(*picture))
                return true;
    return false;
}

// Looks only at drag hints under the object, and gives the first whose finger is drawn.
std::optional<Engine::Vector2> FindDrawnFinger(const Engine::SceneObject& object) {
    for (const Engine::Ref<Kelto::Baking::DoughvaleDragHint>& hint :
         object.GetComponentsInChildren<Kelto::Baking::DoughvaleDragHint>())
        if (const Engine::Ref<Engine::SceneObject> finger = hint->GetObject().FindDescendant("Finger"))
            if (const Engine::Ref<Engine::Renderer> picture = finger->GetComponent<Engine::Renderer>();
                picture && IsDrawn(*picture))
                return Engine::Vector2(finger->GetPosition());
    return std::nullopt;
}

bool IsDrawnCarriedFurtherThan(const Engine::SceneObject& item, float distance) {
    // No offset means that no hand carries the item, which is false here whatever the distance.
    const std::optional<Engine::Vector2> drawn = Kelto::Baking::HandCarriedPictures::FindCarriedOffset(item);
    return drawn && glm::length(*drawn) > distance;
}

std::optional<HandCarry> WatchHandCarry(const Engine::SceneObject& object, const Engine::SceneObject& item,
                                        const std::function<void()>& step, float waitSeconds) {
    const auto picture = [&] { return Engine::Vector2(GetDrawnBounds(item, eDrawnParts::OwnPicture).Center); };
    std::optional<Engine::Vector2> finger = FindDrawnFinger(object);
    // A hand that is already pressing is taken as it is, without a step.
    for (float waited = 0; !finger && waited < waitSeconds; waited += Engine::Time::FRAME) {
        step();
        finger = FindDrawnFinger(object);
    }
    if (!finger) return std::nullopt;
    HandCarry carry{.PressedAt = *finger, .Grip = picture() - *finger};
    // How far the item's first picture is from the finger, turned as the hand turns it: a hand may turn the item over
    // about its fingertip on the way.
    Ref<Engine::SceneObject> mark;
    // Follows one renderer, the first that draws as the item's own picture, because a single
    // object has a position and an angle, while the middle of a box shifts as the item turns. With
    // none drawn, the middle of the picture stands in and the angle stays 0.
    for (const Ref<Engine::Renderer>& renderer : item.GetComponentsInChildren<Engine::Renderer>())
        if (!mark && IsDrawnPartOf(*renderer, item, eDrawnParts::OwnPicture)) mark = &renderer->GetObject();
    const auto angle = [&] { return mark ? Engine::Math::ToEuler(mark->GetRotation()).z : 0.0f; };
    const auto held = [&](Engine::Vector2 at) {
        return mark ? Engine::Vector2(mark->GetPosition()) - at : picture() - at;
    };
    const Engine::Vector2 grip = held(*finger);
    const float gripAngle = angle();
    // A showing lasts a few seconds at the most.
    for (int frame = 0; finger && frame < 60 * 8; ++frame) {
        carry.Way.push_back(*finger);
        carry.Furthest = std::max(carry.Furthest, glm::distance(*finger, carry.PressedAt));
        // Where the picture should be if it were fixed to the fingertip: the first grip, turned by
        // as much as the mark has turned since. A grip 50 long after a quarter turn is expected 50
        // from the finger at a right angle to where it began, and only the distance from that
        // point counts as off the finger.
        const Engine::Vector2 turned(Engine::Math::AngleAxis(angle() - gripAngle, {0, 0, 1}) *
                                     Engine::Vector3(grip, 0));
        carry.OffFinger = std::max(carry.OffFinger, glm::distance(held(*finger), turned));
        step();
        finger = FindDrawnFinger(object);
    }
    return carry;
}

HandShowing WatchHandShowing(const Engine::SceneObject& hand, float seconds, const std::function<void()>& step) {
    HandShowing showing;
    float gap = 0;
    for (float elapsed = 0; elapsed < seconds; elapsed += Engine::Time::FRAME) {
        const bool drawn = std::ranges::any_of(hand.GetComponentsInChildren<Engine::Renderer>(),
                                               [](const auto& renderer) { return IsDrawn(*renderer); });
        // One drawn frame ends the gap. Taking the maximum each frame also counts a gap still open
        // at the end: drawn, hidden, hidden, drawn gives a longest gap of two frames and two
        // frames shown.
        gap = drawn ? 0 : gap + Engine::Time::FRAME;
        if (drawn) showing.Shown += Engine::Time::FRAME;
        showing.LongestGap = std::max(showing.LongestGap, gap);
        step();
    }
    return showing;
}

}
