/*
 * Plays animations by name on top of the engine's state machine, adding a queue, default
 * animations, clips added at run time and notices to observers. `Play` replaces the current
 * animation or queues a request, and both ways lead to `PlayAnimation`, which sets a trigger or
 * fades. `OnAnimationClipEnd` then repeats the animation, reverses it or moves on to the next.
 * `_lastAnimationName`, `_isPlaying` and `_playCount` carry the state between these calls. The
 * animator is looked up and prepared on first use, by `Initialize`.
 */
#include "framework/presentation/animation/KeltoAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace Kelto::Animations {

namespace {

// Gives the first clip of that name, or null when there is none.
KeltoAnimator::Clip FindClipNamed(const std::vector<KeltoAnimator::Clip>& clips, const std::string& name) {
    const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip->GetName() == name; });
    return found == clips.end() ? nullptr : *found;
}

}

REGISTER_TYPE(KeltoAnimator, Subject);

void KeltoAnimator::Describe(Fields<KeltoAnimator>& fields) {
    fields.Optional("defaultAnimations", &KeltoAnimator::_defaultAnimationNames);
    fields.Optional("playDefaultAtRandom", &KeltoAnimator::_playDefaultAtRandom);
    fields.Optional("wrapMode", &KeltoAnimator::_wrapMode);
    fields.Optional("playAutomatically", &KeltoAnimator::_playAutomatically);
    fields.Optional("onEnabledAnimation", &KeltoAnimator::_onEnabledAnimationName);
    fields.Optional("crossFadeDuration", &KeltoAnimator::_crossFadeDuration);
    fields.Optional("speed", &KeltoAnimator::_speed);
    fields.Method(OnAnimationStartCallbackName, &KeltoAnimator::OnAnimationClipStart);
    fields.Method(OnAnimationEndCallbackName, &KeltoAnimator::OnAnimationClipEnd);
}

// Without `Queue` the request takes over at once: the interrupted animation's callback runs before
// the new one starts. An empty name is ignored, which also covers the empty names that stand for
// null default clips.
void KeltoAnimator::Play(const std::string& animationName, AnimationParameters parameters) {
    if (animationName.empty()) return;
    if (parameters.Queue) {
        _animationQueue.emplace_back(animationName, std::move(parameters));
        if (!_isPlaying || (_playAutomatically && !IsPlayingDefaultAnimation())) PlayNextAnimation();
        return;
    }

    // The caller's name may be a reference to the very field that is emptied here.
    const std::string name = animationName; // NOLINT(performance-unnecessary-copy-initialization)
    // Emptying the field makes `PlayAnimation` see a change even when the same animation is
    // restarted. Playing "Stir" during "Stir" hands over "Stir" as the old name and leaves "",
    // which differs from "Stir", so observers hear of both the end and the new start.
    parameters.LastAnimationName = std::exchange(_lastAnimationName, {});
    if (parameters.ClearQueue) _animationQueue.clear();
    if (const auto ended = _onClipEnded.find(parameters.LastAnimationName); _isPlaying && ended != _onClipEnded.end())
        ended->second(parameters.LastAnimationName);
    PlayAnimation(name, std::move(parameters));
}

// Goes straight to `PlayAnimation`, so the queue stays as it is and the ended callback of an
// interrupted animation is not called.
void KeltoAnimator::PlayAnimationClip(const Clip& animationClip, const AnimationParameters& parameters,
                                      bool autoAddMissingClips) {
    if (autoAddMissingClips && !HasAnimationClip(animationClip)) AddAnimationClip(animationClip);
    // Asks again because `AddAnimationClip` adds nothing when all slots are taken.
    if (HasAnimationClip(animationClip)) PlayAnimation(animationClip->GetName(), parameters);
}

