/*
 * Runs a promotional video from choice to close, and silences the game's other sounds meanwhile.
 * Show picks the content, pauses the sounds, opens the screen and raises Opened; Dismiss or
 * OnScreenClosed leads to Finish, which resumes the sounds, raises Closed and forgets the content.
 * `_content` is the state that these steps share. A configuration must be set, by Initialize or
 * SetConfiguration, before any content can be chosen.
 */
#include "framework/audio/promo/PromotionalVideoService.h"

#include "engine/core/Strings.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/data/userdata/UserDataManager.h"

namespace Kelto::PromoVideos {

using Audio::AudioManager;
using Audio::Voiceovers::VoiceoverManager;

AudioService::~AudioService() { VoiceoverManager::VoiceoverStarted.Remove(this, &AudioService::OnVoiceoverStarted); }

void AudioService::Initialize() { VoiceoverManager::VoiceoverStarted.AddOnce(this, &AudioService::OnVoiceoverStarted); }

void AudioService::OnVoiceoverStarted(const std::shared_ptr<Audio::Voiceovers::ManagedVoiceover>&) { VOStarted(); }

void AudioService::PauseAll() {
    // Effects that are already muted are neither paused nor flagged, so ResumeAll leaves them
    // alone too.
    if (const auto audio = AudioManager::Instance(); audio && !audio->IsSFXMuted()) {
        audio->PauseVOSFX();
        audio->PauseAllLoopingSFX();
        audio->PauseSFX();
        _mSfxPausedByAd = true;
    }
    if (const auto voiceovers = VoiceoverManager::Instance(); !voiceovers->IsPaused()) {
        voiceovers->Pause();
        _mVoPausedByAd = true;
    }
}

void AudioService::ResumeAll() {
    // This comes before the flags are taken, so without an AudioManager they stay set for a later
    // call.
    if (AudioManager::IsInstanceNull()) return;
    const auto audio = AudioManager::Instance();
    // Reading and clearing the flag in one step makes a second ResumeAll do nothing.
    if (std::exchange(_mSfxPausedByAd, false)) {
        audio->ResumeVOSFX();
        audio->ResumeAllLoopingSFX();
        audio->ResumeSFX();
    }
    if (std::exchange(_mVoPausedByAd, false)) VoiceoverManager::Instance()->Resume();
}

int PromotionalVideoService::GetSessionCount() {
    return Strings::ParseInt(UserDataManager::LoadString(SessionCountsKey)).value_or(0);
}

IAudioService& PromotionalVideoService::GetAudioService() {
    // One instance serves all callers and is made on the first call, so its pause flags do not
    // depend on the life of any one PromotionalVideoService.
    static AudioService service;
    return service;
}

void PromotionalVideoService::Initialize() {
    if (_configuration) return;
    // The handler is attached before Load, so an update raised while loading is heard as well.
    SetConfiguration(DynamicConfiguration::Create<PromoVideosConfiguration>());
    _configuration->Load();
    GetAudioService().Initialize();
}

void PromotionalVideoService::SetConfiguration(std::shared_ptr<PromoVideosConfiguration> configuration) {
    // The old configuration must let go of the handler first, or its updates would go on changing
    // `_content`. Null is accepted on either side.
    if (_configuration) _configuration->Updated.Remove(this, &PromotionalVideoService::OnConfigurationUpdated);
    _configuration = std::move(configuration);
    if (_configuration) _configuration->Updated.Add(this, &PromotionalVideoService::OnConfigurationUpdated);
}

void PromotionalVideoService::OnConfigurationUpdated(DynamicConfiguration&) { _content = _configuration->GetUpSell(); }

void PromotionalVideoService::Show() {
    // Chosen afresh, because the configuration may have changed since the last choice.
    _content = _configuration ? _configuration->GetUpSell() : nullptr;
    if (!_content) return;
    GetAudioService().PauseAll();
    _content->Show();
    Opened();
}

void PromotionalVideoService::Dismiss() {
    if (_content) _content->Dismiss();
    Finish();
}

void PromotionalVideoService::OnScreenClosed() {
    // Finish clears `_content`, so a screen that reports its closing after that does not raise
    // Closed a second time.
    if (_content) Finish();
}

void PromotionalVideoService::Finish() {
    GetAudioService().ResumeAll();
    Closed();
    // Cleared last, so listeners of Closed can still ask GetContent which video it was.
    _content = nullptr;
}

bool PromotionalVideoService::IsEligible() {
    // Asking has an effect: the content that is due, or null, replaces what `_content` held.
    _content = _configuration ? _configuration->GetUpSell() : nullptr;
    return _content && _content->ShouldShow();
}

void PromotionalVideoService::Prepare() {
    // Without a listener no choice is made, and `_content` stays as it was.
    if (!PrepareCompleted.IsEmpty()) PrepareCompleted(IsEligible());
}

}
