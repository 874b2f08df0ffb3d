#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/animation/AnimationParameters.h"

#include <deque>

namespace Engine {
class AnimationClip;
class Animator;
class AnimatorController;
class OverrideController;
}

namespace Kelto::Animations {

/// Plays the clips of the `Animator` on or below its object by name, and decides what follows each: a loop, the next in
/// the queue, or a default animation. Observers get a `Notification` with the object and the animation's name.
class KeltoAnimator : public Subject {
public:
    using Clip = std::shared_ptr<AnimationClip>;

    static constexpr const char* OnPlayAnimation = "ON_PLAY_ANIMATION";
    static constexpr const char* OnAnimationEnded = "ON_ANIMATION_ENDED";
    static constexpr const char* OnAnimationDestroyed = "ON_ANIMATION_DESTROYED";
    static constexpr const char* RuntimeClipNameFormat = "Custom{0:03}";
    static constexpr const char* IdleStateId = "__Idle__";
    static constexpr const char* SpeedParameterId = "__Speed__";
    static constexpr const char* OnAnimationEndCallbackName = "OnAnimationClipEnd";
    static constexpr const char* OnAnimationStartCallbackName = "OnAnimationClipStart";

    static void Describe(Fields<KeltoAnimator>& fields);

    void Play(const std::string& animationName, AnimationParameters parameters = {});
    /// Plays at once, and leaves the queue alone.
    void PlayAnimationClip(const Clip& animationClip, const AnimationParameters& parameters = {},
                           bool autoAddMissingClips = false);
    void PlayDefaultAnimation();
    void PlayOnEnableAnimation();
    /// Forgets the animation, which still plays on to the end of its clip.
    void Stop(const AnimationParameters& parameters = {});
    void PauseAnimation();
    void ResumeAnimation();

    bool IsPlaying() const { return _isPlaying; }
    /// Whether the animator is in that state, which it enters at its next step after `Play`.
    bool IsPlaying(const std::string& animationName);
    const std::string& GetCurrentAnimation() const { return _lastAnimationName; }

    float GetSpeed();
    /// Also the speed of later animations. Below zero plays backwards.
    void SetSpeed(float speed);
    eWrapMode GetCurrentWrapMode() const { return _wrapMode; }
    /// Lasts until the next animation.
    void SetCurrentWrapMode(eWrapMode wrapMode) { _wrapMode = wrapMode; }
    bool GetPlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool playAutomatically) { _playAutomatically = playAutomatically; }
    Clip GetOnEnabledAnimation();
    void SetOnEnabledAnimation(Clip clip);
    const std::vector<Clip>& GetDefaultAnimations();
    void SetDefaultAnimations(std::vector<Clip> clips);
    void SetIdleAnimations(std::vector<Clip> clips, const AnimationParameters& = {});
    void SetIdleAnimations(std::vector<std::string> names, const AnimationParameters& = {});

    /// Puts the clip into a spare "Custom" slot. Throws `ArgumentError` for a name that is already there.
    void AddAnimationClip(const Clip& animationClip);
    /// Throws `ArgumentError` for a name that was never added.
    void RemoveAnimationClip(const std::string& animationClipName);
    bool HasAnimation(const std::string& animationName) { return GetAnimationClip(animationName) != nullptr; }
    bool HasAnimationClip(const Clip& animationClip);
    Clip GetAnimationClip(const std::string& animationClipName, bool inChildren = false);
    std::vector<Clip> GetAnimationClips();
    std::vector<Clip> GetAllAnimations();
    /// 0 for an unknown name.
    float GetAnimationClipLength(const std::string& animationName);

    Ref<Animator> GetInternalAnimator();
    bool IsRuntimeControllerNull() const;
    void SetAnimationController(std::shared_ptr<AnimatorController> controller);

    bool IsRootActive() const;
    void ToggleRoot(bool toggle);

protected:
    void WhenLoaded() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    struct RuntimeClip {
        Clip Animation;
        std::string Slot;
    };

    void Initialize();
    void InitializeAnimator();
    void UpdateDefaultAnimationNames();
    Ref<SceneObject> GetRootTransform();
    bool RequireController();
    Clip FindControllerClip(const std::string& name);

    void PlayAnimation(std::string animationName, AnimationParameters parameters);
    void PlayNextAnimation();
    bool IsPlayingDefaultAnimation();
    bool AnimationExists(const std::string& animationName);
    int GetMaxRuntimeAnimationClipCount();
    std::string FindFreeSlot() const;
    void ResetParameters();
    void ResetTriggers();
    void SetCurrentSpeed(float speed);
    void Notify(const char* key, const std::string& animationName);

    void OnAnimationClipStart();
    void OnAnimationClipEnd();

    std::vector<Clip> _defaultAnimations;
    std::vector<std::string> _defaultAnimationNames;
    bool _playDefaultAtRandom = false;
    eWrapMode _wrapMode = eWrapMode::Default;
    bool _playAutomatically = true;
    /// Content names this clip, as it does the default ones; they are looked up at initialization.
    std::string _onEnabledAnimationName;
    Clip _onEnabledAnimation;
    float _crossFadeDuration = 0.1f;
    float _speed = 1;

    std::map<std::string, RuntimeClip> _runtimeOverrideAnimationClips;
    std::deque<std::pair<std::string, AnimationParameters>> _animationQueue;
    Ref<Animator> _animator;
    std::shared_ptr<OverrideController> _animatorOverrideController;
    AnimationParameters _lastAnimationParameters;
    eWrapMode _initialWrapMode = eWrapMode::Default;
    float _initialSpeed = 1;
    std::string _lastAnimationName;
    bool _isPlaying = false;
    int _playCount = 0;
    Ref<SceneObject> _rootTransform;
    std::map<std::string, Callback<void(const std::string&)>> _onClipEnded;
    size_t _defaultAnimationIndex = 0;
    bool _isInitialized = false;
};

}
