#pragma once

#include "engine/tween/Ease.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Engine {
class AudioClip;
class BoxCollider;
class Renderer;
}

namespace Doughvale::Transitions {

enum class eTransitionColor { Black = 0, White = 1 };
ENUM_NAMES(eTransitionColor, Black, White)

/// A full-screen mask in black or white that closes over the screen towards a point, and opens again from one.
class SceneTransition : public Component {
public:
    static constexpr const char* SHADER_FILL_KEY = "_Ratio";
    static constexpr const char* SHADER_SCREEN_RATIO_KEY = "_ScreenRatio";
    static constexpr const char* SHADER_X_RATIO_KEY = "_XRatio";
    static constexpr const char* SHADER_Y_RATIO_KEY = "_YRatio";
    /// The mask's fill above which its colour starts fading away.
    static constexpr float FADE_START = 0.9f;

    static void Describe(Fields<SceneTransition>& fields);

    bool IsScreenHidden() const { return m_IsScreenHidden; }
    bool IsRunning() const { return m_IsHidingScreen || m_IsShowingScreen; }

    /// Disables the blocker and both masks, and gives the masks the screen's shape.
    void Prepare();
    void HideScreenPomette(Vector3 position, float time, eTransitionColor color, Callback<> onDone);
    void ShowScreenPomette(Vector3 position, float time, eTransitionColor color, Callback<> onDone);
    void HideScreenImmediate(eTransitionColor color);
    void ShowScreenImmediate();

protected:
    void EachFrame() override;

private:
    void SelectMask(eTransitionColor color);
    void Start(Vector3 position, float time, bool isHiding);
    void SetRatio(float ratio);
    void Complete();

    std::shared_ptr<AudioClip> m_ShowSFX;
    std::shared_ptr<AudioClip> m_HideSFX;
    eEase m_EaseOnHide = eEase::IN_CUBIC;
    eEase m_EaseOnShow = eEase::OUT_CUBIC;
    Ref<BoxCollider> m_TouchBlocker;
    Ref<Renderer> m_PometteBlackTransitionRenderer;
    Ref<Renderer> m_PometteWhiteTransitionRenderer;
    Ref<Renderer> m_PometteTransitionRenderer;
    bool m_IsScreenHidden = false;
    bool m_IsHidingScreen = false;
    bool m_IsShowingScreen = false;
    float m_CurrentTime = 0;
    float m_TotalTransitionTime = 0;
    Callback<> m_OnTransitionComplete;
};

/// Keeps the one mask transition across every screen, so that a screen can cover itself as it leaves and the next
/// reveal itself as it opens.
class SceneTransitionManager : public SingletonComponent<SceneTransitionManager> {
public:
    static constexpr float DEFAULT_TRANSITION_TIME = 1;
    static constexpr const char* SCENE_TRANSITION_PATH = "Prefabs/Transitions/SceneTransition";
    static constexpr const char* POMETTE_TRANSITION_POS = "TransitionPos";
    static constexpr const char* POMETTE_TRANSITION_COLOR = "TransitionColor";

    static void Describe(Fields<SceneTransitionManager>& fields);

    bool IsScreenHidden() const { return m_Transition && m_Transition->IsScreenHidden(); }
    Ref<SceneTransition> GetTransition() const { return m_Transition; }

    /// Only the last caller of a transition still running is called back.
    void HideScreenPomette(Vector3 position, Callback<> onDone, float timeToHide = DEFAULT_TRANSITION_TIME,
                           eTransitionColor color = eTransitionColor::Black);
    void ShowScreenPomette(Vector3 position, Callback<> onDone, float timeToShow = DEFAULT_TRANSITION_TIME,
                           eTransitionColor color = eTransitionColor::Black);
    void HideScreenImmediate(eTransitionColor color);
    void ShowScreenImmediate();
    void ToggleTransition();

protected:
    void Initialize() override;

private:
    void OnTransitionComplete();

    Vector3 m_Position{0};
    float m_TransitionTime = DEFAULT_TRANSITION_TIME;
    Ref<SceneTransition> m_Transition;
    Callback<> m_OnTransitionComplete;
};

}
