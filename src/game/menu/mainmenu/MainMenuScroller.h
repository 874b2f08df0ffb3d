#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

#include <deque>

namespace Engine {
class AudioClip;
class ParticleSystem;
class Camera;
struct Finger;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking::PostProcessing {
class PostProcessEffect;
}

namespace Doughvale::MainMenu {

class MainMenuView;

/// The scenery behind the strip, which follows it more slowly so that the bakery has depth, and which can take on an
/// ambient look: an image effect, and other pictures for some of its sprites.
class MainMenuBackground : public Component {
public:
    /// Sprites that change their picture with the ambience.
    struct AmbienceSprite {
        static void Describe(Fields<AmbienceSprite>& fields);

        /// Switches each sprite to the ambient picture, remembering the one it had.
        void Apply();
        void ApplyPreviousSprites();
        /// The ambient name without the leading "{0}" of a format.
        std::string SpriteNameWithoutFormat() const;

        std::vector<Ref<Kelto::Sprites::KeltoSprite>> Sprites;
        /// The name is a format whose "{0}" is the sprite's own name.
        bool IsFormattable = true;
        std::string SpriteName = "{0}";
        std::optional<std::vector<std::string>> PreviousSprites;
    };

    static void Describe(Fields<MainMenuBackground>& fields);

    /// Moves the background by its share of the strip's offset, and each layer by its own.
    void Move(Vector3 offset);
    void EnableAmbience();
    void DisableAmbience();

    Ref<Kelto::Baking::PostProcessing::PostProcessEffect> GetAmbience() const { return m_Ambience; }
    const std::vector<AmbienceSprite>& GetAmbienceSprites() const { return m_Sprites; }

private:
    float m_ParallaxValue = 1;
    Ref<SceneObject> m_BackgroundAnchor;
    Ref<Kelto::Baking::PostProcessing::PostProcessEffect> m_Ambience;
    std::vector<AmbienceSprite> m_Sprites;
    std::vector<Ref<SceneObject>> m_Layers;
    std::vector<float> m_Factors;
};

/// The strip of desserts: dragged sideways with momentum, held between its ends, and drifting by itself, to and fro,
/// after three seconds without a touch. While nothing but the drift or its wait goes on, the game draws every other
/// step.
class MainMenuScroller : public Component, public ITouchable {
public:
    static constexpr float BUTTON_CANCEL_MOVE_THRESHOLD = 25;
    static constexpr float SCROLL_SPEED = 100;
    static constexpr float IDLE_SECONDS = 3;
    static constexpr int UNTOUCHED_STEPS_PER_PICTURE = 2;
    /// How far back the finger's track counts for the speed it lets the strip go with, in real seconds.
    static constexpr double FLING_SECONDS = 0.1;
    /// A finger that rests this long before it lifts leaves the strip where it is.
    static constexpr double RESTING_SECONDS = 0.12;
    /// The longest real time that one frame's glide may cover, so that a stall does not throw the strip on.
    static constexpr double LONGEST_GLIDE_STEP = 0.1;
    /// How many of the last frames the strip keeps where it stood, for the picture that a finger came down on.
    static constexpr size_t REMEMBERED_FRAMES = 32;

    static void Describe(Fields<MainMenuScroller>& fields);

    Event<> ScrolledEvent;

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

    /// Moves the strip by that much, within its ends: minus a dessert's x brings it to the middle.
    void SnapTo(float xPosition);
    void SetScrollingEnabled(bool isEnabled);
    void StartAutoScroll(bool isCancellable);
    void SetPauseAutoScroll(bool isPaused) { m_PauseAutoScroll = isPaused; }
    /// Puts the strip back within its ends, and says whether it had to.
    bool CheckLimits();
    Vector3 GetWorldPosition(Vector2 screenPosition) const;