void KeltoAnimator::PlayDefaultAnimation() {
    Initialize();
    if (_defaultAnimationNames.empty()) return;
    ResetParameters();
    ResetTriggers();

    const size_t count = _defaultAnimationNames.size();
    // In turn, three names give the indices 0, 1, 2 and 0 again. The remainder also keeps the
    // index in range after the list has been replaced by a shorter one.
    const size_t index = _playDefaultAtRandom ? Random::Index(count) : _defaultAnimationIndex % count;
    if (!_playDefaultAtRandom) _defaultAnimationIndex = (index + 1) % count;
    // Goes to the back of the queue, so requests that already wait come first.
    Play(_defaultAnimationNames[index], {.Queue = true, .Speed = GetSpeed(), .WrapMode = _wrapMode});
}

void KeltoAnimator::PlayOnEnableAnimation() {
    if (!GetOnEnabledAnimation()) return;
    ResetParameters();
    ResetTriggers();
    Play(_onEnabledAnimation->GetName());
}

void KeltoAnimator::Stop(const AnimationParameters& parameters) {
    // Before the first use nothing can be playing, and going on would set up the animator just to
    // stop it.
    if (!_isInitialized) return;
    _isPlaying = false;
    // Only the replay of recorded steps ends: the state machine goes on with its current state.
    if (GetInternalAnimator()) _animator->StopPlayback();
    if (!parameters.ClearQueue) return;
    _animationQueue.clear();
    _onClipEnded.clear();
}

// Only the animator is switched off. The queue, the callbacks and `_isPlaying` are kept, so that
// `ResumeAnimation` can carry on.
void KeltoAnimator::PauseAnimation() {
    if (GetInternalAnimator()) _animator->SetEnabled(false);
}

void KeltoAnimator::ResumeAnimation() {
    if (GetInternalAnimator()) _animator->SetEnabled(true);
}

// Asks the state machine, not `_isPlaying`, so an animation can still count as playing after
// `Stop`.
bool KeltoAnimator::IsPlaying(const std::string& animationName) {
    if (!GetInternalAnimator()) return false;
    for (int layer = 0; layer < _animator->GetLayerCount(); ++layer)
        if (_animator->GetCurrentStateInfo(layer).IsName(animationName)) return true;
    return false;
}

// The animator's parameter decides once it is initialized, and `_speed` is brought in line with
// it. Until then the stored value is returned.
float KeltoAnimator::GetSpeed() {
    if (GetInternalAnimator() && _animator->IsInitialized()) _speed = _animator->GetFloat(SpeedParameterId);
    return _speed;
}

// Also sets the speed that `ResetParameters` returns to; `SetCurrentSpeed` leaves that one alone.
void KeltoAnimator::SetSpeed(float speed) {
    Initialize();
    _initialSpeed = speed;
    SetCurrentSpeed(speed);
}

KeltoAnimator::Clip KeltoAnimator::GetOnEnabledAnimation() {
    Initialize();
    return _onEnabledAnimation;
}

void KeltoAnimator::SetOnEnabledAnimation(Clip clip) {
    // With the name left in place, a later `Initialize` would look it up and overwrite this clip.
    _onEnabledAnimationName.clear();
    _onEnabledAnimation = std::move(clip);
}

const std::vector<KeltoAnimator::Clip>& KeltoAnimator::GetDefaultAnimations() {
    Initialize();
    return _defaultAnimations;
}

void KeltoAnimator::SetDefaultAnimations(std::vector<Clip> clips) {
    _defaultAnimations = std::move(clips);
    // `PlayDefaultAnimation` chooses among the names, so they must follow the clips.
    UpdateDefaultAnimationNames();
}

void KeltoAnimator::SetIdleAnimations(std::vector<Clip> clips, const AnimationParameters&) {
    SetDefaultAnimations(std::move(clips));
}

void KeltoAnimator::SetIdleAnimations(std::vector<std::string> names, const AnimationParameters&) {
    _defaultAnimationNames = std::move(names);
}

