#pragma once

#include "framework/presentation/sprites/animation/KeltoSpriteAnimationClip.h"

namespace Kelto::Sprites::Animations {

class KeltoAnimatedSprite;

/// Moves an animated sprite through the frames of a clip; there is one kind for each wrap mode.
class KeltoSpriteAnimationBehaviour {
public:
    KeltoSpriteAnimationBehaviour(Ref<KeltoAnimatedSprite> sprite, std::string name)
        : AnimatedSprite(sprite), _behaviourName(std::move(name)) {}
    virtual ~KeltoSpriteAnimationBehaviour() = default;

    /// Starts the sprite's current clip. With a negative frame, nothing shows until the first update.
    virtual void Play(int frame, bool playInReverse);
    virtual void Update();
    void Pause() { IsPaused = true; }
    void Resume() { IsPaused = false; }
    void Stop();

    bool IsPlaying() const { return !IsPaused; }
    bool IsInReverse() const { return IsReversed; }
    const std::string& GetBehaviourName() const { return _behaviourName; }
    /// In frames since the start.
    float GetClipTime() const { return _clipTime; }
    void SetClipTime(float time);

protected:
    virtual int GetNextFrame(bool& animCompleted) = 0;
    /// Shows the frame, and reports the events of those passed on the way to it.
    virtual void SetFrame(int nextFrame);
    virtual bool IsGoingBackward() const { return IsReversed; }
    void OnAnimationEnded();

    int GetFrameCount() const { return CurrentClip->GetFrameCount(); }
    /// The clip time without its fraction, and never below 0.
    int GetWholeFrames() const { return std::max(0, Math::FloorToInt(_clipTime)); }

    Ref<KeltoAnimatedSprite> AnimatedSprite;
    std::shared_ptr<KeltoSpriteAnimationClip> CurrentClip;
    float _clipTime = 0;
    int PreviousFrame = -1;
    bool IsPaused = true;
    bool IsReversed = false;
    /// Changes with every start and stop, which tells that an event's listener has taken over.
    int _run = 0;

private:
    void WalkTo(int nextFrame, bool isBackward);

    std::string _behaviourName;
};

class KeltoSpriteAnimationBehaviourPlayLoop : public KeltoSpriteAnimationBehaviour {
public:
    explicit KeltoSpriteAnimationBehaviourPlayLoop(Ref<KeltoAnimatedSprite> sprite)
        : KeltoSpriteAnimationBehaviour(sprite, "Loop") {}

protected:
    int GetNextFrame(bool& animCompleted) override;
};

class KeltoSpriteAnimationBehaviourPlayOnce : public KeltoSpriteAnimationBehaviour {
public:
    explicit KeltoSpriteAnimationBehaviourPlayOnce(Ref<KeltoAnimatedSprite> sprite)
        : KeltoSpriteAnimationBehaviour(sprite, "Once") {}

protected:
    int GetNextFrame(bool& animCompleted) override;
};

class KeltoSpriteAnimationBehaviourSingleFrame : public KeltoSpriteAnimationBehaviour {
public:
    explicit KeltoSpriteAnimationBehaviourSingleFrame(Ref<KeltoAnimatedSprite> sprite)
        : KeltoSpriteAnimationBehaviour(sprite, "Single") {}

protected:
    int GetNextFrame(bool& animCompleted) override;
};

/// There and back, without showing an end frame twice.
class KeltoSpriteAnimationBehaviourPingPong : public KeltoSpriteAnimationBehaviour {
public:
    KeltoSpriteAnimationBehaviourPingPong(Ref<KeltoAnimatedSprite> sprite, bool looping)
        : KeltoSpriteAnimationBehaviour(sprite, looping ? "PingPong" : "PingPongOnce"), _looping(looping) {}

    void Play(int frame, bool playInReverse) override;

protected:
    int GetNextFrame(bool& animCompleted) override;
    bool IsGoingBackward() const override { return !_isGoingForward; }

private:
    int GetFrameOfLeg() const;

    bool _isGoingForward = true;
    bool _hasChangedDirection = false;
    bool _looping;
};

}
