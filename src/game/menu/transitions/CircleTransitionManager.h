/*
 * Drives a full-screen overlay as a small state machine: a request to hide or show the screen
 * brings its settings in one Parameters value and a callback in m_OnDone. The fields keep start
 * and end values for both radii and for the alpha, next to the elapsed time and the total fade
 * time. Outside code can follow progress through the state, read with GetState or IsInTransition.
 * The calls that take only a callback go through the full ones with default Parameters.
 */
#pragma once

#include "engine/tween/Ease.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Engine {
class AudioClip;
class Material;
}

namespace Doughvale::Transitions {

/// A coloured veil over the whole screen except inside one or two circles, whose radii, centres, colour and
/// transparency it animates: a spotlight on a place of interest, or an iris that opens the screen again.
class CircleTransitionManager : public SingletonComponent<CircleTransitionManager> {
public:
    static constexpr const char* TRANSITION_SHADER = "Kelto Studios/Circle Transition Android";
    static constexpr const char* RESOLUTION_PROPERTY = "_Resolution";
    static constexpr const char* ORIGIN_PROPERTY = "_Origin";
    static constexpr const char* SECOND_ORIGIN_PROPERTY = "_SecondOrigin";
    static constexpr const char* RADIUS_PROPERTY = "_Radius";
    static constexpr const char* SECOND_RADIUS_PROPERTY = "_SecondRadius";
    static constexpr const char* FUZZ_RATIO_PROPERTY = "_FuzzRatio";
    static constexpr float SCALE_BUFFER = 10;

    // Only the two values ending in ING count as a running transition; the other two are resting
    // states.
    enum class eTransitionState { FADED_IN = 0, FADING_IN = 1, FADED_OUT = 2, FADING_OUT = 3 };

    /// One transition; the defaults cover the whole screen in opaque black.
    struct Parameters {
        Vector2 Origin{0};
        float Radius = 0;
        Vector2 SecondOrigin{0};
        float SecondRadius = 0;
        float Alpha = 1;
        Engine::Color Color{0, 0, 0, 1};
        bool FadeToAlpha = false;
        bool FadeToColor = false;
        bool Continue = false;
        float TotalFadeTime = 0.75f;
        // Being optional, an absent position stays distinct from one that happens to be (0, 0, 0).
        std::optional<Vector3> Position;
        bool PlaySecondCircle = false;
    };

    static void Describe(Fields<CircleTransitionManager>& fields);

    bool IsInTransition() const {
        return m_State == eTransitionState::FADING_IN || m_State == eTransitionState::FADING_OUT;
    }
    eTransitionState GetState() const { return m_State; }
    // Only overwrites the state: it moves no circle and calls no callback, yet IsInTransition
    // answers from the new value at once.
    void SetState(eTransitionState state) { m_State = state; }

    void HideScreen(const Parameters& parameters, Callback<> onDone);
    // With the defaults this means radius 0, alpha 1, black and 0.75 seconds. The callback is
    // taken by value and moved on, so it is handed over rather than kept here.
    void HideScreen(Callback<> onDone) { HideScreen(Parameters{}, std::move(onDone)); }
    void ShowScreen(const Parameters& parameters, Callback<> onDone);
    void ShowScreen(Callback<> onDone) { ShowScreen(Parameters{}, std::move(onDone)); }
    void HideScreenImmediate();
    void ShowScreenImmediate();
    void SetStartColor(Color color);
    void UpdateOrigin(Vector2 origin, Vector2 secondOrigin, bool updateSecondOrigin);

protected:
    void Initialize() override;
    void WhenDestroyed() override;
    void EachFrame() override;

private:
    void FitToScreen();
    float GetFadedOutRadius() const;
    void ApplyStartValues();
    void ApplyTransitionValues();
    void UpdateRatios();
    void SetOverlayAlpha(float alpha);
    float GetMaterialFloat(const char* name) const;
    void EndHidden();
    void EndShown();

    Ref<SceneObject> m_Overlay;
    float m_TotalFadeTime = 0.75f;
    Color m_FadeColor{0, 0, 0, 1};
    eEase m_FadeInEaseType = eEase::IN_QUAD;
    eEase m_FadeOutEaseType = eEase::OUT_QUAD;
    float m_EdgeFuzzRatio = 0.1f;
    std::shared_ptr<AudioClip> m_TransitionOutOfScene;
    std::shared_ptr<AudioClip> m_TransitionIntoScene;

    Vector3 m_StartPosition{0};
    std::shared_ptr<Material> m_OverlayMaterial;
    // Starts in a resting state, so IsInTransition is false until a transition begins.
    eTransitionState m_State = eTransitionState::FADED_OUT;
    bool m_CanPlaySecondCircle = false;
    bool m_ContinueTransition = false;
    bool m_FadeToColor = false;
    bool m_FadeToAlpha = false;
    Vector2 m_TransitionOrigin{0};
    Vector2 m_SecondTransitionOrigin{0};
    float m_StartRadius = 0;
    float m_EndRadius = 0;
    float m_SecondStartRadius = 0;
    float m_SecondEndRadius = 0;
    Color m_StartColor{0, 0, 0, 1};
    float m_StartAlpha = 1;
    float m_EndAlpha = 1;
    float m_CurrentTime = 0;
    // A single slot: it holds one callback at a time, so storing another replaces the one before.
    Callback<> m_OnDone;
};

}
