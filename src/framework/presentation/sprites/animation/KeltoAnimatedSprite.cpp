/*
 * Plays clips by handing the current one to a behaviour that fits its wrap mode. `PlayFromFrame`
 * stops the old run, shows the new clip's first frame, raises `AnimationStarted` and starts the
 * behaviour; `EachFrame` then drives it. The behaviour calls back to switch the picture, report
 * frame events and announce the end. Listeners may start or replace things during these calls, so
 * shared pointers are held locally around them.
 */
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"

#include "engine/reflection/Fields.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSpritePauseHandler.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationBehaviour.h"

namespace Kelto::Sprites::Animations {

REGISTER_TYPE(KeltoAnimatedSprite, KeltoSprite);

void KeltoAnimatedSprite::Describe(Fields<KeltoAnimatedSprite>& fields) {
    fields.Optional("animationData", &KeltoAnimatedSprite::_animationData);
    fields.Optional("clipId", &KeltoAnimatedSprite::_clipId);
    fields.Optional("playAutomaticallyOnStart", &KeltoAnimatedSprite::_playAutomaticallyOnStart);
    fields.Optional("playReverseOnStart", &KeltoAnimatedSprite::_playReverseOnStart);
}

void KeltoAnimatedSprite::WhenLoaded() {
    KeltoSprite::WhenLoaded();
    if (!_animationData) _animationData = GetComponent<KeltoSpriteAnimationData>();
    // Comes after the animation data is found, since `SetClipId` looks the clip up there.
    if (!GetAtlasData()) SetClipId(_clipId);
}

void KeltoAnimatedSprite::WhenCreated() {
    KeltoSprite::WhenCreated();
    GetObject().GetOrAddComponent<KeltoAnimatedSpritePauseHandler>();
}

void KeltoAnimatedSprite::WhenStarted() {
    if (_playAutomaticallyOnStart) Play(_clipId, _playReverseOnStart);
}

void KeltoAnimatedSprite::EachFrame() {
    // Held here, because a listener may replace it.
    if (const auto behaviour = _currentBehaviour) behaviour->Update();
}

void KeltoAnimatedSprite::SetAnimationData(Ref<KeltoSpriteAnimationData> data) {
    // Setting the same data again keeps the clip id and the picture; other data goes back to clip
    // 0.
    if (data == _animationData) return;
    _animationData = data;
    SetClipId(0);
}

void KeltoAnimatedSprite::SetClipId(int id) {
    // The id is stored even if no such clip can be shown. The picture then stays as it was, and
    // the started and completed events still carry the requested id.
    _clipId = id;
    if (const auto clip = FindPlayableClip(id)) {
        const KeltoSpriteAnimationFrame& first = clip->GetClipFrames().front();
        SwitchCollectionAndSprite(first.GetSpriteAtlas(), first.GetSpriteId());
    }
}

std::shared_ptr<KeltoSpriteAnimationClip> KeltoAnimatedSprite::FindPlayableClip(int id) const {
    // With 3 clips, ids 0 to 2 pass; -1, which stands for a name looked up without data, gives
    // null. Callers rely on a returned clip having at least one frame.
    if (!_animationData || id < 0 || id >= std::ssize(_animationData->GetAnimationClips())) return nullptr;
    const auto& clip = _animationData->GetAnimationClips()[id];
    return clip->GetFrameCount() > 0 ? clip : nullptr;
}

void KeltoAnimatedSprite::PlayFromFrame(std::string_view name, int frame, bool playInReverse) {
    PlayFromFrame(_animationData ? _animationData->GetClipIdByName(name) : -1, frame, playInReverse);
}

void KeltoAnimatedSprite::PlayFromFrame(int clipId, int frame, bool playInReverse) {
    // Whatever was playing ends here, also when the new clip turns out to be unknown.
    Stop();
    SetClipId(clipId);
    AnimationStarted(this, _clipId);
    // Reads `_clipId` again instead of the argument, so a listener of `AnimationStarted` that sets
    // another clip id changes what is played.
    const auto clip = FindPlayableClip(_clipId);
    if (!clip) return OnAnimationCompleted();

    _currentClip = clip;
    ++_clipsStarted;
    // A behaviour is reused while its name equals the name of the wrap mode, so the names given in
    // the behaviours' constructors must match the enum's. A custom behaviour is kept whatever the
    // mode.
    if (!_isUsingCustomBehaviour && IsCurrentBehaviourDifferentThen(EnumName(clip->GetCurrentWrapMode())))
        _currentBehaviour = GetBehaviour(clip->GetCurrentWrapMode());
    // The temporary pointer keeps the behaviour alive until `Play` returns, even if an event
    // listener replaces `_currentBehaviour` meanwhile.
    std::shared_ptr(_currentBehaviour)->Play(frame, playInReverse);
}

bool KeltoAnimatedSprite::IsCurrentBehaviourDifferentThen(std::string_view behaviourName) const {
    return !_currentBehaviour || _currentBehaviour->GetBehaviourName() != behaviourName;
}

std::shared_ptr<KeltoSpriteAnimationBehaviour>
KeltoAnimatedSprite::GetBehaviour(KeltoSpriteAnimationWrapMode wrapMode) {
    using enum KeltoSpriteAnimationWrapMode;
    switch (wrapMode) {
    case Once: return std::make_shared<KeltoSpriteAnimationBehaviourPlayOnce>(this);
    case PingPong: return std::make_shared<KeltoSpriteAnimationBehaviourPingPong>(this, true);
    case PingPongOnce: return std::make_shared<KeltoSpriteAnimationBehaviourPingPong>(this, false);
    case Single: return std::make_shared<KeltoSpriteAnimationBehaviourSingleFrame>(this);
    default: return std::make_shared<KeltoSpriteAnimationBehaviourPlayLoop>(this);
    }
}

void KeltoAnimatedSprite::Pause() {
    if (_currentBehaviour) _currentBehaviour->Pause();
}

void KeltoAnimatedSprite::Resume() {
    if (_currentBehaviour) _currentBehaviour->Resume();
}

void KeltoAnimatedSprite::Stop() {
    if (_currentBehaviour) _currentBehaviour->Stop();
}

void KeltoAnimatedSprite::SetRatio(float ratio) {
    if (const auto behaviour = _currentBehaviour; behaviour && _currentClip)
        behaviour->SetClipTime(Math::Clamp01(ratio) * _currentClip->GetFrameCount());
}

bool KeltoAnimatedSprite::IsPlaying() const {
    // The clip alone proves nothing, as it stays set after `Stop`.
    return _currentClip && _currentBehaviour && _currentBehaviour->IsPlaying();
}

bool KeltoAnimatedSprite::IsReverse() const {
    return _currentClip && _currentBehaviour && _currentBehaviour->IsInReverse();
}

float KeltoAnimatedSprite::GetClipTime() const { return _currentBehaviour ? _currentBehaviour->GetClipTime() : 0; }

KeltoSpriteAnimationWrapMode KeltoAnimatedSprite::GetAnimationWrapMode() const {
    return _currentClip ? _currentClip->GetCurrentWrapMode() : KeltoSpriteAnimationWrapMode::Once;
}

void KeltoAnimatedSprite::SetCustomBehaviourForAllAnimations(std::shared_ptr<KeltoSpriteAnimationBehaviour> behaviour) {
    // Null switches back to the built-in behaviours, and the next `PlayFromFrame` creates one.
    _currentBehaviour = std::move(behaviour);
    _isUsingCustomBehaviour = _currentBehaviour != nullptr;
}

void KeltoAnimatedSprite::RemoveCustomBehaviour() {
    // The check keeps a built-in behaviour from being dropped in the middle of its clip.
    if (_isUsingCustomBehaviour) SetCustomBehaviourForAllAnimations(nullptr);
}

void KeltoAnimatedSprite::TriggerFrameEvent(int frameIndex) {
    // The local pointer keeps the clip and its frame valid for every listener, even if one of them
    // starts another clip.
    if (const auto clip = _currentClip) AnimationEvent(this, *clip, clip->GetClipFrames().at(frameIndex), frameIndex);
}

void KeltoAnimatedSprite::OnAnimationCompleted() {
    const int clipsStarted = _clipsStarted;
    AnimationComplete(this, _clipId);
    // Counting starts, rather than comparing clips, also notices a listener that replays the same
    // clip. Without this check the clip it has just started would be cleared.
    if (_clipsStarted == clipsStarted) _currentClip.reset();
}

}
