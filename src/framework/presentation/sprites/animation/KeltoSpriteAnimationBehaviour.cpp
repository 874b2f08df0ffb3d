/*
 * Turns elapsed time into frames. `Update` advances the clip time, asks the subclass's
 * `GetNextFrame` for an index and passes it to `WalkTo`, which switches the picture and reports
 * the events on the way. Any event may stop or restart the behaviour, so code that continues after
 * one compares `_run` with its earlier value.
 */
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationBehaviour.h"

#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"

namespace Kelto::Sprites::Animations {

void KeltoSpriteAnimationBehaviour::Play(int frame, bool playInReverse) {
    ++_run;
    CurrentClip = AnimatedSprite->GetCurrentClip();
    IsPaused = false;
    IsReversed = playInReverse;
    const int first = Math::ClampInt(frame, 0, GetFrameCount() - 1);
    _clipTime = static_cast<float>(first);
    // One step behind, so that `WalkTo` sees a change and reports just the starting frame's event:
    // starting at 3 walks from 2 to 3. This also holds in reverse, hence the forward walk.
    PreviousFrame = first - 1;
    if (frame >= 0) WalkTo(first, false);
}

void KeltoSpriteAnimationBehaviour::Update() {
    if (IsPaused || !CurrentClip) return;
    // Clip time counts frames: half a second at 10 FPS adds 5.
    _clipTime += Time::Delta() * CurrentClip->GetFPS();
    // Taken before `GetNextFrame`, which can itself report events in the ping-pong case.
    const int run = _run;
    bool isCompleted = false;
    const int frame = GetNextFrame(isCompleted);
    if (run == _run) SetFrame(frame);
    if (run == _run && isCompleted && AnimatedSprite) OnAnimationEnded();
}

void KeltoSpriteAnimationBehaviour::Stop() {
    ++_run;
    CurrentClip.reset();
    IsPaused = true;
    PreviousFrame = -1;
}

void KeltoSpriteAnimationBehaviour::OnAnimationEnded() {
    // Stopping comes first, because a completion listener may start a clip on this same behaviour,
    // and a later stop would end it.
    Stop();
    AnimatedSprite->OnAnimationCompleted();
}

void KeltoSpriteAnimationBehaviour::SetClipTime(float time) {
    _clipTime = time;
    // Walks backward when the target lies before the shown frame, whatever the playing direction.
    if (CurrentClip) WalkTo(GetWholeFrames(), GetWholeFrames() < PreviousFrame);
}

void KeltoSpriteAnimationBehaviour::SetFrame(int nextFrame) { WalkTo(nextFrame, IsGoingBackward()); }

void KeltoSpriteAnimationBehaviour::WalkTo(int nextFrame, bool isBackward) {
    const int count = GetFrameCount();
    nextFrame = Math::ClampInt(nextFrame, 0, count - 1);
    if (count == 0 || nextFrame == PreviousFrame || !AnimatedSprite) return;
    const KeltoSpriteAnimationFrame& shown = CurrentClip->GetClipFrames()[nextFrame];
    // The picture jumps straight to the target before any event, so listeners find it already
    // shown.
    AnimatedSprite->SwitchCollectionAndSprite(shown.GetSpriteAtlas(), shown.GetSpriteId());

    const int run = _run;
    for (int index = std::exchange(PreviousFrame, nextFrame); index != nextFrame && run == _run && AnimatedSprite;) {
        // Wraps at both ends. With 4 frames, going forward from 3 to 1 passes 0 and 1, and going
        // backward from 1 to 3 passes 0 and 3.
        index = !isBackward ? (index + 1) % count : index > 0 ? index - 1 : count - 1;
        if (CurrentClip->GetClipFrames().at(index).GetTriggerEvent()) AnimatedSprite->TriggerFrameEvent(index);
    }
}

int KeltoSpriteAnimationBehaviourPlayLoop::GetNextFrame(bool& animCompleted) {
    animCompleted = false;
    // With 4 frames and clip time 9.5, this gives 9 % 4 = 1, or frame 2 in reverse.
    const int frame = GetWholeFrames() % GetFrameCount();
    return IsReversed ? GetFrameCount() - 1 - frame : frame;
}

int KeltoSpriteAnimationBehaviourPlayOnce::GetNextFrame(bool& animCompleted) {
    const int last = GetFrameCount() - 1;
    const int played = std::min(GetWholeFrames(), last);
    // Forwards, the last frame is held for its whole period; backwards, reaching it is the end.
    animCompleted = IsReversed ? played == last : GetWholeFrames() > last;
    return IsReversed ? last - played : played;
}

int KeltoSpriteAnimationBehaviourSingleFrame::GetNextFrame(bool& animCompleted) {
    animCompleted = true;
    return 0;
}

void KeltoSpriteAnimationBehaviourPingPong::Play(int frame, bool playInReverse) {
    // Set before the base call, whose events may start another play; setting them afterwards would
    // overwrite that play's direction.
    _isGoingForward = !playInReverse;
    _hasChangedDirection = false;
    KeltoSpriteAnimationBehaviour::Play(frame, playInReverse);
}

int KeltoSpriteAnimationBehaviourPingPong::GetNextFrame(bool& animCompleted) {
    const int count = GetFrameCount();
    const bool isLegOver = _clipTime > count;
    // Without looping, the first finished leg turns around and the second one completes.
    animCompleted = isLegOver && !_looping && _hasChangedDirection;
    if (!isLegOver || animCompleted) return GetFrameOfLeg();

    // The leg is played out first, so that a long step loses none of its events.
    const int run = _run;
    SetFrame(GetFrameOfLeg());
    // A stop has cleared `CurrentClip`, which `GetFrameOfLeg` would need. `Update` ignores the
    // result once the run has changed.
    if (run != _run) return PreviousFrame;
    _isGoingForward = !_isGoingForward;
    _hasChangedDirection = true;
    // Taking off one less than the count skips the end frame on the way back. With 4 frames, clip
    // time 4.2 becomes 1.2, so frame 3 is followed by frame 2.
    _clipTime -= count - 1;
    return GetFrameOfLeg();
}

int KeltoSpriteAnimationBehaviourPingPong::GetFrameOfLeg() const {
    const int last = GetFrameCount() - 1;
    // The clamp holds the leg's last frame while the clip time runs past it.
    const int played = std::min(GetWholeFrames(), last);
    return _isGoingForward ? played : last - played;
}

}
