/*
 * Builds the kinds of tween from pairs of functions handed to `Launch`: one reads the start and
 * gives the distance to go, the other writes the state for an eased ratio. `Change` blends one
 * property towards an end value, `Swing` passes through offsets and comes back to rest, and
 * `Follow` travels a `Route`. The start is read only when the tween begins, so it lives in shared
 * storage that the first function fills and the second reads.
 */
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Route.h"
#include "engine/tween/Tween.h"

namespace Engine {

namespace {

template <class T>
float TweenDistance(T from, T to) {
    return glm::distance(from, to);
}
float TweenDistance(Quaternion from, Quaternion to) {
    // The dot product is the cosine of half the angle: 0.707 gives 90 degrees. Its sign is dropped
    // because q and -q are the same rotation, and the cap keeps rounding from pushing `acos` out
    // of its domain.
    return 2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.0f)) * Math::RAD_TO_DEG;
}

template <class T>
T TweenBlend(T from, T to, float ratio) {
    // The ratio is not clamped, so a BACK ease can carry the value past its end.
    return from + (to - from) * ratio;
}
// `glm::slerp` flips the sign where needed to take the shorter way.
Quaternion TweenBlend(Quaternion from, Quaternion to, float ratio) { return glm::slerp(from, to, ratio); }

/// The turning points of a punch or shake, without the rest at its end.
int CountSwings(float seconds, int vibrato) { return std::max(static_cast<int>(seconds * vibrato), 2) - 1; }

std::vector<Vector3> PunchOffsets(Vector3 push, float seconds, int vibrato, float elasticity) {
    const int swings = CountSwings(seconds, vibrato);
    std::vector<Vector3> offsets;
    for (int i = 0; i < swings; ++i) {
        // One second at a vibrato of 4 makes 3 swings, of strength 1, 0.75 and 0.5. With an
        // elasticity of 0.5 the offsets are 1, -0.375 and 0.5 times the push; with 0, every second
        // one is rest itself.
        const float left = 1 - static_cast<float>(i) / (swings + 1);
        offsets.push_back(push * left * (i % 2 == 0 ? 1 : -Math::Clamp01(elasticity)));
    }
    return offsets;
}

}

// The body is visible only in this file, so its callers have to be here too.
template <class T, class Read, class Write>
Tween Tween::Change(Target target, T to, Pace pace, Read read, Write write) {
    const auto from = std::make_shared<T>();
    // At ratio 1 the end value is written as given, since blending could miss it by a rounding
    // error.
    return Launch(
        target, pace, [=] { return TweenDistance(*from = read(), to); },
        [=](float ratio) { write(ratio == 1 ? to : TweenBlend(*from, to, ratio)); });
}

template <class Read, class Write>
Tween Tween::Swing(Target target, std::vector<Vector3> offsets, float seconds, Read read, Write write) {
    // Rest is added at both ends, so 3 swings make 5 points and 4 legs. This must happen before
    // the functions below copy the list.
    offsets.insert(offsets.begin(), Vector3(0));
    offsets.emplace_back(0);
    const auto rest = std::make_shared<Vector3>();
    // The distance of 0 has no effect, as a swing is always given in seconds.
    const auto begin = [=] {
        *rest = read();
        return 0.0f;
    };
    const auto show = [=](float ratio) {
        // The root makes the first swings quick and the last ones lazy.
        const float position = std::pow(Math::Clamp01(ratio), 0.7f) * static_cast<float>(offsets.size() - 1);
        // Halfway in time, 4 legs give position 2.46: leg 2, 46% through. At the end the position
        // is 4, and the cap keeps `leg + 1` inside the list; the last leg is then complete, which
        // is exactly rest.
        const size_t leg = std::min(static_cast<size_t>(position), offsets.size() - 2);
        write(*rest + glm::mix(offsets[leg], offsets[leg + 1], Eased(eEase::IN_OUT_SINE, position - leg)));
    };
    // The root and the sine above already set the pace; a further ease would distort it.
    return Launch(target, seconds, begin, show).Ease(eEase::LINEAR);
}

Tween Tween::Move(Ref<SceneObject> object, Vector3 position, Pace pace) {
    return Change(
        &*object, position, pace, [=] { return object->GetPosition(); }, [=](Vector3 v) { object->SetPosition(v); });
}

// Distance is measured in the parent's space, so a `PerSecond` rate counts local units.
Tween Tween::MoveLocal(Ref<SceneObject> object, Vector3 localPosition, Pace pace) {
    return Change(
        &*object, localPosition, pace, [=] { return object->GetLocalPosition(); },
        [=](Vector3 v) { object->SetLocalPosition(v); });
}

Tween Tween::Scale(Ref<SceneObject> object, Vector3 localScale, Pace pace) {
    return Change(
        &*object, localScale, pace, [=] { return object->GetLocalScale(); },
        [=](Vector3 v) { object->SetLocalScale(v); });
}

