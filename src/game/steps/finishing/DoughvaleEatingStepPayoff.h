/*
 * Offers a celebration that is started with one call and reports its end through a callback. The
 * owner calls StartPayoff and can follow the title through IsRunning and its two edge positions.
 * The music has its own, later end, which IsMusicRestorePending shows.
 */
#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class AudioClip;
class Material;
class Renderer;
}

namespace Kelto {
class TouchBlocker;
}

namespace Kelto::Baking {

class ConfettiMaker;

/// The celebration that opens the eating step: confetti, two rocking light rays, a title that wipes in, bounces and
/// wipes out, and a jingle in place of the music.
class DoughvaleEatingStepPayoff : public Component {
public:
    // These names have to match the float properties of the title's material: the wipe-in raises
    // the top one, the wipe-out the bottom one.
    static constexpr const char* CLIP_WIDTH_BOTTOM_NAME = "_PositionBottom";
    static constexpr const char* CLIP_WIDTH_TOP_NAME = "_PositionTop";
    static constexpr float POSITION_MIN = -850;
    static constexpr float POSITION_MAX = 850;
    /// Per frame, not per second.
    static constexpr float CLIP_WIDTH_INCREMENT = 45;
    static constexpr float TWEEN_SCALE_UP_DURATION = 0.5f;
    static constexpr float TWEEN_SCALE_DOWN_DURATION = 0.5f;
    // RaySequence fades to this value on its high steps and to the next one on the others.
    static constexpr float TWEEN_ALPHA_BOTTOM = 0.5f;
    static constexpr float TWEEN_ALPHA_TOP = 0.35f;
    static inline const Vector3 TWEEN_SCALE_UP_RATIO{1.3f, 1.3f, 1};
    static inline const Vector3 TWEEN_SCALE_DOWN_RATIO{1, 1, 1};
    // Seconds counted from EndPayoff; the completion callback does not wait for them.
    static constexpr float MUSIC_RESTORE_DELAY = 2;
    static constexpr const char* TITLE_IN_SFX = "DVQS2_PO_TitleTextIn";
    static constexpr const char* TITLE_OUT_SFX = "DVQS2_PO_TitleTextOut";

    static void Describe(Fields<DoughvaleEatingStepPayoff>& fields);

    // The bounce flag covers the gap in which the wipe-in is done and the wipe-out has not begun.
    // It is already false when the completion callback runs.
    bool IsRunning() const { return m_IsShowingText || m_StartedBounce || m_IsHidingText; }
    float GetPositionBottom() const { return m_PositionBottom; }
    float GetPositionTop() const { return m_PositionTop; }
    bool IsMusicRestorePending() const { return m_MusicDelayCall.IsRunning(); }

    void StartPayoff(Callback<> onComplete);
    void StartConfettis();

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void StartGodRays();
    void StartTitle();
    void StartBounce();
    void OnBounceEnded();
    void EndPayoff();
    void RestoreMusic();
    static void SetAlpha(const Ref<Renderer>& renderer, float alpha);
    Tween RaySequence(const Ref<Renderer>& ray, bool startsHigh);

    Ref<ConfettiMaker> m_Confettis;
    Ref<Renderer> m_GodRay_1;
    Ref<Renderer> m_GodRay_2;
    Ref<Renderer> m_TitleRenderer;
    Ref<SceneObject> m_Title;
    Ref<TouchBlocker> m_TouchBlocker;
    std::shared_ptr<AudioClip> m_PayoffJingle;
    // Held from StartPayoff until EndPayoff moves it out and calls it.
    Callback<> m_OnPayoffComplete;
    std::shared_ptr<Material> m_TitleMaterial;
    // At most one of the showing and hiding flags is set; with neither, EachFrame leaves the title
    // alone.
    bool m_IsShowingText = false;
    bool m_StartedBounce = false;
    bool m_IsHidingText = false;
    float m_PositionBottom = POSITION_MIN;
    float m_PositionTop = POSITION_MIN;
    // Null if nothing was found playing, and then RestoreMusic plays nothing.
    std::shared_ptr<AudioClip> m_PreviousMusic;
    Tween m_FirstSequence;
    Tween m_SecondSequence;
    Tween m_MusicDelayCall;
};

}
