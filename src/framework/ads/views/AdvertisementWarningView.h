#pragma once

#include "engine/scene/Scenes.h"
#include "framework/ads/configurations/AdConfig.h"
#include "framework/flow/views/View.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"

namespace Kelto::Advertising {

/// Tells grown-ups that the app shows advertisements and, as configured, asks for the year of birth behind a
/// parental gate, then leaves by its next-scene action.
class AdvertisementWarningView : public Flow::View {
public:
    static constexpr const char* PASSED_AGEGATE_KEY = "PASSED_ADVERTISEMENT_AGEGATE";
    static constexpr const char* BIRTHYEAR_SAVE_KEY = "BIRTHYEAR";

    static void Describe(Fields<AdvertisementWarningView>& fields);

    /// Each time the screen leaves by its next-scene action. Subscribe with `AddOnce`.
    static inline Event<> OnDidPassAdWarningView;

    void OnViewOpened() override;

    virtual void ShowAdvertisementMessageBox(eWarningViewAction viewAction);
    /// Moves on once, whichever way the screen ends.
    virtual void TriggerNextSceneFlowAction();
    void ShowAdvertisementAgeGate();
    void AgeGateSucceeded();
    void OnAgeGateClosed(AgeGates::AgeGateChallengeResult result);
    void TriggerCloseFlowAction();

private:
    static bool HasBirthYear();

    std::string m_NextSceneActionKey = "GO_TO_MAIN_MENU";
    eLoadMode m_SceneLoadingMode = eLoadMode::ADDITIVE;
    std::string m_DialogMessageKey = "AGEGATE_DISABLE_ADS";
    bool m_HasMovedOn = false;
    /// A passed gate opened the box, whose closing moves on.
    bool m_IsBoxAfterGate = false;
};

}
