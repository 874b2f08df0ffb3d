/*
 * Shows a one-button prompt for a native listener and forwards flow actions to the flow manager,
 * loading additively.
 */
#include "framework/ui/dialogs/NativeListener.h"

#include "framework/flow/FlowManager.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/dialogs/DialogPromptView.h"

namespace Kelto::UI {

REGISTER_TYPE(NativeListener, Component);

void NativeListener::Describe(Fields<NativeListener>&) {}

namespace {

void CloseListenerDialog() { NativeListener::TriggerFlowAction(DialogPromptView::FlowActions::Close); }

}

void NativeListener::BuildDialogBox(const std::string& confirmationButtonText, const std::string& message) {
    DialogBuilder builder;
    builder.IsLocalized = true;
    builder.ConfirmButtonText = confirmationButtonText;
    builder.MessageText = message;
    // Confirming only notifies, so this handler is what closes the prompt. A free function needs
    // neither the local builder nor this listener when it runs later.
    builder.Confirmed.Add(&CloseListenerDialog);
    builder.ShowDialog();
}

void NativeListener::TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters) {
    // Without a flow manager the action is dropped silently.
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

}
