#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class ParticleSystem;
class Renderer;
class TimelinePlayer;
}

namespace Kelto::Baking {
class ConfettiMaker;
class ObjectRotator;
}

namespace Doughvale::MainMenu {

class MainMenuDessert;
class MainMenuView;

/// The flourish of a dessert that becomes available: its picture glows and hovers over the counter, rises in a burst
/// of confetti, drops back onto its station and its name plate turns over to let it be played.
class MainMenuDessertSequencePayoff : public Component {
public:
    static constexpr const char* DESSERT_IN_PLACE_SFX = "DVQS2_PO_DessertInPlace";
    static constexpr const char* WHITE_REWARD_SHADER = "KeltoSprite/UnlitBlendColorTint";
    static constexpr const char* TINT_PROPERTY = "_TintColor";
    static constexpr float PARTICLES_DEPTH = -16;
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 384;
    /// From the start of the reveal to its end.
    static constexpr float DURATION = 4.4f;

    static void Describe(Fields<MainMenuDessertSequencePayoff>& fields);

    /// Readies the dessert: glowing and hovering. With a previous payoff the screen flashes white while the strip
    /// brings the dessert to the middle.
    void Initialize(Ref<MainMenuDessert> dessertPayoff, Ref<Renderer> flashOverlay, bool hasPreviousPayoff,
                    bool isDesertUnocked, Callback<> onEndInitialization);
    void Play(Callback<> onComplete);
    /// Ends the glow's pulse.
    void Stop();

protected:
    void WhenDestroyed() override;

private:
    std::shared_ptr<Material> GetPictureMaterial() const;
    void BeginSequenceInitialization();
    void EndSequenceInitialization();
    void PulseTint();
    void SequenceCompleted();

    Ref<ParticleSystem> m_AmbientParticleSystem;
    Ref<ParticleSystem> m_BurstParticleSystem;
    Ref<Kelto::Baking::ConfettiMaker> m_Confettis;
    Ref<Kelto::Baking::ObjectRotator> m_GodRays;
    Tween m_PayoffSequence;
    Ref<MainMenuDessert> m_DesserPayoff;
    Ref<MainMenuView> m_MainMenuView;
    bool m_IsDessertUnlocked = false;
    Callback<> m_OnComplete;
    Callback<> m_OnEndInitialization;
};

/// Plays a timeline a given number of times, with a call between the runs and one at the end.
class MainMenuStarToMeterPayoff : public Component {
public:
    static void Describe(Fields<MainMenuStarToMeterPayoff>& fields);

    /// The count of runs goes on from an earlier play.
    void Play(int timesToRun, Callback<> onLoopComplete, Callback<> onComplete);
    int GetTimesPlayed() const { return m_TimesPlayed; }

protected:
    void EachFrame() override;

private:
    void StartTimeline();

    Ref<TimelinePlayer> m_Director;
    Callback<> m_OnComplete;
    Callback<> m_OnLoopComplete;
    int m_TimesPlayed = 0;
    int m_MaxTimesToPlay = 0;
    bool m_IsStarted = false;
    float m_CurrentTime = 0;
};

}
