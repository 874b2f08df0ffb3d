/*
 * Collects a dialog's texts, buttons, options and listeners, and passes them as flow parameters to
 * the action that opens the prompt. CreateFlowParameters does the translation, and
 * TriggerFlowAction is the common way out for opening and closing. The reachability dialog builds
 * on this to run an action when the network is there, or show a notice when it is not.
 */
#include "framework/ui/dialogs/DialogBuilder.h"

#include "engine/ui/RectTransform.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/ui/dialogs/DialogPromptView.h"

namespace Kelto::UI {

using Keys = DialogPromptView::FlowParameterKeys;

void DialogBuilder::AddButton(const std::string& text, Action action) {
    // Buttons are keyed by their text, so the first one added under a text wins and a later
    // duplicate is ignored.
    if (text.empty() || !action || _buttons.contains(text)) return;
    _buttons[text] = std::move(action);
}

void DialogBuilder::AddContent(Ref<RectTransform> content) {
    if (content) _content.push_back(std::move(content));
}

DialogBuilder::Action DialogBuilder::Forward(Event<> Events::*event) const {
    // Captures a copy of _events and not the builder, which is often a local that is gone by the
    // time the dialog reports back. The member pointer picks the event when the action runs, so
    // one helper serves all five.
    return Action(Unowned([events = _events, event] { ((*events).*event)(); }));
}

Flow::FlowParameters DialogBuilder::CreateFlowParameters() {
    Flow::FlowParameters parameters;
    parameters[Keys::Style] = Style;
    parameters[Keys::DynamicButtons] = _buttons;
    parameters[Keys::DynamicContent] = _content;
    parameters[Keys::IsBackgroundButtonEnabled] = IsBackgroundButtonEnabled;
    parameters[Keys::IsOverlayEnabled] = IsOverlayEnabled;
    parameters[Keys::IsLocalized] = IsLocalized;
    parameters[Keys::IsCloseButtonActive] = IsCloseButtonActive;
    parameters[Keys::IsInternetEnabled] = IsInternetEnabled;
    // A listener or a label is enough to show the button; the cancel button follows the same rule.
    parameters[Keys::IsConfirmButtonEnabled] = !Confirmed.IsEmpty() || !ConfirmButtonText.empty();
    parameters[Keys::IsCancelButtonEnabled] = !Cancelled.IsEmpty() || !CancelButtonText.empty();
    parameters[Keys::Actions::Cancelled] = Forward(&Events::Cancelled);
    parameters[Keys::Actions::Closed] = Forward(&Events::Closed);
    parameters[Keys::Actions::Confirmed] = Forward(&Events::Confirmed);
    parameters[Keys::Actions::Opened] = Forward(&Events::Opened);
    parameters[Keys::Actions::CloseButtonReleased] = Forward(&Events::CloseButtonReleased);
    parameters[Keys::Text::NoButton] = CancelButtonText;
    parameters[Keys::Text::YesButton] = ConfirmButtonText;
    parameters[Keys::Text::Message] = MessageText;
    parameters[Keys::Text::Picture] = PictureTexture;
    parameters[Keys::Text::ScrollableMessage] = ScrollMessageText;
    parameters[Keys::Text::Title] = TitleText;
    parameters[Keys::TextSizeOverride] = TextSizeOverride;
    parameters[Keys::MaxFontSize] = MaxTextSize;
    parameters[Keys::FontStyle] = ContentFontStyle;
    // Copied last, so that a caller's own parameter replaces a value set above under the same key.
    for (const auto& [key, value] : FlowParameters)
        parameters[key] = value;
    return parameters;
}

void DialogBuilder::ShowDialog() { TriggerFlowAction(FlowAction, CreateFlowParameters()); }

void DialogBuilder::TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters) {
    // Without a flow manager, or with an empty action, the request is dropped silently.
    if (FlowManager::IsInstanceNull() || action.empty()) return;
    FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

// The result tells which way it went. When the network is reachable the first action runs before
// this returns; otherwise the second is handed to the notice, to run when that closes.
bool NetworkReachabilityDialog::EvaluateConnectivity(DialogBuilder::Action onNetworkReachable,
                                                     DialogBuilder::Action onNetworkUnreachable) {
    if (!KeltoInternetReachability::Instance()->IsInternetReachable()) {
        ShowNetworkUnreachable(std::move(onNetworkUnreachable));
        return false;
    }
    // Called without a check, so callers must pass a real action here, while the unreachable one
    // may be empty.
    onNetworkReachable();
    return true;
}

namespace {

void CloseDialog() { DialogBuilder::TriggerFlowAction(DialogPromptView::FlowActions::Close); }

}

void NetworkReachabilityDialog::ShowNetworkUnreachable(DialogBuilder::Action onClosed) {
    DialogBuilder builder;
    builder.IsLocalized = true;
    builder.TitleText = "NO_INTERNET2_POPUP_MSG";
    builder.MessageText = "NO_INTERNET2_POPUP_MSG_2";
    builder.PictureTexture = PICTURE;
    builder.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
    // Confirming only asks the flow to close the prompt; onClosed hangs on the Closed event, not
    // on this button.
    builder.Confirmed.Add(&CloseDialog);
    if (onClosed) builder.Closed.Add(std::move(onClosed));
    builder.ShowDialog();
}

}
