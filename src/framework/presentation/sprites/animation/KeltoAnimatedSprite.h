#pragma once

#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationData.h"

namespace Kelto::Sprites::Animations {

class KeltoSpriteAnimationBehaviour;

/// A sprite that plays frame animations. In a file it takes the `KeltoSpriteAnimationData` of its own object unless
/// given another, and shows its clip's first frame unless given a sprite.
class KeltoAnimatedSprite : public KeltoSprite {
public:
    /// With the clip's id.
    using AnimationStartedDelegate = Event<Ref<KeltoAnimatedSprite>, int>;
    using AnimationCompletedDelegate = Event<Ref<KeltoAnimatedSprite>, int>;
    /// With the frame's index.
    using AnimationEventDelegate =
        Event<Ref<KeltoAnimatedSprite>, const KeltoSpriteAnimationClip&, const KeltoSpriteAnimationFrame&, int>;

    static void Describe(Fields<KeltoAnimatedSprite>& fields);

    AnimationStartedDelegate AnimationStarted;
    AnimationEventDelegate AnimationEvent;
    /// Also raised, at once, for a clip that is unknown or empty. A listener may start the next clip.
    AnimationCompletedDelegate AnimationComplete;

    Ref<KeltoSpriteAnimationData> GetAnimationData() const { return _animationData; }
    void SetAnimationData(Ref<KeltoSpriteAnimationData> data);
    int GetClipId() const { return _clipId; }
    /// Shows that clip's first frame.
    void SetClipId(int id);
    bool GetPlayAutomaticallyOnStart() const { return _playAutomaticallyOnStart; }
    void SetPlayAutomaticallyOnStart(bool plays) { _playAutomaticallyOnStart = plays; }
    bool GetPlayReverseOnStart() const { return _playReverseOnStart; }
    void SetPlayReverseOnStart(bool isReverse) { _playReverseOnStart = isReverse; }

    void Play(std::string_view name, bool playInReverse = false) { PlayFromFrame(name, 0, playInReverse); }
    void Play(int clipId, bool playInReverse = false) { PlayFromFrame(clipId, 0, playInReverse); }
    void PlayFromFrame(std::string_view name, int frame, bool playInReverse = false);
    void PlayFromFrame(int clipId, int frame, bool playInReverse = false);
    void Pause();
    void Resume();
    /// Reports no completion, and the current clip stays set.
    void Stop();
    /// Jumps to that share of the current clip.
    void SetRatio(float ratio);

    const std::shared_ptr<KeltoSpriteAnimationClip>& GetCurrentClip() const { return _currentClip; }
    bool IsPlaying() const;
    bool IsReverse() const;
    /// In frames.
    float GetClipTime() const;
    KeltoSpriteAnimationWrapMode GetAnimationWrapMode() const;

    bool IsUsingCustomBehaviour() const { return _isUsingCustomBehaviour; }
    void SetCustomBehaviourForAllAnimations(std::shared_ptr<KeltoSpriteAnimationBehaviour> behaviour);
    void RemoveCustomBehaviour();

    // For behaviours.
    void TriggerFrameEvent(int frameIndex);
    void OnAnimationCompleted();

    void WhenLoaded() override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;

    virtual std::shared_ptr<KeltoSpriteAnimationBehaviour> GetBehaviour(KeltoSpriteAnimationWrapMode wrapMode);

private:
    /// Nothing for an unknown clip, or one without frames.
    std::shared_ptr<KeltoSpriteAnimationClip> FindPlayableClip(int id) const;
    bool IsCurrentBehaviourDifferentThen(std::string_view behaviourName) const;

    Ref<KeltoSpriteAnimationData> _animationData;
    int _clipId = 0;
    bool _playAutomaticallyOnStart = false;
    bool _playReverseOnStart = false;
    std::shared_ptr<KeltoSpriteAnimationClip> _currentClip;
    std::shared_ptr<KeltoSpriteAnimationBehaviour> _currentBehaviour;
    bool _isUsingCustomBehaviour = false;
    int _clipsStarted = 0;
};

}
