/*
 * Presents a landing page as one view of the flow and hands over to the next with NextAction.
 * Loading is split in two, since the base class's load step waits for the music. The handlers for
 * presses and for moving on are virtual, so a subclass can replace one and keep the rest.
 */
#pragma once

#include "framework/crosspromo/drawer/CrossPromoConfiguration.h"
#include "framework/flow/views/View.h"

namespace Engine {
class AudioClip;
class Renderer;
}

namespace Kelto::KeltoNetwork {
class KNWDebug;
}

namespace Kelto::UI {
class IKUIButton;
class KUIButton;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::CrossPromo {

/// The landing page at start: a white screen that fades out, its own music, and the drawer at the location
/// "LandingPage", until the child presses play or the app goes to the background.
class CrossPromoView : public View {
public:
    static constexpr const char* TimedEventName = "CrossPromo.CrossPromoScene.TimeSpent";
    static constexpr const char* ImpressionsEventName = "CrossPromo.CrossPromoScene.Impressions";
    static constexpr const char* NextAction = "NEXT_ACTION";

    static void Describe(Fields<CrossPromoView>& fields);

    // Asks the drawer alone, so it can be called without a view.
    static bool ShouldSkipLandingPage();
    static float GetFadeDuration();

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnViewOpened() override;
    void OnViewClosed() override;

    // Holds only the request to the flow; an override leaves the drawer's shutdown in
    // TriggerLandingPageNextAction in place.
    virtual void TriggerFlowAction();
    virtual void OnKUIButtonFired(UI::IKUIButton& button);
    virtual void OnUIButtonFired();
    virtual void TriggerLandingPageNextAction();

    bool IsFadeActive() const { return _isFadeActive; }

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void EachFrame() override;
    void WhenAppPaused(bool paused) override;

private:
    static void OnConfigurationUpdated(CrossPromoConfiguration& config);
    void OnMusicLoaded();
    void OnViewAssetsLoaded(const FlowParameters& parameters);
    void StopListeningForConfiguration();

    // Either kind of button may be absent, so test each before use.
    Ref<UI::Components::UIButton> UIPlayButton;
    Ref<UI::KUIButton> KUIPlayButton;
    /// The music's address.
    std::string _music;
    // Null before loading, after a failed load and again once the view has closed.
    std::shared_ptr<AudioClip> m_MusicClip;
    std::shared_ptr<ResourceRequest<AudioClip>> m_MusicRequest;
    FlowParameters m_LoadedParameters;
    Ref<Renderer> m_WhiteScreenRenderer;
    Ref<KeltoNetwork::KNWDebug> _debugMenu;
    float _fadeTimer = 0;
    bool _isFadeActive = false;
};

}
