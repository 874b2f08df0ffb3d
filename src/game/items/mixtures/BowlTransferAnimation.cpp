#include "game/items/mixtures/BowlTransferAnimation.h"

#include "engine/particles/ParticleSystem.h"

namespace Kelto::Baking {

REGISTER_TYPE(BaseBowlTransferAnimation, Component);
REGISTER_TYPE(ParticleTransferAnimation, BaseBowlTransferAnimation);

void ParticleTransferAnimation::Describe(Fields<ParticleTransferAnimation>& fields) {
    fields.Required("transferParticleSystem", &ParticleTransferAnimation::m_TransferParticleSystem);
}

void ParticleTransferAnimation::Initialize() {
    m_ParticleSystemChildren =
        m_TransferParticleSystem->GetObject().GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE);
}

void ParticleTransferAnimation::UpdateColors(Color averageColor) {
    m_TransferParticleSystem->SetStartColor(averageColor);
}

void ParticleTransferAnimation::StartAnimation() {
    if (!m_TransferParticleSystem->IsPlaying()) m_TransferParticleSystem->Play();
    if (!m_TransferParticleSystem->IsEmissionEnabled()) SwitchEmission(true);
}

void ParticleTransferAnimation::SwitchEmission(bool isOn) {
    m_TransferParticleSystem->SetEmissionEnabled(isOn);
    for (const Ref<ParticleSystem>& system : m_ParticleSystemChildren)
        if (system) system->SetEmissionEnabled(isOn);
}

}