void KeltoAnimator::AddAnimationClip(const Clip& animationClip) {
    if (!animationClip) return;
    const int slots = GetMaxRuntimeAnimationClipCount();
    if (std::ssize(_runtimeOverrideAnimationClips) >= slots) {
        Log::Warning("All runtime AnimationClip slots are full (>= {0}). Please remove some unused runtime "
                     "AnimationClips (or reimport with a larger \"Custom Animation Count\" value).",
                     slots);
        return;
    }
    const std::string slot = FindFreeSlot();
    // The clip's name is the key, so a second clip of the same name throws. This happens before
    // the override is set, and the first clip keeps its slot.
    if (!_runtimeOverrideAnimationClips.emplace(animationClip->GetName(), RuntimeClip{animationClip, slot}).second)
        throw ArgumentError(fmt::format("The clip \"{}\" has already been added.", animationClip->GetName()));
    _animatorOverrideController->SetOverride(slot, animationClip);
}

void KeltoAnimator::RemoveAnimationClip(const std::string& animationClipName) {
    if (animationClipName.empty()) return;
    // Taking the entry out also frees its slot, because `FindFreeSlot` looks only at the entries.
    const auto removed = _runtimeOverrideAnimationClips.extract(animationClipName);
    if (!removed) throw ArgumentError(fmt::format("The clip \"{}\" was never added.", animationClipName));
    _animatorOverrideController->SetOverride(removed.mapped().Slot, nullptr);
}

bool KeltoAnimator::HasAnimationClip(const Clip& animationClip) {
    return animationClip && HasAnimation(animationClip->GetName());
}

// Looks at the added clips first, then at the controller's, and only then, if asked to, at other
// animators below.
KeltoAnimator::Clip KeltoAnimator::GetAnimationClip(const std::string& animationClipName, bool inChildren) {
    if (!RequireController()) return nullptr;
    const auto added = _runtimeOverrideAnimationClips.find(animationClipName);
    if (added != _runtimeOverrideAnimationClips.end()) return added->second.Animation;
    if (Clip clip = FindControllerClip(animationClipName); clip || !inChildren) return clip;

    // Leaves out this animator, whose own clips have just been searched.
    for (const Ref<KeltoAnimator>& other : _animator->GetComponentsInChildren<KeltoAnimator>())
        if (Clip clip = other == this ? nullptr : other->GetAnimationClip(animationClipName)) return clip;
    return nullptr;
}

std::vector<KeltoAnimator::Clip> KeltoAnimator::GetAnimationClips() {
    return RequireController() ? GetAllAnimations() : std::vector<Clip>();
}

std::vector<KeltoAnimator::Clip> KeltoAnimator::GetAllAnimations() {
    Initialize();
    return _animator ? _animator->GetClips() : std::vector<Clip>();
}

// An unknown name gives 0.
float KeltoAnimator::GetAnimationClipLength(const std::string& animationName) {
    const Clip clip = FindControllerClip(animationName);
    return clip ? clip->GetLength() : 0;
}

Ref<Animator> KeltoAnimator::GetInternalAnimator() {
    Initialize();
    return _animator;
}

bool KeltoAnimator::IsRuntimeControllerNull() const { return !_animator || !_animator->GetController(); }

void KeltoAnimator::SetAnimationController(std::shared_ptr<AnimatorController> controller) {
    GetInternalAnimator()->SetController(std::move(controller));
}

// An object without a known root counts as active.
bool KeltoAnimator::IsRootActive() const { return !_rootTransform || _rootTransform->IsActiveSelf(); }

void KeltoAnimator::ToggleRoot(bool toggle) {
    if (GetRootTransform()) _rootTransform->SetActive(toggle);
}

