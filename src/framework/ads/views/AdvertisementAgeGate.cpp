#include "framework/ads/views/AdvertisementAgeGate.h"

#include "framework/ads/views/AdvertisementWarningView.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"

namespace Kelto::Advertising {

REGISTER_TYPE(AdvertisementAgeGate, AgeGates::AgeGateView);

void AdvertisementAgeGate::Describe(Fields<AdvertisementAgeGate>& fields) {
    fields.Required("messageBox", &AdvertisementAgeGate::m_MessageBox);
    fields.Required("ageGateObject", &AdvertisementAgeGate::m_AgeGateObject);
}

void AdvertisementAgeGate::WhenCreated() {
    AgeGateView::WhenCreated();
    if (const Ref<AgeGates::AgeGate>& gate = GetAgeGate())
        gate->ChallengeType = AgeGates::AgeGateChallengeType::BirthYear;
    m_MessageBox->SetActive(false);
    m_AgeGateObject->SetActive(false);
}

void AdvertisementAgeGate::OnViewLoaded(const Flow::FlowParameters& parameters) {
    // A birth-year screen whatever the request or the configuration names.
    Flow::FlowParameters birthYear = parameters;
    birthYear[AgeGates::AgeGateFlow::FlowParameterKeys::ChallengeType] = AgeGates::AgeGateChallengeType::BirthYear;
    birthYear[AgeGates::AgeGateFlow::FlowParameterKeys::ForceBuilderChallengeType] = true;
    AgeGateView::OnViewLoaded(birthYear);
}

void AdvertisementAgeGate::AfterFrame() {
    AgeGateView::AfterFrame();
    if (!Saving::SaveManager::IsInstanceNull())
        Saving::SaveManager::Instance()->Save(AdvertisementWarningView::PASSED_AGEGATE_KEY, true);
    // The screen stays until the flow takes it away; one request is enough for that.
    if (m_HasMovedOn || FlowManager::IsInstanceNull()) return;
    m_HasMovedOn = true;
    FlowManager::Instance()->TriggerAction(NextViewKey, {}, {}, eLoadMode::ADDITIVE);
}

}
