#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIEffect.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButton.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/foundation/logging/Vevazez.h"

#include <algorithm>

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonUIEffect, Component);
REGISTER_TYPE(KeltoNetworkHubButtonUISparkle, KeltoNetworkHubButtonUIEffect);

namespace {

constexpr const char* FlashAmount = "_FlashAmount";
constexpr float PeakFlash = 0.7f;
constexpr float SwitchFromFlash = 0.6f;

}

void KeltoNetworkHubButtonUIEffect::Describe(Fields<KeltoNetworkHubButtonUIEffect>& fields) {
    fields.Optional("easeType", &KeltoNetworkHubButtonUIEffect::m_EaseType);
    fields.Optional("canPause", &KeltoNetworkHubButtonUIEffect::m_CanPause);
}

void KeltoNetworkHubButtonUIEffect::WhenCreated() {
    m_KeltoNetworkHubButton = GetComponent<KeltoNetworkHubButton>();
    if (!m_KeltoNetworkHubButton) Vevazez::LogException("Cannot find component", this);
}

void KeltoNetworkHubButtonUIEffect::WhenDestroyed() {
    m_CurrentTween.Stop();
    m_CurrentTween = {};
}

void KeltoNetworkHubButtonUIEffect::StopEffect(bool stopAnimation) {
    if (!stopAnimation) return;
    m_CurrentTween.Stop();
    m_CurrentTween = {};
}

void KeltoNetworkHubButtonUIEffect::ChangeIcon() {
    if (CanSwitchIcon() && m_KeltoNetworkHubButton)
        m_KeltoNetworkHubButton->SetCurrentStatus(KeltoNetworkHubButton::Status::SWITCH_ICON);
}

// Sparkle

void KeltoNetworkHubButtonUISparkle::Describe(Fields<KeltoNetworkHubButtonUISparkle>& fields) {
    fields.Optional("sparkleEnabled", &KeltoNetworkHubButtonUISparkle::m_SparkleEnabled);
    fields.Optional("renderer", &KeltoNetworkHubButtonUISparkle::m_Renderer);
    fields.Optional("shiningTime", &KeltoNetworkHubButtonUISparkle::m_ShiningTime);
    fields.Optional("sparkleParticleSystem", &KeltoNetworkHubButtonUISparkle::m_SparkleParticleSystem);
}

std::shared_ptr<Material> KeltoNetworkHubButtonUISparkle::GetRendererMaterial() const {
    return m_Renderer ? m_Renderer->GetSharedMaterial() : nullptr;
}

void KeltoNetworkHubButtonUISparkle::SetRendererMaterial(std::shared_ptr<Material> material) {
    if (m_Renderer) m_Renderer->SetMaterial(std::move(material));
}

void KeltoNetworkHubButtonUISparkle::WhenCreated() {
    KeltoNetworkHubButtonUIEffect::WhenCreated();
    // A material of its own, so that the flash and the icons of this button touch no other object.
    if (const auto material = GetRendererMaterial()) SetRendererMaterial(std::make_shared<Material>(*material));
}

void KeltoNetworkHubButtonUISparkle::WhenDestroyed() {
    KeltoNetworkHubButtonUIEffect::WhenDestroyed();
    SetRendererMaterial(nullptr);
}

void KeltoNetworkHubButtonUISparkle::StartEffect() {
    _currentTime = 0;
    _isShining = true;
}

bool KeltoNetworkHubButtonUISparkle::CanSwitchIcon() const {
    return _shineLerp >= SwitchFromFlash && _shineLerp <= PeakFlash;
}

void KeltoNetworkHubButtonUISparkle::EachFrame() {
    if (!_isShining) return;
    const auto material = GetRendererMaterial();
    if (_currentTime > m_ShiningTime) {
        _isShining = false;
        _shineLerp = 0;
        if (material) material->SetFloat(FlashAmount, 0);
        return;
    }
    const bool unscaled = !KeltoNetworkHubButtonManager::IsInstanceNull() &&
                          KeltoNetworkHubButtonManager::Instance()->GetUseUnscaledTime();
    _currentTime += unscaled ? Time::UnscaledDelta() : Time::Delta();
    _shineLerp = PeakFlash * std::clamp(m_ShiningTime > 0 ? _currentTime / m_ShiningTime : 1.0f, 0.0f, 1.0f);
    if (material) material->SetFloat(FlashAmount, _shineLerp);
    ChangeIcon();
    if (m_SparkleEnabled && m_SparkleParticleSystem) m_SparkleParticleSystem->Play();
}

}
