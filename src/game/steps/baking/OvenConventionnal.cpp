#include "game/steps/baking/OvenConventionnal.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/oven/BakingConventionnalTimerVisual.h"

#include <numbers>

namespace Kelto::Baking {

REGISTER_TYPE(OvenConventionnal, ApplianceTool);
REGISTER_TYPE(OvenConventionnalCloseUp, ApplianceTool);
REGISTER_TYPE(DoughvaleOvenTimerHandle, BakingConventionnalTimerHandle);
REGISTER_TYPE(DoughvaleOvenHint, HintAnimation);

// The oven

void OvenConventionnal::Describe(Fields<OvenConventionnal>& fields) {
    fields.Optional("tikTokSFX", &OvenConventionnal::m_TikTokSFX);
    fields.Optional("doneSFX", &OvenConventionnal::m_DoneSFX);
    fields.Optional("cookingSFXLoop", &OvenConventionnal::m_CookingSFXLoop);
    fields.Optional("cookingSFX", &OvenConventionnal::m_CookingSFX);
    fields.Optional("spriteAffectedByRatio", &OvenConventionnal::m_SpriteAffectedByRatio);
    fields.Optional("bakingConventionnalTimerVisual", &OvenConventionnal::m_BakingConventionnalTimerVisual);
    fields.Optional("bakeDessertAnchor", &OvenConventionnal::m_BakeDessertAnchor);
    fields.Optional("ovenBakeDurationFactor", &OvenConventionnal::m_OvenBakeDurationFactor);
}

void OvenConventionnal::WhenStarted() {
    ApplianceTool::WhenStarted();
    SetGlow(0);
}

void OvenConventionnal::SetAlphaColor(const Ref<KeltoSprite>& sprite, float alpha) {
    if (sprite) sprite->SetAlpha(Math::Clamp01(alpha));
}

void OvenConventionnal::SetGlow(float alpha) {
    for (const Ref<KeltoSprite>& sprite : m_SpriteAffectedByRatio)
        SetAlphaColor(sprite, alpha);
}

void OvenConventionnal::Init(float bakeDuration) {
    if (m_BakingConventionnalTimerVisual) m_BakingConventionnalTimerVisual->Init(bakeDuration);
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!audio) return;
    if (m_TikTokSFX) audio->PlayLoopingSFX(TIK_TOK_TAG, m_TikTokSFX, 1, false);
    if (m_CookingSFX) audio->PlaySFX(m_CookingSFX);
    if (m_CookingSFXLoop) audio->PlayLoopingSFX(COOKING_TAG, m_CookingSFXLoop, 1, false);
}

void OvenConventionnal::UpdateRatio(float ratio) {
    if (m_IsCoolingDown) return;
    SetGlow(2 * ratio);
    if (m_BakingConventionnalTimerVisual) m_BakingConventionnalTimerVisual->UpdateRatio(ratio);
}

void OvenConventionnal::End() {
    m_IsCoolingDown = true;
    m_CurrentHeat = 1;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!audio) return;
    if (m_TikTokSFX) audio->StopLoopingSFX(TIK_TOK_TAG, false);
    if (m_CookingSFXLoop) audio->StopLoopingSFX(COOKING_TAG, true);
    if (m_DoneSFX) audio->PlaySFX(m_DoneSFX);
}

void OvenConventionnal::EachFrame() {
    ApplianceTool::EachFrame();
    if (!m_IsCoolingDown) return;
    if (m_CurrentHeat >= 0) {
        m_CurrentHeat -= m_CoolingSpeed * Time::Delta();
        SetGlow(m_CurrentHeat);
    } else {
        m_IsCoolingDown = false;
        NotifyObservers(eOvenConventionnalEvent::COOLDOWN_ENDED);
    }
}

void OvenConventionnal::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    m_BakeDessertAnchor = nullptr;
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (m_TikTokSFX) audio->RemoveLoopingSFX(TIK_TOK_TAG);
    if (m_CookingSFXLoop) audio->RemoveLoopingSFX(COOKING_TAG);
}

// The close-up of the knob

