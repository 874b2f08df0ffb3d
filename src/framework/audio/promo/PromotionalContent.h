#pragma once

#include "framework/audio/promo/PromoVideosConfiguration.h"

namespace Kelto::PromoVideos {

/// The video chosen to show, and how it is shown and taken away.
class PromotionalContent {
public:
    explicit PromotionalContent(Video promoVideo) : PromoVideo(std::move(promoVideo)) {}
    virtual ~PromotionalContent() = default;

    static void TriggerAction(const std::string& action);

    virtual std::string FlowKey() const = 0;
    /// On the first launch, for a video that asks to show then.
    virtual bool CheckForLaunch() const;
    virtual void Show() = 0;
    virtual void Dismiss() = 0;
    /// Every audience but the free users.
    virtual bool CheckForUserType() const;

    bool ShouldShow() const;
    /// Also on every launch whose count is a multiple of the video's `Sessions`.
    bool CheckSessions() const;

    const Video PromoVideo;
};

/// What is new in this release.
class ReleaseContent : public PromotionalContent {
public:
    using PromotionalContent::PromotionalContent;

    std::string FlowKey() const override { return "GO_TO_WHATS_NEW_VIDEO"; }
    void Show() override { TriggerAction(FlowKey()); }
    void Dismiss() override { TriggerAction("CLOSE"); }
};

/// A welcome to new players. Its audience is no one, so it never shows.
class WelcomeContent : public PromotionalContent {
public:
    using PromotionalContent::PromotionalContent;

    std::string FlowKey() const override { return "GO_TO_WELCOME_VIDEO"; }
    void Show() override { TriggerAction(FlowKey()); }
    void Dismiss() override { TriggerAction("CLOSE"); }
    bool CheckForUserType() const override { return false; }
};

}