// Checks the configured names while loading, so that a misspelled one fails there and not by
// silently playing nothing. It looks up the animator itself and leaves the set-up to `Initialize`.
void KeltoAnimator::WhenLoaded() {
    const Ref<Animator> animator = GetComponentInChildren<Animator>(eSearch::INCLUDE_INACTIVE);
    std::vector<std::string> names = _defaultAnimationNames;
    if (!_onEnabledAnimationName.empty()) names.push_back(_onEnabledAnimationName);
    for (const std::string& name : names)
        if (!animator || !FindClipNamed(animator->GetClips(), name))
            throw FormatError(fmt::format("There is no animator with a clip \"{}\"", name));
}

// The animation for enabling goes before the default ones. Once it has ended, `PlayNextAnimation`
// can still turn to the defaults.
void KeltoAnimator::WhenEnabled() {
    if (GetOnEnabledAnimation())
        PlayOnEnableAnimation();
    else if (_playAutomatically)
        PlayDefaultAnimation();
}

void KeltoAnimator::WhenDisabled() {
    // `Stop` tells observers nothing and drops the ended callbacks uncalled, so the end is
    // reported here.
    if (!_lastAnimationName.empty()) Notify(OnAnimationEnded, _lastAnimationName);
    Stop();
}

void KeltoAnimator::WhenDestroyed() {
    if (!_lastAnimationName.empty()) Notify(OnAnimationDestroyed, _lastAnimationName);
    Subject::WhenDestroyed();
}

void KeltoAnimator::Initialize() {
    // The flag is set before the work starts because `SetSpeed` and `FindControllerClip` call
    // `Initialize` themselves and would otherwise recurse without end.
    if (std::exchange(_isInitialized, true)) return;
    _animatorOverrideController = std::make_shared<OverrideController>();
    InitializeAnimator();

    // Clips given through `SetDefaultAnimations` before the first use win over the names. A name
    // that is not found leaves a null entry, so both lists keep the same positions.
    if (_defaultAnimations.empty())
        for (const std::string& name : _defaultAnimationNames)
            _defaultAnimations.push_back(FindControllerClip(name));
    if (!_onEnabledAnimationName.empty()) _onEnabledAnimation = FindControllerClip(_onEnabledAnimationName);

    // Keeps the configured mode as the one that each new animation starts from.
    _initialWrapMode = _wrapMode;
    SetSpeed(_speed);
    GetRootTransform();
}

void KeltoAnimator::InitializeAnimator() {
    _animator = GetComponentInChildren<Animator>(eSearch::INCLUDE_INACTIVE);
    if (IsRuntimeControllerNull()) {
        Log::Warning("There are no AnimationControllers on {}", GetObject().GetName());
        return;
    }
    const std::shared_ptr<AnimatorController> controller = _animator->GetController();
    // An animator that already has an override controller keeps it.
    if (std::dynamic_pointer_cast<OverrideController>(controller)) return;
    _animatorOverrideController->SetName(controller->GetName());
    // The original controller becomes the base, so single clips can be replaced while its states
    // and triggers keep their names.
    _animatorOverrideController->SetBase(controller);
    _animator->SetController(_animatorOverrideController);
}

void KeltoAnimator::UpdateDefaultAnimationNames() {
    _defaultAnimationNames.clear();
    // A null clip becomes an empty name, which keeps the indices equal.
    for (const Clip& clip : _defaultAnimations)
        _defaultAnimationNames.push_back(clip ? clip->GetName() : "");
}

Ref<SceneObject> KeltoAnimator::GetRootTransform() {
    if (_rootTransform) return _rootTransform;
    // Inactive objects are searched too, since `ToggleRoot` may have switched the root off. The
    // first match is remembered; a failed search is repeated, with its warning, on the next call.
    for (const Ref<SceneObject>& object : GetObject().GetTree(eSearch::INCLUDE_INACTIVE))
        if (Strings::EqualsIgnoreCase(object->GetName(), "Root")) return _rootTransform = object;
    Log::Warning("Could not find root. KeltoAnimators expecting root transform named Root.");
    return nullptr;
}