void OvenConventionnalCloseUp::Describe(Fields<OvenConventionnalCloseUp>& fields) {
    fields.Optional("timerHandle", &OvenConventionnalCloseUp::m_TimerHandle);
}

void OvenConventionnalCloseUp::WhenStarted() {
    ApplianceTool::WhenStarted();
    if (m_TimerHandle) m_TimerHandle->RegisterObserver(this);
}

void OvenConventionnalCloseUp::Init(float bakeDuration) {
    if (!m_TimerHandle) return;
    // Heard from now on, even before this starts.
    m_TimerHandle->UnregisterObserver(this);
    m_TimerHandle->RegisterObserver(this);
    m_TimerHandle->Init(bakeDuration);
}

void OvenConventionnalCloseUp::End() {
    if (m_TimerHandle) m_TimerHandle->End();
}

void OvenConventionnalCloseUp::OnNotify(Ref<ISubject> subject, const std::any& args) {
    ApplianceTool::OnNotify(subject, args);
    using events = BakingConventionnalTimerHandle::events;
    const auto* event = std::any_cast<events>(&args);
    if (m_TimerHandle && subject.As<BakingConventionnalTimerHandle>() == m_TimerHandle && event &&
        *event == events::TIMER_SET)
        NotifyObservers(*event);
}

// The game's knob

void DoughvaleOvenTimerHandle::Describe(Fields<DoughvaleOvenTimerHandle>& fields) {
    fields.Optional("handHintAnimation", &DoughvaleOvenTimerHandle::m_HandHintAnimation);
}

float DoughvaleOvenTimerHandle::HandTurnTo(float bakeAngle, float from) {
    const float left = GetStandardAngle(from) - bakeAngle;
    if (left <= 0) return 0;
    // A little past the mark, where the knob snaps back onto it, but never so far that it would go on round to zero.
    return left + std::min(HAND_OVERSHOOT, (CIRCLE_ANGLE - std::abs(bakeAngle)) / 2);
}

void DoughvaleOvenTimerHandle::Init(float bakeDuration) {
    m_BakeAngle = GetBakeAngleFor(bakeDuration);
    const float turn = std::abs(m_BakeAngle);
    if (m_HintAnimation) {
        if (const Ref<HintArrowPointing> arrow = m_HintAnimation.As<HintArrowPointing>()) arrow->SetMaxAngle(turn);
        // The game's own sweep, too, goes only as far as the knob is to be turned, and ends on those minutes.
        if (const Ref<DoughvaleOvenHint> sweep = m_HintAnimation.As<DoughvaleOvenHint>()) sweep->SetMaxAngle(turn);
        m_HintAnimation->StartAnimation();
    }
    if (m_HandHintAnimation) {
        // After its press, the hand goes round just as far as the knob is to be turned.
        m_HandHintAnimation->SetTurn(HandTurnTo(m_BakeAngle, 0));
        m_HandHintAnimation->StartAnimation();
    }
}

bool DoughvaleOvenTimerHandle::OnTouchBegan(const TouchEvent& touch) {
    if (m_HandHintAnimation) m_HandHintAnimation->StopAnimation();
    // The finger takes the knob where it stands, not where the hand left it.
    PutKnobBack();
    return BakingConventionnalTimerHandle::OnTouchBegan(touch);
}

void DoughvaleOvenTimerHandle::AfterFrame() {
    BakingConventionnalTimerHandle::AfterFrame();
    TurnKnobWithHand();
}

void DoughvaleOvenTimerHandle::TurnKnobWithHand() {
    if (!m_HandHintAnimation || !m_HandHintAnimation->IsHandShown() || IsTurning()) {
        PutKnobBack();
        return;
    }
    const Vector2 out = Vector2(m_HandHintAnimation->GetHandPosition()) - Vector2(GetObject().GetPosition());
    if (glm::length(out) < 1) return;
    if (!m_AngleBeforeHand) m_AngleBeforeHand = GetHandleAngle();
    // The knob points up at naught, where the hand's finger stands at a quarter turn.
    ShowHandleAt(GetStandardAngle(glm::degrees(std::atan2(out.y, out.x)) + HANDLE_ANGLE_ADJUSTMENT));
}

