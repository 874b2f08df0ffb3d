#include "game/menu/mainmenu/PressSpring.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"

namespace Doughvale::MainMenu {

REGISTER_TYPE(PressSpring, Component);

void PressSpring::Describe(Fields<PressSpring>& fields) {
    fields.Optional("target", &PressSpring::m_Target);
    fields.Optional("sfx", &PressSpring::m_SFX);
}

void PressSpring::WhenCreated() {
    if (!m_Target) m_Target = &GetObject();
    m_TouchComponent = std::make_unique<TouchableComponent>(*this, false);
    // Offered after the desserts in front of it, whose buttons take their own touches.
    m_TouchComponent->RegisterTouchComponent(TouchPriority::Lowest);
    m_TouchComponent->GetTouchHandler().SwallowsTouches = false;
}

void PressSpring::WhenDestroyed() {
    if (m_TouchComponent) m_TouchComponent->UnregisterTouchComponent();
    m_TouchComponent.reset();
}

bool PressSpring::IsDrawn() const {
    if (!m_Target || !m_Target->IsActiveInHierarchy()) return false;
    const std::vector<Ref<Renderer>> pictures = m_Target->GetComponentsInChildren<Renderer>();
    return pictures.empty() ||
           std::ranges::any_of(pictures, [](const Ref<Renderer>& picture) { return picture->IsEnabled(); });
}

bool PressSpring::OnTouchBegan(const TouchEvent& /*evt*/) {
    // A lamp that is out shows nothing to press.
    if (!IsDrawn()) return false;
    Spring();
    if (m_SFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_SFX);
    return false;
}

void PressSpring::Spring() {
    if (!m_Target) return;
    // A press during the last spring starts again from the rest size, so that quick taps never grow the picture.
    if (!m_RestScale) m_RestScale = m_Target->GetLocalScale();
    Tween::StopAll(m_Target);
    m_Target->SetLocalScale(*m_RestScale);
    const Vector3 push = *m_RestScale * SPRING;
    Tween::PunchScale(m_Target, Vector3(push.x, -push.y, 0), SPRING_SECONDS, 5, 0.5f);
}

}
