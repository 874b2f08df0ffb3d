/*
 * Runs the celebration as parts that StartPayoff sets off together, with the title alone deciding
 * when it is over. EachFrame wipes the title in and starts its bounce, the end of the bounce
 * switches to the wipe-out, and the end of that leads to EndPayoff, which puts the parts away and
 * tells the caller. The music returns through a separate delayed call, which can still be waiting
 * after the caller has been told.
 */
#include "game/steps/finishing/DoughvaleEatingStepPayoff.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/touch/TouchBlocker.h"
#include "game/recipe/views/ConfettiMaker.h"

namespace Kelto::Baking {

REGISTER_TYPE(DoughvaleEatingStepPayoff, Component);

namespace {

// Fades and rocks run side by side at different paces: four fades of 0.5 s are over at 2 s, four
// rocks of 1 s at 4 s.
constexpr float RAY_FADE_TIME = 0.5f;
constexpr float RAY_ROCK_TIME = 1;
constexpr float RAY_ROCK_ANGLE = 2;
constexpr int RAY_STEPS = 4;

}

// Every part is optional, so the methods test each one before they use it.
void DoughvaleEatingStepPayoff::Describe(Fields<DoughvaleEatingStepPayoff>& fields) {
    fields.Optional("confettis", &DoughvaleEatingStepPayoff::m_Confettis);
    fields.Optional("godRay_1", &DoughvaleEatingStepPayoff::m_GodRay_1);
    fields.Optional("godRay_2", &DoughvaleEatingStepPayoff::m_GodRay_2);
    fields.Optional("titleRenderer", &DoughvaleEatingStepPayoff::m_TitleRenderer);
    fields.Optional("title", &DoughvaleEatingStepPayoff::m_Title);
    fields.Optional("touchBlocker", &DoughvaleEatingStepPayoff::m_TouchBlocker);
    fields.Optional("payoffJingle", &DoughvaleEatingStepPayoff::m_PayoffJingle);
}

void DoughvaleEatingStepPayoff::WhenStarted() {
    // Without a title renderer the material stays null and the wipe is only counted, not drawn;
    // the payoff still reaches its end.
    if (m_TitleRenderer) m_TitleMaterial = m_TitleRenderer->GetMaterial();
}

void DoughvaleEatingStepPayoff::StartPayoff(Callback<> onComplete) {
    if (m_TouchBlocker) m_TouchBlocker->GetObject().SetActive(true);
    StartConfettis();
    StartGodRays();
    StartTitle();
    if (!AudioManager::IsInstanceNull()) {
        const Ref<AudioManager> audio = AudioManager::Instance();
        // Read before the jingle starts, since afterwards the playing clip would be the jingle
        // itself.
        m_PreviousMusic = audio->GetPlayingMusicClip();
        if (m_PayoffJingle) audio->PlayMusic(m_PayoffJingle, false);
    }
    m_OnPayoffComplete = std::move(onComplete);
}

void DoughvaleEatingStepPayoff::StartConfettis() {
    if (m_Confettis) m_Confettis->Begin();
}

void DoughvaleEatingStepPayoff::SetAlpha(const Ref<Renderer>& renderer, float alpha) {
    if (!renderer || !renderer->GetMaterial()) return;
    Color color = renderer->GetMaterial()->GetColor();
    color.a = alpha;
    renderer->GetMaterial()->SetColor(color);
}

// Builds one ray's tween; the caller makes sure that the ray exists. With startsHigh false, steps
// 0 to 3 fade to 0.35, 0.5, 0.35, 0.5 and turn to -2, 2, -2, 2 degrees; with true, the other way
// round.
Tween DoughvaleEatingStepPayoff::RaySequence(const Ref<Renderer>& ray, bool startsHigh) {
    SceneObject& object = ray->GetObject();
    object.SetActive(true);
    // All turns are reckoned from this one angle, so the rocking does not add up from step to
    // step.
    const Vector3 start = object.GetLocalEulerAngles();
    Tween series = Tween::Series(ray);
    for (int step = 0; step < RAY_STEPS; ++step) {
        const bool high = (step % 2 == 0) == startsHigh;
        series.AddAt(step * RAY_FADE_TIME,
                     Tween::Fade(ray->GetMaterial(), high ? TWEEN_ALPHA_BOTTOM : TWEEN_ALPHA_TOP, RAY_FADE_TIME));
        const float angle = (step % 2 == 0) == startsHigh ? RAY_ROCK_ANGLE : -RAY_ROCK_ANGLE;
        series.AddAt(step * RAY_ROCK_TIME,
                     Tween::TurnLocal(&object, start + Vector3(0, 0, angle), RAY_ROCK_TIME).Ease(eEase::IN_OUT_SINE));
    }
    return series;
}

void DoughvaleEatingStepPayoff::StartGodRays() {
    // Ray 1 fades to 0.35 and rocks to -2 degrees first; ray 2 does the opposite.
    if (m_GodRay_1) m_FirstSequence = RaySequence(m_GodRay_1, false);
    if (m_GodRay_2) m_SecondSequence = RaySequence(m_GodRay_2, true);
}

void DoughvaleEatingStepPayoff::StartTitle() {
    m_PositionBottom = POSITION_MIN;
    m_PositionTop = POSITION_MIN;
    if (m_TitleMaterial) {
        m_TitleMaterial->SetFloat(CLIP_WIDTH_BOTTOM_NAME, m_PositionBottom);
        m_TitleMaterial->SetFloat(CLIP_WIDTH_TOP_NAME, m_PositionTop);
    }
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(TITLE_IN_SFX);
    m_IsShowingText = true;
    m_StartedBounce = false;
    m_IsHidingText = false;
}

void DoughvaleEatingStepPayoff::EachFrame() {
    // The title moves by a fixed step each frame, paused or not.
    if (m_IsShowingText) {
        // From -850 in steps of 45, the 38th frame would reach 860; the cap holds it at 850, which
        // ends the wipe.
        m_PositionTop = std::min(POSITION_MAX, m_PositionTop + CLIP_WIDTH_INCREMENT);
        if (m_TitleMaterial) m_TitleMaterial->SetFloat(CLIP_WIDTH_TOP_NAME, m_PositionTop);
        // The bounce begins on the first frame of the wipe-in and runs along with it.
        if (!m_StartedBounce) StartBounce();
        if (m_PositionTop >= POSITION_MAX) m_IsShowingText = false;
    } else if (m_IsHidingText) {
        m_PositionBottom = std::min(POSITION_MAX, m_PositionBottom + CLIP_WIDTH_INCREMENT);
        if (m_TitleMaterial) m_TitleMaterial->SetFloat(CLIP_WIDTH_BOTTOM_NAME, m_PositionBottom);
        if (m_PositionBottom >= POSITION_MAX) {
            m_IsHidingText = false;
            EndPayoff();
        }
    }
}

void DoughvaleEatingStepPayoff::StartBounce() {
    // Set before the title is tested, because OnBounceEnded clears it again at once when there is
    // no title to bounce.
    m_StartedBounce = true;
    if (!m_Title) {
        OnBounceEnded();
        return;
    }
    Tween::Series(m_Title)
        .Add(Tween::Scale(m_Title, TWEEN_SCALE_UP_RATIO, TWEEN_SCALE_UP_DURATION))
        .Wait(TWEEN_SCALE_UP_DURATION)
        .Add(Tween::Scale(m_Title, TWEEN_SCALE_DOWN_RATIO, TWEEN_SCALE_DOWN_DURATION).Ease(eEase::OUT_BACK))
        .Call({this, &DoughvaleEatingStepPayoff::OnBounceEnded});
}

void DoughvaleEatingStepPayoff::OnBounceEnded() {
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(TITLE_OUT_SFX);
    m_StartedBounce = false;
    // EachFrame looks at this flag first, so the wipe-out would not move while it was still set.
    m_IsShowingText = false;
    m_IsHidingText = true;
}

void DoughvaleEatingStepPayoff::EndPayoff() {
    m_MusicDelayCall = Tween::After(MUSIC_RESTORE_DELAY, {this, &DoughvaleEatingStepPayoff::RestoreMusic});
    m_FirstSequence.Stop();
    m_SecondSequence.Stop();
    for (const Ref<Renderer>& ray : {m_GodRay_1, m_GodRay_2})
        if (ray) {
            Tween::Fade(ray->GetMaterial(), 0, RAY_FADE_TIME);
            ray->GetObject().SetActive(false);
        }
    if (m_Confettis) m_Confettis->End();
    if (m_TouchBlocker) m_TouchBlocker->GetObject().SetActive(false);
    // The member is emptied before the call, so a callback that starts a new payoff does not have
    // its own callback wiped afterwards.
    const Callback<> done = std::move(m_OnPayoffComplete);
    m_OnPayoffComplete = {};
    done();
}

void DoughvaleEatingStepPayoff::RestoreMusic() {
    m_MusicDelayCall = {};
    if (m_PreviousMusic && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlayMusic(m_PreviousMusic);
}

void DoughvaleEatingStepPayoff::WhenDestroyed() {
    m_FirstSequence.Stop();
    m_SecondSequence.Stop();
    // A restore still waiting is done now rather than dropped, so the earlier music does not stay
    // away once this component is gone.
    if (m_MusicDelayCall.IsRunning()) {
        m_MusicDelayCall.Stop();
        RestoreMusic();
    }
}

}