void DoughvaleOvenTimerHandle::PutKnobBack() {
    if (!m_AngleBeforeHand) return;
    ShowHandleAt(*m_AngleBeforeHand);
    m_AngleBeforeHand.reset();
}

// The hand comes back once the knob has come to rest: at the finger's release, or where a tap sent it.
void DoughvaleOvenTimerHandle::OnLetGo() {
    BakingConventionnalTimerHandle::OnLetGo();
    if (!m_HandHintAnimation) return;
    const float angle = GetHandleAngle();
    if (angle == m_BakeAngle) {
        m_HandHintAnimation->StartAnimation();
        return;
    }
    // Let go off the mark: the hand comes back at once, presses where the knob now points and goes on round past
    // the mark, so that a finger that follows it sets the knob.
    const float turn = HandTurnTo(m_BakeAngle, angle);
    const float from = std::numbers::pi_v<float> / 2 + glm::radians(turn > 0 ? angle : 0);
    m_HandHintAnimation->AimAround(Vector2(GetObject().GetPosition()), from, m_HandHintAnimation->GetRadius());
    m_HandHintAnimation->SetTurn(turn > 0 ? turn : HandTurnTo(m_BakeAngle, 0));
    m_HandHintAnimation->StartAnimation();
    m_HandHintAnimation->ShowNow();
}

void DoughvaleOvenTimerHandle::WhenDestroyed() {
    BakingConventionnalTimerHandle::WhenDestroyed();
    m_HandHintAnimation = nullptr;
}

// The sweeping arrow

void DoughvaleOvenHint::Describe(Fields<DoughvaleOvenHint>& fields) {
    fields.Optional("hintOvenSFX", &DoughvaleOvenHint::m_HintOvenSFX);
    fields.Required("cutoutFill", &DoughvaleOvenHint::m_CutoutFill);
    fields.Optional("centerObject", &DoughvaleOvenHint::m_CenterObject);
    fields.Optional("arrowObject", &DoughvaleOvenHint::m_ArrowObject);
    fields.Required("arrowPoint", &DoughvaleOvenHint::m_ArrowPoint);
    fields.Optional("direction", &DoughvaleOvenHint::m_Direction);
    fields.Optional("numberHint", &DoughvaleOvenHint::m_NumberHint);
}

std::shared_ptr<Material> DoughvaleOvenHint::CutoutMaterial() const {
    const Ref<Renderer> renderer = m_CutoutFill ? m_CutoutFill->GetComponent<Renderer>() : nullptr;
    return renderer ? renderer->GetMaterial() : nullptr;
}

void DoughvaleOvenHint::WhenCreated() {
    // Taken before the first reset, which puts the arrow back at this place. The arrow's circle lies in the sweep's
    // own frame, with the point that gives its radius, wherever and however large the close-up is drawn.
    if (m_ArrowObject) m_StartingArrowPos = m_ArrowObject->GetLocalPosition();
    HintAnimation::WhenCreated();
}

void DoughvaleOvenHint::WhenStarted() {
    HintAnimation::WhenStarted();
    if (!m_ArrowPoint) return;
    m_Radius = m_ArrowPoint->GetLocalPosition().y;
    if (m_ArrowObject) {
        m_ArrowObject->SetActive(false);
        m_StartingArrowPos = m_ArrowObject->GetLocalPosition();
    }
    m_NextInactivityPrompt = Time::Now() + FIRST_WAIT_DELAY;
    SetDirection(RotateDirection::RIGHT);
}

void DoughvaleOvenHint::SetDirection(RotateDirection direction) {
    m_Direction = direction;
    m_StartAnimation = true;
    const float sign = static_cast<float>(direction);
    if (m_ArrowObject) {
        const Vector3 angles = m_ArrowObject->GetLocalEulerAngles();
        m_ArrowObject->SetLocalEulerAngles({angles.x, angles.y, sign * ARROW_ANGLE});
    }
    if (const std::shared_ptr<Material> material = CutoutMaterial()) material->SetMainTextureScale({sign, 1});
}

