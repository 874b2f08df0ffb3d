#pragma once

#include "game/steps/revealing/RevealingTool.h"

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Baking {

/// The stick of butter rubbed over a pan: it shrinks as the pan gets greased and plays a rubbing loop while it
/// really moves, from the first frame that it does.
class GreaseButter : public GreaseTool {
public:
    static constexpr const char* RUBBING_LOOP_TAG = "ButterMovedNormal";
    /// How often a butter at rest is checked to stop the rubbing loop, and how far a frame's move must go to start it
    /// or keep it playing.
    static constexpr float SOUND_CHECK_INTERVAL = 0.5f;
    static constexpr float RUBBING_DISTANCE = 2;
    /// How much closer to the camera each touch brings the tool.
    static constexpr float TOUCH_DEPTH_STEP = 0.1f;

    static void Describe(Fields<GreaseButter>& fields);

    bool IsButterMoving() const { return m_ButterMoving; }
    Vector3 GetOriginalToolScale() const { return m_OriginalToolScale; }
    /// How far the pan is greased, 0 to 1, over all its canvases.
    float GreasedProgress() const;

    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;
    void StopAllLoopingSFX();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    std::shared_ptr<AudioClip> m_ButterTouchBeganSFX;
    std::shared_ptr<AudioClip> m_ButterTouchMovedNormalSFX;
    float m_MinLocalScale = 1;
    bool m_ButterMoving = false;
    Vector2 m_LastTouchPosition{0};
    float m_Timer = 0;
    Vector3 m_OriginalToolScale{1};
};

/// The spray can: it paints where the can is, not under the finger, on every frame while it is held, with a faint
/// brush that widens while the can stays still. Its mist falls from the nozzle in front of the can to where it lands
/// under the can's foot, and it greases that whole band, from the can's middle down to where the mist lands.
class GreaseSprayCan : public GreaseButter {
public:
    static constexpr float SPRAY_BRUSH_SCALE = 1.2f;
    static constexpr float SPRAY_BRUSH_ALPHA = 0.1f;
    static constexpr float SPRAY_MAX_BRUSH_SCALE = 15;
    /// Brush scale gained per second while held.
    static constexpr float SPRAY_GROWTH = 5;

    static void Describe(Fields<GreaseSprayCan>& fields);

    bool IsGreasing() const { return m_IsGreasing; }
    const TouchEvent& GetLastTouchEvent() const { return m_LastTouchEvent; }
    float GetMistReach() const { return m_MistReach; }

    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;

    /// The touch moved to the can's own place on screen.
    void RenewLastTouchEvent(const TouchEvent& touch);
    /// The same touch where the mist lands under the can. It is worked out from the can itself, never from a picture
    /// of it, which a hand may be drawing elsewhere.
    TouchEvent MistLandingTouch() const;
    void SetCanvasBrushScale(float scale);

    Ref<Engine::ParticleSystem> m_Spray;
    Ref<SceneObject> m_Transform;
    /// How far below the can's middle its mist lands, in the can's own units; 0 greases at the middle only.
    float m_MistReach = 0;
    /// Whether this frame's stroke goes down to where the mist lands rather than up to the can's middle.
    bool m_StrokeToLanding = false;
    bool m_IsGreasing = false;
    TouchEvent m_LastTouchEvent{};
};

/// Where one of the game's grease tools lies beside the pan, its slide back there once the finger lets it go short of
/// a greased pan, and the sound of that release.
class GreaseToolRest {
public:
    /// How long the tool takes to slide back beside the pan once it is let go.
    static constexpr float RETURN_DURATION = 0.35f;

    /// Arrived beside the pan, the tool takes that place as its own: the hand may carry it off before the child first
    /// takes it.
    void Keep(const SceneObject& tool) { m_Position = tool.GetPosition(); }
    /// Taken by the finger: the slide back stops where it is, and a tool with no place yet takes this one.
    void Take(const SceneObject& tool);
    /// Let go: heard at once, it slides back beside the pan rather than staying where the finger left it, over the
    /// part still to grease or in the air over the wall; a greased pan leaves with its tool, unless the tool goes back
    /// once its work is done, as the spatula over the pressed mix while the step waits for its next button.
    void LetGo(SceneObject& tool, const std::vector<Ref<RevealingCanvas>>& canvases,
               const std::shared_ptr<AudioClip>& sound, bool returnsOnceDone = false);

private:
    std::optional<Vector3> m_Position;
    Ref<Kelto::Animations::Interpolation::InterpolationAnimation> m_Return;
};

/// The game's butter: the canvas takes its touches only during a stroke, and from the butter itself.
class DoughvaleGreaseButter : public GreaseButter {
public:
    static void Describe(Fields<DoughvaleGreaseButter>& fields);

    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;
    void OnItemDisplayed() override;

private:
    GreaseToolRest m_Rest;
    /// Heard the moment the finger lets the tool go, so that a release is answered as the touch was.
    std::shared_ptr<AudioClip> m_TouchEndedSFX;
    /// Whether it goes back beside the pan also once the canvas is covered, for a step that stays until its next
    /// button is tapped rather than leaving with the tool.
    bool m_ReturnsOnceDone = false;
};

/// The game's spray can: the canvas takes touches only while the can is held.
class DoughvaleGreaseSprayCan : public GreaseSprayCan {
public:
    static void Describe(Fields<DoughvaleGreaseSprayCan>& fields);

    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;
    void OnItemDisplayed() override;

private:
    GreaseToolRest m_Rest;
    /// Heard the moment the finger lets the tool go, so that a release is answered as the touch was.
    std::shared_ptr<AudioClip> m_TouchEndedSFX;
};

}
