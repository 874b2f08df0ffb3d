/*
 * Keeps the list of running tweens and steps it once per frame in the animation phase. `Launch`
 * puts a shared `TweenRun` on the list, while a `Tween` holds only a weak pointer to it, so the
 * chained setters do nothing once the run is gone. A tween added to a series is no longer stepped
 * or found from the list; the series takes it over. Work that may call back goes through a copied
 * list.
 */
#include "engine/tween/Tween.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRun.h"

namespace Engine {

namespace {

using TweenRuns = std::vector<std::shared_ptr<TweenRun>>;

/// Never destroyed, so that static objects may stop their tweens.
TweenRuns& ListedTweens() {
    static auto* runs = new TweenRuns;
    return *runs;
}

/// A copy, since callbacks start and stop tweens.
template <class Test>
TweenRuns TweensWhere(Test test) {
    TweenRuns found;
    for (const auto& run : ListedTweens())
        if (!run->IsInSeries && run->IsLive() && test(*run)) found.push_back(run);
    return found;
}

TweenRuns TweensOf(Handle id) {
    // Without the null test, a null id would match every tween that has no target.
    return TweensWhere([id](const TweenRun& run) { return !id.IsNull() && (run.Target == id || run.TagObject == id); });
}

void StepTweens() {
    // Tweens made in this frame wait for the next, which leaves time for the chained calls that
    // set them up. The copy shares ownership, so a run dropped by an earlier callback still exists
    // when its turn comes.
    for (const auto& run : TweensWhere([](const TweenRun& run) { return run.BirthFrame != Time::Frame(); })) {
        if (run->IsPaused) continue;
        run->Elapsed += run->IsUnscaled ? Time::UnscaledDelta() : Time::Delta();
        // `Reach` is given the whole time run so far, not the step. A run whose step fails is
        // stopped, and the loop goes on with the others.
        if (!Guarded("Tween", [&] { run->Reach(run->Elapsed); })) run->Stop();
    }
    // The old list lets go last: what a tween captured may stop tweens as it is destroyed.
    std::exchange(ListedTweens(), TweensWhere([](const TweenRun&) { return true; }));
}

void InstallTweens() { FrameLoop::Append(ePhase::ANIMATION, typeid(Tween), &StepTweens); }
// As in `StepTweens`, the list is already empty when the old runs are destroyed, so their
// destructors may use it.
void DropTweens() { std::exchange(ListedTweens(), {}); }

}

REGISTER_HOOK(ENGINE_START, InstallTweens);
REGISTER_HOOK(ENGINE_STOP, DropTweens);

Tween Tween::Launch(Target target, Pace pace, std::function<float()> begin, std::function<void(float)> show) {
    const auto run = std::make_shared<TweenRun>();
    run->Target = target.Id;
    run->Begin = std::move(begin);
    run->Show = std::move(show);
    run->BirthFrame = Time::Frame();
    run->Rate = pace.Rate;
    // A `PerSecond` pace leaves this at 0 and sets `Rate` instead.
    run->Duration = std::max(pace.Seconds, 0.0f);
    ListedTweens().push_back(run);

    Tween tween;
    tween.m_Run = run;
    return tween;
}

Tween Tween::After(float seconds, Callback<> callback) {
    // The callback's owner becomes the target, so the wait ends with it. The owner must be read
    // before the callback is moved away.
    Target owner(nullptr);
    owner.Id = callback.GetOwner();
    return Launch(owner, seconds, {}, {}).Then(std::move(callback));
}

Tween Tween::Series(Target target) { return Launch(target, 0.0f, {}, {}).Ease(eEase::LINEAR); }

Tween Tween::Add(const Tween& tween) const {
    const auto run = m_Run.lock();
    // The present duration is the end of the series. After `Wait(0.5f)`, a plain tween of 0.2
    // seconds starts at 0.5, and a `Call` added next comes at 0.7.
    return AddAt(run ? static_cast<float>(run->Duration) : 0, tween);
}

Tween Tween::AddAt(float time, const Tween& tween) const {
    const auto member = tween.m_Run.lock();
    if (!member || !member->IsLive()) return *this;
    // Set before the series is looked up: a tween given to a series that no longer exists does not
    // play on its own either.
    member->IsInSeries = true;
    const auto run = m_Run.lock();
    if (!run) return *this;
    // The length is needed now to extend the series, so a rate is settled here and then cleared,
    // rather than when the member's turn comes.
    if (member->Rate > 0) {
        member->Measure();
        member->Rate = 0;
    }
    // Keeps members sorted by start; those with equal starts stay in the order they were added.
    run->Members.insert(std::ranges::upper_bound(run->Members, time, {}, &TweenRun::Member::Start), {time, member});
    // A member that ends earlier changes nothing: one second added at 0.5 leaves a duration of 2,
    // but at 1.5 makes it 2.5. The member's length is taken at this moment, so set its delay and
    // repeats before adding it.
    run->Duration = std::max(run->Duration, time + member->GetTotalLength());
    return *this;
}

Tween Tween::Wait(float seconds) const {
    if (const auto run = m_Run.lock()) run->Duration += seconds;
    return *this;
}

Tween Tween::Call(Callback<> callback) const { return Add(Launch(nullptr, 0.0f, {}, {}).Then(std::move(callback))); }

Tween Tween::CallAt(float time, Callback<> callback) const {
    return AddAt(time, Launch(nullptr, 0.0f, {}, {}).Then(std::move(callback)));
}

// Writes one field of the run, if it still exists, and gives the handle back for chaining. Each
// call overwrites the last, so a second `Then` replaces the first callback.
template <class Field, class T>
Tween Tween::With(Field field, T value) const {
    if (const auto run = m_Run.lock()) (*run).*field = std::move(value);
    return *this;
}

Tween Tween::Ease(eEase ease) const { return With(&TweenRun::Ease, ease); }
Tween Tween::Delay(float seconds) const { return With(&TweenRun::Delay, seconds); }
Tween Tween::Repeat(int times) const { return With(&TweenRun::Laps, times); }
Tween Tween::Unscaled() const { return With(&TweenRun::IsUnscaled, true); }
Tween Tween::Tag(std::string text) const { return With(&TweenRun::TagText, std::move(text)); }
Tween Tween::Tag(const Tracked* object) const { return With(&TweenRun::TagObject, Detail::HandleOf(object)); }
Tween Tween::WhenBegun(Callback<> callback) const { return With(&TweenRun::Begun, std::move(callback)); }
Tween Tween::EachStep(Callback<> callback) const { return With(&TweenRun::Stepped, std::move(callback)); }
Tween Tween::Then(Callback<> callback) const { return With(&TweenRun::Ended, std::move(callback)); }
void Tween::Pause() const { With(&TweenRun::IsPaused, true); }
void Tween::Resume() const { With(&TweenRun::IsPaused, false); }

bool Tween::IsRunning() const {
    const auto run = m_Run.lock();
    return run && run->IsLive();
}

void Tween::Stop() const {
    if (const auto run = m_Run.lock()) run->Stop();
}

void Tween::Finish() const {
    // The locked pointer keeps the run alive while its callbacks run.
    if (const auto run = m_Run.lock()) run->Finish();
}

void Tween::StopAll(Target targetOrTag) {
    for (const auto& run : TweensOf(targetOrTag.Id))
        run->Stop();
}

void Tween::StopAll(std::string_view tag) {
    // An empty tag matches nothing, rather than every untagged tween.
    for (const auto& run : TweensWhere([tag](const TweenRun& run) { return !tag.empty() && run.TagText == tag; }))
        run->Stop();
}

void Tween::FinishAll(Target targetOrTag) {
    for (const auto& run : TweensOf(targetOrTag.Id))
        run->Finish();
}

void Tween::PauseAll() {
    // Only flags change and no callback runs, so the list itself can be walked without a copy.
    for (const auto& run : ListedTweens())
        run->IsPaused = true;
}

void Tween::ResumeAll() {
    for (const auto& run : ListedTweens())
        run->IsPaused = false;
}

}
