#pragma once

#include "framework/flow/FlowParameters.h"

namespace Engine {
class RectTransform;
}

namespace Kelto::UI {

class KUIStyleResource;

/// Fills in a prompt and shows it through the screen flow. The dialog's buttons only call back: a caller closes it by
/// triggering "CLOSE" from its callback.
class DialogBuilder {
    /// Shared with the callbacks handed to the dialog, which outlive a builder made on the stack.
    struct Events {
        Event<> Confirmed;
        Event<> Cancelled;
        Event<> Closed;
        Event<> Opened;
        Event<> CloseButtonReleased;
    };
    std::shared_ptr<Events> _events = std::make_shared<Events>();

public:
    using Action = Callback<>;

    DialogBuilder() = default;
    DialogBuilder(const DialogBuilder&) = delete;
    DialogBuilder& operator=(const DialogBuilder&) = delete;

    std::shared_ptr<KUIStyleResource> Style;
    bool IsBackgroundButtonEnabled = true;
    bool IsOverlayEnabled = true;
    /// The texts are localization keys.
    bool IsLocalized = false;
    std::string TitleText;
    std::string MessageText;
    /// The key of a texture that shows what the prompt asks, above its message.
    std::string PictureTexture;
    std::string ScrollMessageText;
    std::string ConfirmButtonText;
    std::string CancelButtonText;
    std::string FlowAction = "GO_TO_DIALOG_PROMPT";
    /// The largest text size on phones; negative for the phone default.
    int TextSizeOverride = -1;
    /// The largest size of the message and the confirm label; 0 for none.
    int MaxTextSize = 0;
    std::string ContentFontStyle;
    bool IsCloseButtonActive = true;
    /// The dialog follows the internet connection while it is open.
    bool IsInternetEnabled = false;
    /// Copied over the dialog's own parameters, last.
    Flow::FlowParameters FlowParameters;

    /// Handlers added after `ShowDialog` still run.
    Event<>& Confirmed = _events->Confirmed;
    Event<>& Cancelled = _events->Cancelled;
    Event<>& Closed = _events->Closed;
    Event<>& Opened = _events->Opened;
    Event<>& CloseButtonReleased = _events->CloseButtonReleased;

    void AddButton(const std::string& text, Action action);
    void AddContent(Ref<RectTransform> content);
    const OrderedMap<std::string, Action>& GetButtons() const { return _buttons; }

    Flow::FlowParameters CreateFlowParameters();
    void ShowDialog();
    static void TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters = {});

private:
    Action Forward(Event<> Events::*event) const;

    OrderedMap<std::string, Action> _buttons;
    std::vector<Ref<RectTransform>> _content;
};

/// The prompt for a missing internet connection.
struct NetworkReachabilityDialog {
    /// A device cut off from the world, which tells a child who cannot read what the prompt says.
    static constexpr const char* PICTURE = "Textures/UI/Dialog/NoInternet";

    /// Shows the prompt when offline and answers false; otherwise runs `onNetworkReachable` and answers true.
    static bool EvaluateConnectivity(DialogBuilder::Action onNetworkReachable,
                                     DialogBuilder::Action onNetworkUnreachable);
    static void ShowNetworkUnreachable(DialogBuilder::Action onClosed);
};

}
