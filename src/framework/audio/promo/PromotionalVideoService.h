#pragma once

#include "framework/audio/promo/PromotionalContent.h"

namespace Kelto::Audio::Voiceovers {
class ManagedVoiceover;
}

namespace Kelto::PromoVideos {

/// Holds back effects and voice-overs while a promotional video is up, and gives back only what it held.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual void Initialize() = 0;
};

class AudioService : public Tracked, public IAudioService {
public:
    ~AudioService() override;

    /// Whenever the voice-over scheduler starts a line.
    Event<> VOStarted;

    /// Music plays on.
    void PauseAll() override;
    void ResumeAll() override;
    void Initialize() override;

private:
    void OnVoiceoverStarted(const std::shared_ptr<Audio::Voiceovers::ManagedVoiceover>& voiceover);

    bool _mSfxPausedByAd = false;
    bool _mVoPausedByAd = false;
};

class IPromotionalService {
public:
    virtual ~IPromotionalService() = default;
    virtual void Initialize() = 0;
    virtual void SetContent(std::shared_ptr<PromotionalContent> content) = 0;
    virtual const std::shared_ptr<PromotionalContent>& GetContent() const = 0;
};

/// Decides from the remote configuration whether a promotional video is due when the menu opens after launch, and
/// shows it through the screen flow.
class PromotionalVideoService : public Tracked, public IPromotionalService {
public:
    static constexpr const char* SessionCountsKey = "SessionCounts";

    /// The launches counted so far; 0 when there is no count, or one that is not a whole number.
    static int GetSessionCount();
    static IAudioService& GetAudioService();

    Event<> Opened;
    Event<> Closed;
    Event<bool> PrepareCompleted;

    void Initialize() override;
    void Show();
    /// Takes the video's screen away.
    void Dismiss();
    /// For the video's screen when it has closed by itself: what `Dismiss` does, without closing a screen again.
    void OnScreenClosed();
    bool IsEligible();
    void Prepare();

    const std::shared_ptr<PromoVideosConfiguration>& GetConfiguration() const { return _configuration; }
    void SetConfiguration(std::shared_ptr<PromoVideosConfiguration> configuration);
    void SetContent(std::shared_ptr<PromotionalContent> content) override { _content = std::move(content); }
    const std::shared_ptr<PromotionalContent>& GetContent() const override { return _content; }

private:
    void OnConfigurationUpdated(DynamicConfiguration& configuration);
    void Finish();

    std::shared_ptr<PromoVideosConfiguration> _configuration;
    std::shared_ptr<PromotionalContent> _content;
};

}
