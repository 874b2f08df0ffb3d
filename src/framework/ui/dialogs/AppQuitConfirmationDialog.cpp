/*
 * Asks whether to leave the app, and sends it to the background shortly after a yes. Confirming
 * closes the prompt and starts a tagged delay; cancelling or pressing back closes it and stops any
 * such delay. The back key handler is taken off again when the prompt closes.
 */
#include "framework/ui/dialogs/AppQuitConfirmationDialog.h"

#include "engine/platform/Bridge.h"
#include "engine/tween/Tween.h"
#include "framework/flow/FlowManager.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/dialogs/DialogPromptView.h"

namespace Kelto::UI {

namespace {

void ReleaseBackKey() {
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->BackButtonReleased.Remove(&AppQuitConfirmationDialog::TriggerCloseAction);
}

void SuspendProcessLater() {
    // Has to come first: it stops every tween with DelayTag, and would cancel the delay started
    // below.
    AppQuitConfirmationDialog::TriggerCloseAction();
    // Unscaled, so a paused time scale does not hold it up.
    Tween::After(0.5f, &AppQuitConfirmationDialog::SuspendProcess).Unscaled().Tag(AppQuitConfirmationDialog::DelayTag);
}

}

void AppQuitConfirmationDialog::Show() {
    DialogBuilder builder;
    builder.IsLocalized = true;
    builder.MessageText = "QUIT_CONFIRMATION_MESSAGE";
    builder.PictureTexture = PICTURE;
    builder.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
    builder.CancelButtonText = "CANCEL_BUTTON_MSG";
    builder.Confirmed.Add(&SuspendProcessLater);
    builder.Cancelled.Add(&AppQuitConfirmationDialog::TriggerCloseAction);
    builder.Closed.Add(&ReleaseBackKey);
    // The back key that asked answers no, as the cancel button does.
    builder.ShowDialog();
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->BackButtonReleased.AddOnce(&AppQuitConfirmationDialog::TriggerCloseAction);
}

void AppQuitConfirmationDialog::TriggerCloseAction() {
    ReleaseBackKey();
    Tween::StopAll(DelayTag);
    if (!FlowManager::IsInstanceNull()) DialogBuilder::TriggerFlowAction(DialogPromptView::FlowActions::Close);
}

void AppQuitConfirmationDialog::SuspendProcessAfterDelay() { SuspendProcessLater(); }

void AppQuitConfirmationDialog::SuspendProcess() {
    const BridgeHandle activity = Bridge::GetCurrentActivity();
    // On Android, true lets the task move back even if this activity is not its root.
    if (activity) activity->Call<bool>("moveTaskToBack", true);
}

}
