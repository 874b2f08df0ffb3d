/*
 * Chooses between a message box, an age gate or neither when the view opens, and chains them
 * through their Closed and Succeeded callbacks. Saved data and the configured action decide each
 * step. Every route that stays in the app is meant to end in TriggerNextSceneFlowAction, which
 * lets only its first call through. The box and the gate may follow each other in either order, so
 * the closing handlers have to know whether another step is due.
 */
#include "framework/ads/views/AdvertisementWarningView.h"

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"
#include "framework/ui/dialogs/DialogBuilder.h"

namespace Kelto::Advertising {

REGISTER_TYPE(AdvertisementWarningView, Flow::View);

using AgeGates::AgeGateChallengeResult;

void AdvertisementWarningView::Describe(Fields<AdvertisementWarningView>& fields) {
    fields.Optional("nextSceneActionKey", &AdvertisementWarningView::m_NextSceneActionKey);
    fields.Optional("sceneLoadingMode", &AdvertisementWarningView::m_SceneLoadingMode);
    fields.Optional("dialogMessageKey", &AdvertisementWarningView::m_DialogMessageKey);
}

bool AdvertisementWarningView::HasBirthYear() {
    return !Saving::SaveManager::IsInstanceNull() && Saving::SaveManager::Instance()->ContainsKey(BIRTHYEAR_SAVE_KEY);
}

void AdvertisementWarningView::OnViewOpened() {
    Flow::View::OnViewOpened();
    if (!AdvertisementHelper::ShouldShowAdvertisementWarning()) return TriggerNextSceneFlowAction();
    const eWarningViewAction action = AdvertisementHelper::GetWarningViewAction();
    switch (action) {
    case eWarningViewAction::AGE_GATE:
    case eWarningViewAction::AGE_GATE_MESSAGE_BOX:
        // The gate is shown only where the country requires it and no birth year is saved.
        // Otherwise the known age decides: an underage user gets the plain box, whose closing
        // moves on, and anyone else skips both.
        if (AdvertisementHelper::IsAdvertisementMixedAudienceGateEnabledByCountry() && !HasBirthYear())
            ShowAdvertisementAgeGate();
        else if (AdvertisementHelper::IsUnderage())
            ShowAdvertisementMessageBox(eWarningViewAction::MESSAGE_BOX);
        else
            TriggerNextSceneFlowAction();
        break;
    case eWarningViewAction::MESSAGE_BOX:
    // The action is passed on unchanged, because the box's closing handler uses it to tell whether
    // an age gate comes next.
    case eWarningViewAction::MESSAGE_BOX_AGE_GATE: ShowAdvertisementMessageBox(action); break;
    default: TriggerNextSceneFlowAction(); break;
    }
}

void AdvertisementWarningView::ShowAdvertisementMessageBox(eWarningViewAction viewAction) {
    UI::DialogBuilder dialog;
    dialog.IsLocalized = true;
    dialog.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
    dialog.MessageText = m_DialogMessageKey;
    dialog.TextSizeOverride = 32;
    // Confirming only sends "CLOSE" to the flow. The next step hangs on the Closed handler below,
    // so it does not depend on which way the box was closed.
    dialog.Confirmed.Add(this, &AdvertisementWarningView::TriggerCloseFlowAction);
    dialog.Closed.Add(this, [this, viewAction] {
        if (viewAction == eWarningViewAction::MESSAGE_BOX_AGE_GATE && !HasBirthYear())
            ShowAdvertisementAgeGate();
        else
            TriggerNextSceneFlowAction();
    });
    dialog.ShowDialog();
}

void AdvertisementWarningView::ShowAdvertisementAgeGate() {
    AgeGates::AgeGateBuilder gate;
    gate.ChallengeType = AdvertisementHelper::GetConfiguration().GetChallengeType();
    gate.FlowAction = AdvertisementHelper::GetFlowAction();
    const auto& configuration = AgeGates::Initialization::AgeGateInitializer::GetConfiguration();
    // Without an age gate configuration the close button is enabled.
    gate.FullScreenCloseButtonEnabled = configuration ? configuration->FullScreenCloseButtonEnabled : true;
    gate.MaxAttempts = 1;
    gate.SaveBirthYear = true;
    gate.ShowResultMessage = false;
    gate.ShowLeavingAgeGate = false;
    // The title is dropped only for the Age challenge, and only when the action's name contains
    // "MESSAGE_BOX": AGE_GATE_MESSAGE_BOX matches, while AGE_GATE keeps its title.
    if (gate.ChallengeType == AgeGates::AgeGateChallengeType::Age &&
        Strings::Contains(EnumName(AdvertisementHelper::GetWarningViewAction()), "MESSAGE_BOX"))
        gate.ShowTitle = false;
    gate.Succeeded.Add(this, &AdvertisementWarningView::AgeGateSucceeded);
    gate.Closed.Add(this, &AdvertisementWarningView::OnAgeGateClosed);
    gate.ShowAgeGate();
}

void AdvertisementWarningView::AgeGateSucceeded() {
    const bool isBoxDue = AdvertisementHelper::GetWarningViewAction() == eWarningViewAction::AGE_GATE_MESSAGE_BOX &&
                          (!HasBirthYear() || AdvertisementHelper::IsUnderage());
    // Moving on is left to the gate's closing, or to the box's when it is due, so that it happens once.
    if (!isBoxDue) return;
    // Has to be set before OnAgeGateClosed runs, which reads it to leave the moving on to the box.
    m_IsBoxAfterGate = true;
    ShowAdvertisementMessageBox(eWarningViewAction::MESSAGE_BOX);
}

void AdvertisementWarningView::OnAgeGateClosed(AgeGateChallengeResult result) {
    // A cancelled gate leaves the stored flag as it was; success stores true and any other result
    // stores false.
    if (result != AgeGateChallengeResult::Cancelled && !Saving::SaveManager::IsInstanceNull())
        Saving::SaveManager::Instance()->Save(PASSED_AGEGATE_KEY, result == AgeGateChallengeResult::Success);
    // Cancelling counts as a failure here, although it saved nothing above. The return keeps the
    // flow from moving on while the app is quitting.
    if (result != AgeGateChallengeResult::Success && AdvertisementHelper::ShouldExitOnAgeGateFailure()) {
        Application::Quit();
        return;
    }
    if (!m_IsBoxAfterGate) TriggerNextSceneFlowAction();
}

void AdvertisementWarningView::TriggerCloseFlowAction() {
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction("CLOSE");
}

void AdvertisementWarningView::TriggerNextSceneFlowAction() {
    // The exchange returns the old value, so the first call goes on and later ones stop here. The
    // flag is used up, and the event raised, even if there is no flow manager.
    if (std::exchange(m_HasMovedOn, true)) return;
    OnDidPassAdWarningView();
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->TriggerAction(m_NextSceneActionKey, {}, {}, m_SceneLoadingMode);
}

}
