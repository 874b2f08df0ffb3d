/*
 * Poses the eyes, paw and hat to suit a mood named by the mouth sprite's frame events. While
 * enabled it listens to that sprite; OnFrameEvent hands the name to ShowMood, which sets the pose,
 * and EachFrame adds movement for "Cheer" alone.
 */
#include "game/presentation/instructor/PometteFace.h"

#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationFrame.h"

#include <numbers>

namespace Kelto::Baking {

REGISTER_TYPE(PometteFace, Component);

void PometteFace::Describe(Fields<PometteFace>& fields) {
    fields.Required("eyes", &PometteFace::m_Eyes);
    fields.Optional("paw", &PometteFace::m_Paw);
    fields.Optional("hat", &PometteFace::m_Hat);
}

void PometteFace::WhenEnabled() {
    if (m_Hat) m_HatRest = m_Hat->GetLocalPosition();
    if (const Ref<KeltoAnimatedSprite> mouth = GetComponent<KeltoAnimatedSprite>())
        mouth->AnimationEvent.Add(this, &PometteFace::OnFrameEvent);
}

void PometteFace::WhenDisabled() {
    if (const Ref<KeltoAnimatedSprite> mouth = GetComponent<KeltoAnimatedSprite>())
        mouth->AnimationEvent.Remove(this, &PometteFace::OnFrameEvent);
}

void PometteFace::OnFrameEvent(Ref<KeltoAnimatedSprite>, const KeltoSpriteAnimationClip&,
                               const KeltoSpriteAnimationFrame& frame, int) {
    if (!frame.GetEventInfo().empty()) ShowMood(frame.GetEventInfo());
}

void PometteFace::ShowMood(std::string_view mood) {
    // A repeated event must not restart a cheer midway.
    if (mood == m_Mood) return;
    m_Mood = mood;
    const bool isGlad = mood == "Happy" || mood == "Cheer";
    if (m_Eyes) m_Eyes->Play(isGlad ? "Happy" : "Blink");
    // She raises her paw to point out a tip, and waves it when she cheers.
    if (m_Paw) m_Paw->SetActive(mood == "Tip" || mood == "Cheer");
    m_CheerTime = 0;
    // EachFrame leaves the hat alone after a cheer, so it is put back here.
    if (m_Hat) m_Hat->SetLocalPosition(m_HatRest);
}

void PometteFace::EachFrame() {
    if (m_Mood != "Cheer") return;
    m_CheerTime += Time::Delta();
    // Swings 1.5 times a second. After 1/6 second swing is 1, with the paw at 2 and the hat 3 up;
    // after 1/2 second it is -1, with the paw at -26 and the hat 3 up again.
    const float swing = std::sin(m_CheerTime * 2 * std::numbers::pi_v<float> * 1.5f);
    if (m_Paw) m_Paw->SetLocalAngle(-12 + 14 * swing);
    if (m_Hat) m_Hat->SetLocalPosition(m_HatRest + Vector3(0, 3 * std::abs(swing), 0));
}

}
