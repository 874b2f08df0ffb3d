/*
 * Adds the game's timing on top of the audio service: silencing the music for a jingle, and
 * calling back when an effect or a voice-over has run its length. PlaySFXMuteMusic stops the music
 * and starts a countdown, which EachFrame runs down before it puts the in-game music back. Random
 * effects and voice-overs instead schedule a delayed call that carries the number of its play.
 * When that call arrives, SFXOver or VOSFXOver compares the number with the latest one and ignores
 * a play that has been superseded.
 */
#include "game/presentation/audio/BakingAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/foundation/time/UpdateRunner.h"

namespace Kelto::Baking {

void BakingAudioManager::Initialize() {
    UpdateRunner::CreateInstance();
    // The payoff countdown runs only through this callback; without it the music would stay
    // stopped after a jingle.
    UpdateRunner::UpdateCallback.Add(this, &BakingAudioManager::EachFrame);
}

BakingAudioManager::Clip BakingAudioManager::LoadMusicClip(const std::string& name) {
    return Resources::Load<AudioClip>(MUSIC_FOLDER + name);
}

void BakingAudioManager::PlayBackgroundTheme(const std::string& audioClipName) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsPlayingMusic()) return;
    audio->SetMusicAsLooping(true);
    // Paused music is taken up again without naming a clip, so audioClipName counts only when
    // nothing is paused.
    if (audio->GetMusicPaused())
        audio->PlayMusic();
    else
        audio->PlayMusic(audioClipName, true, audio->GetMusicVolume());
}

void BakingAudioManager::PlayPayoffSFX(bool useShortVersion) {
    const Clip clip = LoadMusicClip(useShortVersion ? SHORT_PAYOFF_MUSIC_PATH : PAYOFF_MUSIC_PATH);
    if (!clip) return;
    if (useShortVersion)
        AudioManager::Instance()->PlaySFX(clip);
    else
        PlaySFXMuteMusic(clip);
}

void BakingAudioManager::PlayShortPayoffSFX(bool muteInGameMusic) {
    const Clip clip = LoadMusicClip(SHORT_PAYOFF_MUSIC_PATH);
    if (!clip) return;
    if (muteInGameMusic)
        PlaySFXMuteMusic(clip);
    else
        AudioManager::Instance()->PlaySFX(clip);
}

void BakingAudioManager::PlaySFXMuteMusic(const std::string& audioClipPath) {
    Clip clip = LoadMusicClip(audioClipPath);
    // A name is tried under the music folder first, then as a full path: "Music_PayOff" is looked
    // up as "Audio/Music/Music_PayOff", then as "Music_PayOff".
    if (!clip) clip = Resources::Load<AudioClip>(audioClipPath);
    PlaySFXMuteMusic(clip);
}

void BakingAudioManager::PlaySFXMuteMusic(const Clip& audioClip) {
    if (!audioClip) return;
    m_IsPLayingPayoffMusic = true;
    // A 4 second jingle gives a 5 second countdown. A second jingle during the first restarts the
    // countdown rather than adding to it.
    m_PayoffMusicTimer = audioClip->GetLength() + DELAY_AFTER_PAYOFF;
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->SetMusicAsLooping(false);
    audio->StopMusic(true);
    audio->PlaySFX(audioClip);
}

void BakingAudioManager::EachFrame() {
    // The countdown stands still while the game is paused.
    if (PauseManager::Instance()->IsPaused() || !m_IsPLayingPayoffMusic) return;
    m_PayoffMusicTimer -= Time::Delta();
    if (m_PayoffMusicTimer > 0) return;
    m_IsPLayingPayoffMusic = false;
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->SetMusicAsLooping(true);
    // Music that something else started during the jingle is kept, though looping has been
    // switched back on for it too.
    if (!audio->IsPlayingMusic()) audio->PlayMusic(IN_GAME_MUSIC_PATH, true, audio->GetMusicVolume());
}

