/*
 * Works through two hooks: creation hides both scene objects, and the end of each frame writes the
 * passed flag and tries to leave until a flow manager has taken the request.
 */
#include "framework/ads/views/AdvertisementAgeGate.h"

#include "framework/ads/views/AdvertisementWarningView.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"

namespace Kelto::Advertising {

REGISTER_TYPE(AdvertisementAgeGate, AgeGates::Legacy::BirthYearAgeGateView);

void AdvertisementAgeGate::Describe(Fields<AdvertisementAgeGate>& fields) {
    fields.Required("messageBox", &AdvertisementAgeGate::m_MessageBox);
    fields.Required("ageGateObject", &AdvertisementAgeGate::m_AgeGateObject);
}

void AdvertisementAgeGate::WhenCreated() {
    BirthYearAgeGateView::WhenCreated();
    m_MessageBox->SetActive(false);
    m_AgeGateObject->SetActive(false);
}

void AdvertisementAgeGate::AfterFrame() {
    BirthYearAgeGateView::AfterFrame();
    // The save comes before the early return below, so it is repeated on each frame the screen
    // lives, and a save manager that appears late still gets the flag.
    if (!Saving::SaveManager::IsInstanceNull())
        Saving::SaveManager::Instance()->Save(AdvertisementWarningView::PASSED_AGEGATE_KEY, true);
    // The screen stays until the flow takes it away; one request is enough for that.
    if (m_HasMovedOn || FlowManager::IsInstanceNull()) return;
    // Set only once a flow manager is known to exist; set any earlier, a frame without one would
    // use up the single request.
    m_HasMovedOn = true;
    FlowManager::Instance()->TriggerAction(NextViewKey, {}, {}, eLoadMode::ADDITIVE);
}

}