bool KeltoAnimator::RequireController() {
    Initialize();
    if (IsRuntimeControllerNull()) Log::Error("RuntimeAnimatorController is null.");
    return !IsRuntimeControllerNull();
}

KeltoAnimator::Clip KeltoAnimator::FindControllerClip(const std::string& name) {
    return FindClipNamed(GetAllAnimations(), name);
}

// Starts an animation now, whatever is playing. An unknown name or an animator that is not
// initialized leaves `_isPlaying` false and starts nothing.
void KeltoAnimator::PlayAnimation(std::string animationName, AnimationParameters parameters) {
    _isPlaying = false;
    if (!AnimationExists(animationName) || !_animator->IsInitialized()) return;
    _isPlaying = true;
    ++_playCount;
    // Comes before the parameters are applied, so that a wrap mode given for one animation does
    // not carry over to the next.
    ResetParameters();
    ResetTriggers();
    const auto added = _runtimeOverrideAnimationClips.find(animationName);
    // The state machine knows an added clip only by its slot. From here on the callback, the
    // notices and `_lastAnimationName` use the slot's name.
    if (added != _runtimeOverrideAnimationClips.end()) animationName = added->second.Slot;

    // `SetSpeed` also moves `_initialSpeed`, which is why a given speed outlasts this animation
    // while a given wrap mode does not.
    if (parameters.Speed) SetSpeed(*parameters.Speed);
    if (parameters.ClipEndedCallback) _onClipEnded[animationName] = parameters.ClipEndedCallback;
    if (parameters.WrapMode) _wrapMode = *parameters.WrapMode;
    if (parameters.Crossfade)
        _animator->CrossFade(animationName, parameters.CrossfadeDuration.value_or(_crossFadeDuration));

    // A loop repeats under the same name and so sends no notices. `Play` has already emptied the
    // field and passes the old name in the parameters; a queued request has none there, so the
    // field is used.
    if (_lastAnimationName != animationName) {
        const std::string ended =
            parameters.LastAnimationName.empty() ? _lastAnimationName : parameters.LastAnimationName;
        if (!ended.empty()) Notify(OnAnimationEnded, ended);
        Notify(OnPlayAnimation, animationName);
    }
    // Observers have run since the animator was first checked, so it is checked again. A fade has
    // already chosen its state and needs no trigger.
    if (!parameters.Crossfade && _animator) _animator->SetTrigger(animationName);
    _lastAnimationName = std::move(animationName);
    _lastAnimationParameters = std::move(parameters);
}

// Waiting requests go first, then a default animation if these play automatically. With neither,
// playing ends.
void KeltoAnimator::PlayNextAnimation() {
    if (!_animationQueue.empty()) {
        auto [name, parameters] = std::move(_animationQueue.front());
        // The entry leaves the queue before it is played, as observers told by `PlayAnimation` may
        // change the queue.
        _animationQueue.pop_front();
        PlayAnimation(std::move(name), std::move(parameters));
    } else if (_playAutomatically) {
        PlayDefaultAnimation();
    } else {
        _isPlaying = false;
    }
}

bool KeltoAnimator::IsPlayingDefaultAnimation() {
    return std::ranges::any_of(_defaultAnimationNames, [this](const std::string& name) { return IsPlaying(name); });
}

bool KeltoAnimator::AnimationExists(const std::string& animationName) {
    Initialize();
    if (IsRuntimeControllerNull()) return false;
    // A replaced clip still names its state, and a loop replays an added clip under the name of its slot.
    return _runtimeOverrideAnimationClips.contains(animationName) || FindControllerClip(animationName) ||
           FindClipNamed(_animator->GetController()->GetBaseClips(), animationName);
}