void BakingAudioManager::PlayRandomSFX(const std::vector<Clip>& audioClips, SFXCompleteDelegate onComplete) {
    if (audioClips.empty()) return;
    const Clip& clip = audioClips[Random::Index(audioClips.size())];
    AudioManager::Instance()->PlaySFX(clip);
    // The number goes up even without a callback, so a newer effect always silences the completion
    // of an older one.
    const unsigned play = ++m_SFXPlay;
    if (!onComplete) return;
    m_SFXCompleteDelegate = std::move(onComplete);
    // A null clip counts as zero seconds long, so its completion is still scheduled.
    DelayCall::BySeconds(clip ? clip->GetLength() : 0, {this, [this, play] { SFXOver(play); }});
}

void BakingAudioManager::SFXOver(unsigned play) {
    // If play 1 is still pending when play 2 starts, m_SFXPlay is 2 and the call carrying 1 does
    // nothing.
    if (play == m_SFXPlay && m_SFXCompleteDelegate) m_SFXCompleteDelegate();
}

void BakingAudioManager::StopRandomSFX() {
    AudioManager::Instance()->StopSFX();
    m_SFXCompleteDelegate = {};
    ++m_SFXPlay;
}

void BakingAudioManager::PlayVOSFX(const std::string& path, Callback<> onComplete) {
    const Clip line = GetClipFromLocalizedPath(path);
    if (!line && !path.empty()) Log::Warning("There is no voice-over clip \"{}\".", path);
    PlayVOSFX(line, std::move(onComplete));
}

void BakingAudioManager::PlayVOSFX(const Clip& audioClip, Callback<> onComplete) {
    if (!audioClip) {
        onComplete();
        return;
    }
    // This drops the callback of a line still pending. A null clip has returned before this point,
    // so it leaves that line and its callback alone.
    m_VOSFXCompletedDelegate = std::move(onComplete);
    AudioManager::Instance()->PlayVOSFX(audioClip);
    const unsigned play = ++m_VOSFXPlay;
    DelayCall::BySeconds(audioClip->GetLength(), {this, [this, play] { VOSFXOver(play); }});
}

void BakingAudioManager::VOSFXOver(unsigned play) {
    // A line that another has replaced says nothing: only the most recent one calls back, and once.
    if (play != m_VOSFXPlay) return;
    // The member is emptied before the call, so a callback that starts another voice-over can
    // store its own completion without losing it here.
    if (const Callback<> done = std::exchange(m_VOSFXCompletedDelegate, {})) done();
}

BakingAudioManager::Clip BakingAudioManager::GetClipFromLocalizedPath(const std::string& path) const {
    std::string localeId;
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (localization && AudioManager::Instance()->GetUseLocalizedVO())
        if (const std::optional<Locale>& locale = localization->GetLocale()) localeId = locale->GetID();
    // The ID is empty without a localization service, with localized voice-overs switched off, or
    // with no locale set. Only then is the voice-over folder itself searched; with a locale, a
    // failed lookup ends at the bare path.
    if (localeId.empty()) {
        if (Clip clip = Resources::Load<AudioClip>(VO_FOLDER + path)) return clip;
        return Resources::Load<AudioClip>(path);
    }
    if (Clip clip = Resources::Load<AudioClip>(fmt::format("{}{}/{}", VO_FOLDER, localeId, path))) return clip;
    const std::optional<Locale> canadianFrench = Locale::Parse("fr-CA");
    // Comparing with the ID of a parsed locale keeps this independent of how IDs are spelled. For
    // such a player and the path "hello", the French folder gives "Audio/VO/fr/hello" before the
    // bare "hello".
    if (canadianFrench && localeId == canadianFrench->GetID())
        if (Clip clip = Resources::Load<AudioClip>(fmt::format("{}fr/{}", VO_FOLDER, path))) return clip;
    return Resources::Load<AudioClip>(path);
}

bool BakingAudioManager::IsPausedVOSFX() const { return AudioManager::Instance()->IsVOSFXPaused(); }

}
