#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "engine/tween/Ease.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Material;
class SceneObject;
struct TweenRun;

/// Stands in for a duration: the tween takes as long as its distance (or angle) needs at this rate.
struct PerSecond {
    explicit PerSecond(float rate) : Rate(rate) {}

    float Rate;
};

enum class ePathShape { STRAIGHT, SMOOTH };
enum class ePathFacing { UNCHANGED, X_AHEAD };

/// A handle to a change over time. Dropping the handle changes nothing; one whose tween is over, or that never had
/// one, ignores every call.
///
///     Tween::Move(bowl, anchor, PerSecond(700)).Ease(eEase::IN_OUT_QUAD).Then({this, &Step::OnArrived});
///     Tween::Series(this).Wait(0.5f).Add(Tween::Scale(star, big, 0.2f)).Call({this, &Step::Chime}).Forever();
///
/// A tween takes its first step in the frame after it is made, reads its start value when its delay is over, and
/// ends silently when its target is destroyed.
class Tween {
public:
    /// Seconds, or a `PerSecond`.
    struct Pace {
        Pace(float seconds) : Seconds(seconds) {}
        Pace(PerSecond speed) : Rate(speed.Rate) {}

        float Seconds = 0;
        float Rate = 0;
    };

    /// What a tween works on, and dies with: an object, a component, a material. Without one it plays to its end.
    struct Target {
        Target(std::nullptr_t) {}
        Target(const Tracked& target) : Id(target.GetHandle()) {}
        template <class T>
        Target(T* target) : Id(Detail::HandleOf(target)) {}
        template <class T>
        Target(const Ref<T>& target) : Id(target.GetHandle()) {}
        template <class T>
        Target(const std::shared_ptr<T>& target) : Target(target.get()) {}

        Handle Id;
    };

    Tween() = default;

    static Tween Move(Ref<SceneObject> object, Vector3 position, Pace pace);
    static Tween MoveLocal(Ref<SceneObject> object, Vector3 localPosition, Pace pace);
    static Tween Scale(Ref<SceneObject> object, Vector3 localScale, Pace pace);
    /// Turns the shortest way.
    static Tween Turn(Ref<SceneObject> object, Vector3 eulerAngles, Pace pace);
    static Tween TurnLocal(Ref<SceneObject> object, Vector3 localEulerAngles, Pace pace);
    /// Travels at an even rate from where the object stands through points of the world.
    static Tween Follow(Ref<SceneObject> object, std::vector<Vector3> points, Pace pace,
                        ePathShape shape = ePathShape::STRAIGHT, ePathFacing facing = ePathFacing::UNCHANGED);

    /// Springs out by `push` and swings back to rest, changing direction `vibrato` times a second. `elasticity` is the
    /// share of each swing that passes to the other side.
    static Tween PunchPosition(Ref<SceneObject> object, Vector3 push, float seconds, int vibrato, float elasticity);
    static Tween PunchScale(Ref<SceneObject> object, Vector3 push, float seconds, int vibrato, float elasticity);
    /// Jolts to and fro in x and y, ever more weakly; each jolt strays by up to `randomness` degrees.
    static Tween Shake(Ref<SceneObject> object, Vector3 strength, float seconds, int vibrato = 10,
                       float randomness = 90);

    static Tween Fade(const std::shared_ptr<Material>& material, float alpha, float seconds,
                      std::string property = "_Color");
    static Tween Tint(const std::shared_ptr<Material>& material, Color color, float seconds,
                      std::string property = "_Color");

    /// Runs a number. The functions may capture the target, since they are never called once it is gone.
    static Tween Value(Target target, float from, float to, Pace pace, std::function<void(float)> write);
    static Tween Value(Target target, std::function<float()> read, float to, Pace pace,
                       std::function<void(float)> write);

    /// Only waits, then calls.
    static Tween After(float seconds, Callback<> callback);

    /// An empty series, to be filled with `Add`, `AddAt`, `Wait`, `Call` and `CallAt`. It takes over the tweens
    /// that it is given: from then on only stopping the series stops them.
    static Tween Series(Target target);
    Tween Add(const Tween& tween) const;
    Tween AddAt(float time, const Tween& tween) const;
    Tween Wait(float seconds) const;
    Tween Call(Callback<> callback) const;
    Tween CallAt(float time, Callback<> callback) const;

    /// OUT_QUAD unless set; LINEAR for a series.
    Tween Ease(eEase ease) const;
    Tween Delay(float seconds) const;
    /// Plays this many times in all, each time from the start; -1 never ends.
    Tween Repeat(int times) const;
    Tween Forever() const { return Repeat(-1); }
    /// Ignores the time scale.
    Tween Unscaled() const;
    /// A further name for `StopAll` and `FinishAll`.
    Tween Tag(std::string text) const;
    Tween Tag(const Tracked* object) const;

    Tween WhenBegun(Callback<> callback) const;
    Tween EachStep(Callback<> callback) const;
    /// Called once, at the end, unless the tween is stopped before.
    Tween Then(Callback<> callback) const;

    /// Not over yet, paused or not.
    bool IsRunning() const;
    void Pause() const;
    void Resume() const;
    /// Ends it where it is, without its callback.
    void Stop() const;
    /// Jumps to the end (of this lap, for an endless one) and calls back at once.
    void Finish() const;

    /// These take every tween with that target or tag.
    static void StopAll(Target targetOrTag);
    static void StopAll(std::string_view tag);
    static void StopAll(const char* tag) { StopAll(std::string_view(tag)); }
    static void FinishAll(Target targetOrTag);

    /// Tweens made afterwards run as usual.
    static void PauseAll();
    /// Also resumes those that were paused one by one.
    static void ResumeAll();

private:
    /// Lists a new tween. `begin` reads the start values and gives the distance to go; `show` takes the eased ratio.
    static Tween Launch(Target target, Pace pace, std::function<float()> begin, std::function<void(float)> show);

    /// A tween of one property, through its accessors.
    template <class T, class Read, class Write>
    static Tween Change(Target target, T to, Pace pace, Read read, Write write);
    /// Visits offsets from the property's start value, and returns to it.
    template <class Read, class Write>
    static Tween Swing(Target target, std::vector<Vector3> offsets, float seconds, Read read, Write write);

    template <class Field, class T>
    Tween With(Field field, T value) const;

    std::weak_ptr<TweenRun> m_Run;
};

}