// The angles become a rotation before blending. From 0 to 350 degrees about one axis therefore
// turns 10 degrees backwards, and a full turn of 360 does not move. A `PerSecond` rate counts
// degrees.
Tween Tween::Turn(Ref<SceneObject> object, Vector3 eulerAngles, Pace pace) {
    return Change(
        &*object, Math::FromEuler(eulerAngles), pace, [=] { return object->GetRotation(); },
        [=](Quaternion q) { object->SetRotation(q); });
}

Tween Tween::TurnLocal(Ref<SceneObject> object, Vector3 localEulerAngles, Pace pace) {
    return Change(
        &*object, Math::FromEuler(localEulerAngles), pace, [=] { return object->GetLocalRotation(); },
        [=](Quaternion q) { object->SetLocalRotation(q); });
}

Tween Tween::Follow(Ref<SceneObject> object, std::vector<Vector3> points, Pace pace, ePathShape shape,
                    ePathFacing facing) {
    // Filled when the tween begins, because the first point is where the object stands by then.
    const auto route = std::make_shared<Route>();
    const auto begin = [=] {
        std::vector<Vector3> all = points;
        all.insert(all.begin(), object->GetPosition());
        *route = shape == ePathShape::SMOOTH ? Route::Smooth(all) : Route::Straight(all);
        return route->GetLength();
    };
    const auto show = [=](float ratio) {
        // An ease that overshoots 1 holds the object at the last point instead of leaving the
        // route.
        object->SetPosition(route->GetPoint(ratio));
        // Only x and y count. Where the route has no direction in that plane, the object keeps its
        // rotation; elsewhere the whole rotation is replaced by one about z.
        const Vector2 ahead(route->GetDirection(ratio));
        if (facing == ePathFacing::X_AHEAD && ahead != Vector2(0))
            object->SetRotation(Math::FromEuler({0, 0, Math::SignedAngle({1, 0}, ahead)}));
    };
    return Launch(&*object, pace, begin, show);
}

Tween Tween::PunchPosition(Ref<SceneObject> object, Vector3 push, float seconds, int vibrato, float elasticity) {
    return Swing(
        &*object, PunchOffsets(push, seconds, vibrato, elasticity), seconds, [=] { return object->GetLocalPosition(); },
        [=](Vector3 v) { object->SetLocalPosition(v); });
}

Tween Tween::PunchScale(Ref<SceneObject> object, Vector3 push, float seconds, int vibrato, float elasticity) {
    return Swing(
        &*object, PunchOffsets(push, seconds, vibrato, elasticity), seconds, [=] { return object->GetLocalScale(); },
        [=](Vector3 v) { object->SetLocalScale(v); });
}

// The jolts are drawn here, once, so each lap of a repeated shake follows the same path.
Tween Tween::Shake(Ref<SceneObject> object, Vector3 strength, float seconds, int vibrato, float randomness) {
    const int swings = CountSwings(seconds, vibrato);
    std::vector<Vector3> offsets;
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < swings; ++i) {
        const Vector3 direction(std::cos(angle * Math::DEG_TO_RAD), std::sin(angle * Math::DEG_TO_RAD), 0);
        offsets.push_back(strength * direction * (1 - static_cast<float>(i) / (swings + 1)));
        // Half a turn plus the stray: a `randomness` of 0 shakes along a single line.
        angle += 180 + Random::Range(-randomness, randomness);
    }
    return Swing(
        &*object, offsets, seconds, [=] { return object->GetLocalPosition(); },
        [=](Vector3 v) { object->SetLocalPosition(v); });
}

Tween Tween::Fade(const std::shared_ptr<Material>& material, float alpha, float seconds, std::string property) {
    // Capturing this reference instead of the shared pointer means the tween does not keep the
    // material alive.
    const Ref<Material> target = material.get();
    // Each step reads the colour afresh and replaces only its alpha, so other changes to the
    // colour survive the fade.
    return Change(
        &*target, alpha, seconds, [=] { return target->GetColor(property).a; },
        [=](float a) { target->SetColor(property, target->GetColor(property).WithAlpha(a)); });
}

// Blends all four channels, alpha included, so it overwrites a `Fade` running on the same
// property.
Tween Tween::Tint(const std::shared_ptr<Material>& material, Color color, float seconds, std::string property) {
    const Ref<Material> target = material.get();
    return Change(
        &*target, color.ToVector(), seconds, [=] { return target->GetVector(property); },
        [=](Vector4 v) { target->SetVector(property, v); });
}

Tween Tween::Value(Target target, float from, float to, Pace pace, std::function<void(float)> write) {
    // A constant reader makes the number start from `from` whenever the start value is read.
    return Value(
        target, [from] { return from; }, to, pace, std::move(write));
}

Tween Tween::Value(Target target, std::function<float()> read, float to, Pace pace, std::function<void(float)> write) {
    return Change(target, to, pace, std::move(read), std::move(write));
}

}