// Counts the base clips, whose names stay the same when a slot is filled. "Idle", "CustomA" and
// "CustomB" give two slots.
int KeltoAnimator::GetMaxRuntimeAnimationClipCount() {
    Initialize();
    if (IsRuntimeControllerNull()) return 0;
    const auto isSlot = [](const Clip& clip) { return Strings::Contains(clip->GetName(), "Custom"); };
    return static_cast<int>(std::ranges::count_if(_animator->GetController()->GetBaseClips(), isSlot));
}

// Tries the numbers upwards from 0, so a freed slot is used again: with 0 and 2 taken it gives
// number 1. The loop ends because only finitely many slots are held.
std::string KeltoAnimator::FindFreeSlot() const {
    for (int number = 0;; ++number) {
        std::string slot = fmt::format(RuntimeClipNameFormat, number);
        const auto holdsSlot = [&](const auto& added) { return added.second.Slot == slot; };
        if (std::ranges::none_of(_runtimeOverrideAnimationClips, holdsSlot)) return slot;
    }
}

void KeltoAnimator::ResetParameters() {
    SetSpeed(_initialSpeed);
    _wrapMode = _initialWrapMode;
}

// Clears triggers that were set but not yet used, which could otherwise start an older animation
// later. Triggers bear the names of the base clips, not those of added ones.
void KeltoAnimator::ResetTriggers() {
    if (IsRuntimeControllerNull()) return;
    for (const Clip& clip : _animator->GetController()->GetBaseClips())
        _animator->ResetTrigger(clip->GetName());
}

// Changes the speed for now only, so a reversal by `PingPong` does not become the speed that later
// animations start with.
void KeltoAnimator::SetCurrentSpeed(float speed) {
    _speed = speed;
    if (_animator && _animator->IsInitialized()) _animator->SetFloat(SpeedParameterId, speed);
}

void KeltoAnimator::Notify(const char* key, const std::string& animationName) {
    NotifyObservers(Notification{key, {Ref<SceneObject>(GetObject()), animationName}});
}

void KeltoAnimator::OnAnimationClipStart() {
    // A `PingPong` that has run back to its start begins anew from time 0, and the line below
    // turns it forwards. At speed 1.5, the end sets -1.5 and the start sets 1.5 again.
    if (_wrapMode == eWrapMode::PingPong && GetSpeed() < 0 && !_lastAnimationName.empty())
        _animator->Play(_lastAnimationName, Animator::ANY_LAYER, 0.0f);
    SetSpeed(_lastAnimationParameters.Speed.value_or(_initialSpeed));
}

void KeltoAnimator::OnAnimationClipEnd() {
    // A copy, because the callback and `PlayAnimation` below can change the field.
    const std::string ended = _lastAnimationName;
    const bool repeats = _wrapMode == eWrapMode::Loop || _wrapMode == eWrapMode::PingPong;
    if (!repeats) _isPlaying = false;

    // A repeating animation goes on only while nothing waits; a queued request ends it at this
    // point.
    if (repeats && _animationQueue.empty()) {
        // A loop starts again with its last parameters, which also registers its ended callback
        // again. `PingPong` turns back only from a positive speed.
        if (_wrapMode == eWrapMode::Loop)
            PlayAnimation(ended, _lastAnimationParameters);
        else if (GetSpeed() > 0)
            SetCurrentSpeed(-_speed);
    } else if (!ended.empty()) {
        const int playsBefore = _playCount;
        // Taken out before it is called, so it runs once and can register a new callback for the
        // same name.
        if (const auto callback = _onClipEnded.extract(ended)) callback.mapped()(ended);
        // What the callback has started takes the place of the next animation.
        const bool hasSuccessor = _isPlaying && _playCount != playsBefore;
        if (!hasSuccessor && _wrapMode != eWrapMode::ClampForever) PlayNextAnimation();
    }

    // If something plays, either the animation repeats or `PlayAnimation` has dealt with the
    // notices. Otherwise, as after `ClampForever`, the end is reported here.
    if (_isPlaying || ended.empty()) return;
    _lastAnimationName.clear();
    Notify(OnAnimationEnded, ended);
}

}