    Ref<SceneObject> GetScrollingAnchor() const { return m_DessertAnchor; }
    const std::vector<Ref<UIButton>>& GetUIButtonsToCancel() const { return m_UIButtonsToCancel; }
    bool IsAutoScrolling() const { return m_IsAutoScrolling; }
    bool IsScrollingMomentum() const { return m_IsScrollingMomentum; }
    float GetDeceleration() const { return m_Deceleration; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void AfterFrame() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    void RegisterTouchComponent();
    void UnregisterTouchComponent();
    void ResetTimer() { m_IdleTimeLeft = IDLE_SECONDS; }
    void MoveStrip(float offset);
    /// Lets the strip glide on at the finger's speed, the less the longer the finger was seen resting before it lifted.
    void StartMomentum(double lookedBeforeLift);
    /// Glides on as far as the real time since the last frame takes it.
    void Glide();
    /// A finger that lands on the moving strip holds it where that finger saw it, before anything under it is looked
    /// up: a slow machine has moved the strip on while it drew the next picture.
    void OnFingerLanding(const TouchEvent& evt);
    /// When the window reported what the touch does now, which a slow machine may read a good while later, together
    /// with what came before it.
    static double ReportedAt(const TouchEvent& evt);
    /// When the window was looked at before the look that brought what the touch does now.
    static double LookedBefore(const TouchEvent& evt);
    static const Engine::Finger* FindFinger(const TouchEvent& evt);
    /// Whether any finger or the mouse is down on the screen, taken by the strip or not.
    static bool IsAnyFingerDown();
    /// Whether the menu is open, or waits under the new desserts' card, with no finger on it and the strip drifting or
    /// resting, without a glide or a reveal.
    bool IsUntouched() const;
    bool IsOverButton(const TouchEvent& evt) const;
    /// Answers a press on the strip that no dessert's button takes, with a sound and a puff where the finger is.
    void AnswerPress();

    Ref<Camera> m_Camera;
    Ref<SceneObject> m_DessertAnchor;
    Ref<SceneObject> m_LeftScrollLimit;
    Ref<SceneObject> m_LeftScreenLimit;
    Ref<SceneObject> m_RightScrollLimit;
    Ref<SceneObject> m_RightScreenLimit;
    Ref<MainMenuBackground> m_Background;
    std::vector<Ref<UIButton>> m_UIButtonsToCancel;
    Ref<MainMenuView> m_MainMenuView;
    /// Heard as a finger starts to drag the strip.
    std::shared_ptr<AudioClip> m_DragSFX;
    /// Heard as a finger lands on the strip between the desserts, whose own buttons answer a press on them.
    std::shared_ptr<AudioClip> m_PressSFX;
    /// A few little hearts that pop up from under such a finger, so that the press is seen as well.
    Ref<ParticleSystem> m_PressPuff;
    int m_PressPuffCount = 5;

    bool m_IsAutoScrolling = false;
    bool m_CancelledButtons = false;
    bool m_IsScrollingMomentum = false;
    bool m_IsAutoScrollingCancellable = true;
    bool m_PauseAutoScroll = false;
    float m_Deceleration = 5000;
    float m_CurrentVelocity = 0;
    float m_ScrollStartTime = 0;
    float m_ScrollDirectionModifier = 1;
    Vector3 m_LastPosition{0};
    Vector3 m_Direction{SCROLL_SPEED, 0, 0};
    Vector3 m_InitialPosition{0};
    Vector3 m_CurrentPosition{0};
    bool m_IsTouchDown = false;
    /// Where the finger was on the strip, and when the window reported it there: on a slow machine the frames fall
    /// behind the finger and come in bursts, and a speed taken over them would throw the strip far past where the
    /// finger let it go.
    std::vector<std::pair<float, double>> m_FingerTrack;
    double m_LastGlideTime = 0;
    /// When, in real time, the frame took in the finger's last move.
    double m_LastMoveTakenAt = 0;
    /// Where the strip stood at the end of each of the last frames, by frame.
    std::deque<std::pair<int, float>> m_FramePositions;
    /// The frame in which the strip last set off by itself, and where it stood then: a finger that saw an older
    /// picture holds it there, and never undoes what a finger did to it.
    std::pair<int, float> m_SetOff{0, 0.0f};
    std::unique_ptr<TouchableComponent> m_TouchComponent;
    float m_IdleTimeLeft = IDLE_SECONDS;
};

}
