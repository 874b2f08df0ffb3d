#pragma once

#include "framework/ads/legacy/LegacyAgeGates.h"

namespace Kelto::Advertising {

/// The older birth-year screen in front of advertisements. It keeps its box and its gate hidden and lets everyone
/// through: it records the gate as passed and moves on to the main menu at the end of its first frame.
class AdvertisementAgeGate : public AgeGates::Legacy::BirthYearAgeGateView {
public:
    static constexpr const char* NextViewKey = "GO_TO_MAIN_MENU";

    static void Describe(Fields<AdvertisementAgeGate>& fields);

    bool HasMovedOn() const { return m_HasMovedOn; }

protected:
    void WhenCreated() override;
    void AfterFrame() override;

private:
    Ref<SceneObject> m_MessageBox;
    Ref<SceneObject> m_AgeGateObject;
    bool m_HasMovedOn = false;
};

}
