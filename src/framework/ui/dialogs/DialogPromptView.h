#pragma once

#include "framework/ui/views/KUIView.h"

namespace Engine {
class Image;
class RectTransform;
}

namespace Kelto::UI {

class IKUIButton;
class KUIButton;
class KUIText;
class KUITextContent;

/// The prompt: a title, a message, confirm, cancel and extra buttons, a close button and extra content, all read
/// from the parameters that a `DialogBuilder` wrote. Only the close button closes it by itself.
class DialogPromptView : public KUIView {
public:
    static void Describe(Fields<DialogPromptView>& fields);

    struct FlowActions {
        static constexpr const char* Close = "CLOSE";
    };

    struct FlowParameterKeys {
        static constexpr const char* Style = "STYLE";
        static constexpr const char* DynamicButtons = "DYNAMIC_BUTTONS";
        static constexpr const char* DynamicContent = "DYNAMIC_CONTENT";
        static constexpr const char* IsBackgroundButtonEnabled = "IS_BACKGROUND_BUTTON_ENABLED";
        static constexpr const char* IsOverlayEnabled = "IS_OVERLAY_ENABLED";
        static constexpr const char* IsLocalized = "IS_LOCALIZED";
        static constexpr const char* IsCloseButtonActive = "IS_CLOSE_BUTTON_ACTIVE";
        static constexpr const char* IsInternetEnabled = "IS_INTERNET_ENABLED";
        static constexpr const char* IsConfirmButtonEnabled = "IS_CONFIRM_BUTTON_ENABLED";
        static constexpr const char* IsCancelButtonEnabled = "IS_CANCEL_BUTTON_ENABLED";
        static constexpr const char* TextSizeOverride = "TEXT_SIZE_OVERRIDE";
        static constexpr const char* MaxFontSize = "MaxFontSize";
        static constexpr const char* FontStyle = "FontStyle";

        struct Actions {
            static constexpr const char* Cancelled = "CANCELLED_ACTION";
            static constexpr const char* Closed = "CLOSED_ACTION";
            static constexpr const char* Confirmed = "CONFIRMED_ACTION";
            static constexpr const char* Opened = "OPENED_ACTION";
            static constexpr const char* CloseButtonReleased = "CLOSE_BUTTON_RELEASED_ACTION";
        };

        struct Text {
            static constexpr const char* NoButton = "NO_BUTTON";
            static constexpr const char* YesButton = "YES_BUTTON";
            static constexpr const char* Message = "MESSAGE";
            static constexpr const char* ScrollableMessage = "SCROLLABLE_MESSAGE";
            static constexpr const char* Title = "TITLE";
            /// The key of a texture shown above the message, for those who cannot read it.
            static constexpr const char* Picture = "PICTURE";
        };
    };

    /// The largest text size on phones, unless the caller gives one.
    static constexpr int PhoneTextSize = 50;

    const Ref<KUIText>& GetMessageText() const { return _message; }

    void OnViewLoaded(const Flow::FlowParameters& parameters) override;
    void OnViewOpened() override;
    void OnFocusGain() override;
    void OnViewClosed() override;
    virtual void OnCloseButtonReleased(IKUIButton& button);

    /// A tablet has a screen of more than six inches across.
    static bool IsPhone();

protected:
    void WhenCreated() override;

private:
    /// A text parameter, with each "\n" written out turned into a line break.
    std::string ReadText(const char* key) const;
    int GetTextSize() const;
    void SetupButtons(bool isLocalized);
    void SetupContent(bool isLocalized);
    void CreateButton(const std::string& label, const Callback<>& action, bool isLocalized);
    void OnCancel(IKUIButton& button);
    void OnConfirm(IKUIButton& button);
    void OnNetworkReachabilityChanged(bool isInternetReachable);

    Ref<KUIButton> _backgroundButton;
    Ref<KUIButton> _cancelButton;
    Ref<KUIButton> _closeButton;
    Ref<KUIButton> _confirmButton;
    Ref<KUIText> _title;
    Ref<KUIText> _message;
    Ref<Image> _picture;
    Ref<KUITextContent> _scrollableMessage;
    Ref<RectTransform> _titleContainer;
    Ref<RectTransform> _messageContainer;
    Ref<RectTransform> _scrollableMessageContainer;
    Ref<RectTransform> _buttonsContainer;
    Ref<SceneObject> _overlay;
    bool _shouldCloseOnFocusGain = true;

    Event<> _cancelled;
    Event<> _closed;
    Callback<> _confirmed;
    Callback<> _opened;
    Callback<> _closeButtonReleased;
    bool _isLocalized = false;
    bool _isWatchingReachability = false;
    /// Each button made for an extra entry, with its callback.
    std::vector<std::pair<Ref<KUIButton>, Callback<>>> _extraButtons;
};

}