void DoughvaleOvenHint::EachFrame() {
    if (IsGamePaused()) return;
    if (m_StartAnimation && m_CutoutFill && std::abs(m_Angle) <= m_MaxAngle) {
        if (Time::Now() > m_NextInactivityPrompt) UpdateArrow();
    } else if (std::abs(m_Angle) > m_MaxAngle) {
        OnAnimationComplete();
    }
}

void DoughvaleOvenHint::UpdateArrow() {
    if (!m_HintSFXPlayed) {
        m_HintSFXPlayed = true;
        if (const Ref<AudioManager> audio = AudioManager::Instance(); audio && m_HintOvenSFX)
            audio->PlaySFXAtVolume(m_HintOvenSFX, 1);
    }
    const float radians = m_Angle * std::numbers::pi_v<float> / 180;
    if (m_ArrowObject) {
        m_ArrowObject->SetLocalPosition({m_StartingArrowPos.x - m_Radius * std::sin(radians),
                                         m_StartingArrowPos.y - m_Radius * std::cos(radians), m_StartingArrowPos.z});
        // It turns as it goes round, so that it always points along the rim the way the knob turns.
        const Vector3 angles = m_ArrowObject->GetLocalEulerAngles();
        m_ArrowObject->SetLocalEulerAngles(
            {angles.x, angles.y, static_cast<float>(m_Direction) * ARROW_ANGLE - m_Angle});
    }
    HintAdjuster(1 - std::abs(m_Angle / MAX_ANGLE), true);
    m_Angle += m_MaxAngle * Time::Delta() / m_MaxAnimDuration * static_cast<float>(m_Direction);
}

void DoughvaleOvenHint::HintAdjuster(float fullPercent, bool arrowRequired) {
    if (arrowRequired) SetHintItemsActive(true);
    if (!m_CutoutFill) return;
    if (const std::shared_ptr<Material> material = CutoutMaterial()) material->SetFloat(CUTOFF_PROPERTY, fullPercent);
    if (m_CenterObject)
        m_CenterObject->SetLocalEulerAngles({0, 0, static_cast<float>(m_Direction) * fullPercent * MAX_ANGLE});
}

void DoughvaleOvenHint::OnAnimationComplete() {
    if (m_NumberHint) {
        m_NumberHint->m_OnNumberAnimationOver = {this, &DoughvaleOvenHint::OnNumberAnimationOver};
        m_NumberHint->ShowAnimation(m_MaxAngle, true);
    }
    HintAnimation::OnAnimationComplete();
    // The whole wedge, from the nought to the minutes to set, stays while the minutes pop up at its end, and goes
    // with them: the sweep alone passes too quickly to be read.
    if (m_NumberHint && m_CutoutFill) {
        m_CutoutFill->SetActive(true);
        HintAdjuster(1 - std::abs(m_MaxAngle / MAX_ANGLE), false);
    }
}

void DoughvaleOvenHint::OnNumberAnimationOver() { Reset(); }

void DoughvaleOvenHint::Reset() {
    m_HintSFXPlayed = false;
    if (m_CenterObject) m_CenterObject->SetLocalEulerAngles({0, 0, 0});
    if (m_ArrowObject) m_ArrowObject->SetLocalPosition(m_StartingArrowPos);
    m_Angle = 0;
    HintAnimation::Reset();
}

void DoughvaleOvenHint::SetHintItemsActive(bool isActive) {
    for (const Ref<SceneObject>& item : {m_ArrowObject, m_CutoutFill})
        if (item && item->IsActiveSelf() != isActive) item->SetActive(isActive);
}

void DoughvaleOvenHint::HideItems() {
    HintAnimation::HideItems();
    SetHintItemsActive(false);
}

void DoughvaleOvenHint::ShowItems() {
    HintAnimation::ShowItems();
    SetHintItemsActive(true);
}

void DoughvaleOvenHint::SetMaxAngle(float angle) {
    const float universal = InterpolationAnimation::GetUniversalAngle(angle);
    m_MaxAngle = universal == 0 ? MAX_ANGLE : universal;
}

}
