#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"
#include "framework/foundation/pausing/StoppableRoutine.h"
#include "framework/foundation/services/Singleton.h"

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace Kelto::Baking {

/// A smaller sound layer whose music and voice-over switches also write the user's preferences, with sound
/// operations that take a callback.
class CustomAudioManager : public Singleton<CustomAudioManager> {
public:
    static constexpr const char* SAVE_MANAGER_MUSIC_ENTRY = "Audio_Music_Muted";

    using Clip = std::shared_ptr<AudioClip>;

    /// Applies the user's saved switches to the audio service.
    void OnPostAwake();
    void MuteMusicAndSave(bool mute);
    void MuteVO(bool mute);
    void StopVO();
    /// The callback is kept; without a clip it is called at once.
    void PlayVOSFX(const std::string& path, Ref<AudioSource> audioSource, Callback<> onComplete = {});
    /// The callback joins the service's voice-over completion.
    void PlayVOSFXWithCallback(const std::string& path, Callback<> onComplete);
    /// The callback is kept; without a clip it is called at once.
    void PlaySFXWithCallback(const Clip& audioClip, float volume, Callback<> onComplete = {});
    void PlaySFXWithFadeIn(const Clip& audioClip);
    /// The game plays its jingles through the baking sound layer.
    void PlayPayoffJingle() {}

    int GetSFXOverInvokeCount() const { return m_SFXOverInvokeNB; }

private:
    Callback<> sFXCompletedDelegate;
    Callback<> m_SFXCompletedDelegate;
    int m_SFXOverInvokeNB = 0;
};

/// One beat of a sequence of short clips: plays the clip at the index and moves on to the next, or, past the last,
/// plays nothing and starts again at the first.
void PlaySequenceBeat(const std::vector<std::shared_ptr<AudioClip>>& clips, int& index);

/// While a tiltable ingredient pours, plays a sequence of short clips one beat apart, with a silent beat after the
/// last.
class DoughvaleSequentialSFX : public SubjectObserver {
public:
    static constexpr float DEFAULT_SFX_DELAY = 0.17f;

    static void Describe(Fields<DoughvaleSequentialSFX>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    Routine DelaySFXStart();
    bool IsPlaying() const { return m_IsSFXPLaying; }
    void SetClips(std::vector<std::shared_ptr<AudioClip>> clips) { m_SFX = std::move(clips); }

protected:
    void WhenDestroyed() override;

private:
    using Clip = std::shared_ptr<AudioClip>;

    std::vector<Clip> m_SFX;
    float m_SFXDelay = 0;
    StoppableRoutine m_DelayRoutine;
    bool m_IsSFXPLaying = false;
    int m_AnimSFXIndex = 0;
};

}
