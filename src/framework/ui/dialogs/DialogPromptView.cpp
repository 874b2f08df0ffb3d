/*
 * Turns the parameters a `DialogBuilder` wrote into a visible prompt and reports what the user
 * does with it through callbacks. Loading the view reads the localization flag and the callbacks
 * first, then sets up the buttons, then the content, because content settings such as the maximum
 * font size override what the button setup chose. Button presses run the stored callbacks, and
 * closing goes through the flow as a "CLOSE" action. While it watches the connection, each change
 * rewrites the message and adjusts the confirm and close buttons until the view closes.
 */
#include "framework/ui/dialogs/DialogPromptView.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUITextContent.h"

namespace Kelto::UI {

REGISTER_TYPE(DialogPromptView, KUIView);

using Keys = DialogPromptView::FlowParameterKeys;

// Each binding is optional, so a layout may leave out parts of the prompt. That is why the code
// checks each of these references before it uses it; new code must do the same.
void DialogPromptView::Describe(Fields<DialogPromptView>& fields) {
    fields.Optional("backgroundButton", &DialogPromptView::_backgroundButton);
    fields.Optional("cancelButton", &DialogPromptView::_cancelButton);
    fields.Optional("closeButton", &DialogPromptView::_closeButton);
    fields.Optional("confirmButton", &DialogPromptView::_confirmButton);
    fields.Optional("title", &DialogPromptView::_title);
    fields.Optional("message", &DialogPromptView::_message);
    fields.Optional("picture", &DialogPromptView::_picture);
    fields.Optional("scrollableMessage", &DialogPromptView::_scrollableMessage);
    fields.Optional("titleContainer", &DialogPromptView::_titleContainer);
    fields.Optional("messageContainer", &DialogPromptView::_messageContainer);
    fields.Optional("scrollableMessageContainer", &DialogPromptView::_scrollableMessageContainer);
    fields.Optional("buttonsContainer", &DialogPromptView::_buttonsContainer);
    fields.Optional("overlay", &DialogPromptView::_overlay);
    fields.Optional("shouldCloseOnFocusGain", &DialogPromptView::_shouldCloseOnFocusGain);
}

namespace {

void SetActive(const Ref<RectTransform>& container, bool isActive) {
    if (container) container->GetObject().SetActive(isActive);
}

// A localized value is handed over as a key, any other as the literal text. A missing text is
// skipped, so callers may pass the result of a button's `GetText` unchecked.
void SetLabel(const Ref<KUIText>& text, const std::string& value, bool isLocalized) {
    if (!text) return;
    if (isLocalized)
        text->SetLocalizationKey(value);
    else
        text->SetValue(value);
}

void SetMaxSize(const Ref<KUIText>& text, int size) {
    if (text) text->SetMaxSize(size);
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty: an empty pattern matches at every position and the
// loop would not end.
std::string Replace(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void TriggerClose() { DialogBuilder::TriggerFlowAction(DialogPromptView::FlowActions::Close); }

}

// Without a display device the answer is phone, and a size of exactly 6 still counts as a phone.
bool DialogPromptView::IsPhone() {
    const auto display = FindDevice<IDisplay>();
    return !display || display->GetContentPhysicalSize() <= 6;
}

// The two characters backslash and n become one line break, so a seven-character `Hi\nyou` comes
// back with six. The conversion runs on the parameter itself, before any localization lookup, so
// for a localized prompt it is the key that is converted and not the translation.
std::string DialogPromptView::ReadText(const char* key) const {
    return Replace(GetParameterValue<std::string>(key), "\\n", "\n");
}

int DialogPromptView::GetTextSize() const {
    // Absent, it is the phone default, as the builder writes it.
    const int size = GetParameterValue<int>(Keys::TextSizeOverride, -1);
    // Only a negative size means the default: -1 gives 50, 36 stays 36 and 0 stays 0. Callers
    // apply the result on phones only.
    return size < 0 ? PhoneTextSize : size;
}

// Blanks the labels before any parameters arrive. The setup methods skip the label of a button or
// title whose text is empty, so without this the text from the layout would remain.
void DialogPromptView::WhenCreated() {
    KUIView::WhenCreated();
    if (_cancelButton) SetLabel(_cancelButton->GetText(), "", false);
    if (_confirmButton) SetLabel(_confirmButton->GetText(), "", false);
    SetLabel(_message, "", false);
    SetLabel(_title, "", false);
}

void DialogPromptView::OnViewLoaded(const Flow::FlowParameters& parameters) {
    KUIView::OnViewLoaded(parameters);
    const auto localized = parameters.find(Keys::IsLocalized);
    // The pointer form of `any_cast` tests the type first, since the value form throws on a
    // mismatch. A missing flag or one of another type therefore counts as not localized.
    _isLocalized = localized != parameters.end() && std::any_cast<bool>(&localized->second) &&
                   std::any_cast<bool>(localized->second);

    // Tells two cases apart: a missing key gives no value, while a key holding another type gives
    // an empty callback. For the single callbacks below, a missing key keeps the current one and a
    // wrong type replaces it with an empty one.
    const auto callback = [&](const char* key) -> std::optional<Callback<>> {
        const auto found = parameters.find(key);
        if (found == parameters.end()) return std::nullopt;
        const auto* action = std::any_cast<Callback<>>(&found->second);
        return action ? *action : Callback<>();
    };
    // `_cancelled` and `_closed` are events that collect handlers, so empty callbacks are kept out
    // of them. The other three are single callbacks and are simply replaced.
    if (const auto cancelled = callback(Keys::Actions::Cancelled); cancelled && *cancelled) _cancelled.Add(*cancelled);
    if (const auto closed = callback(Keys::Actions::Closed); closed && *closed) _closed.Add(*closed);
    if (const auto confirmed = callback(Keys::Actions::Confirmed)) _confirmed = *confirmed;
    if (const auto opened = callback(Keys::Actions::Opened)) _opened = *opened;
    if (const auto released = callback(Keys::Actions::CloseButtonReleased)) _closeButtonReleased = *released;

    SetupButtons(_isLocalized);
    SetupContent(_isLocalized);

    if (GetParameterValue<bool>(Keys::IsInternetEnabled) && !KeltoInternetReachability::IsInstanceNull()) {
        KeltoInternetReachability::Instance()->ReachabilityChanged.AddOnce(
            this, &DialogPromptView::OnNetworkReachabilityChanged);
        // Remembered so that `OnViewClosed` removes the handler only if it was added here.
        _isWatchingReachability = true;
    }
}

void DialogPromptView::SetupButtons(bool isLocalized) {
    if (_backgroundButton) _backgroundButton->SetEnabled(GetParameterValue<bool>(Keys::IsBackgroundButtonEnabled));
    const bool isCancelEnabled = GetParameterValue<bool>(Keys::IsCancelButtonEnabled);
    const bool isConfirmEnabled = GetParameterValue<bool>(Keys::IsConfirmButtonEnabled);
    const auto extra = GetParameterValue<OrderedMap<std::string, Callback<>>>(Keys::DynamicButtons);
    // With nothing to press, the whole container is hidden and the cancel and confirm buttons in
    // it are left as they are.
    if (!isCancelEnabled && !isConfirmEnabled && extra.empty()) {
        SetActive(_buttonsContainer, false);
    } else {
        SetActive(_buttonsContainer, true);
        const int size = GetTextSize();
        const bool isPhone = IsPhone();
        // The extra buttons are copies of the confirm button, so they are made before `setup`
        // hides it or gives it its own label, size limit and handler.
        for (const auto& [label, action] : extra)
            CreateButton(label, action, isLocalized);
        const auto setup = [&](const Ref<KUIButton>& button, bool isEnabled, const char* textKey,
                               void (DialogPromptView::*handler)(IKUIButton&)) {
            if (!button) return;
            if (!isEnabled) {
                button->GetObject().SetActive(false);
                return;
            }
            button->GetObject().SetActive(true);
            // An enabled button without a text is still shown and still reacts; only its label
            // stays as `WhenCreated` left it.
            if (const std::string text = ReadText(textKey); !text.empty()) {
                SetLabel(button->GetText(), text, isLocalized);
                if (isPhone) SetMaxSize(button->GetText(), size);
            }
            button->Released.AddOnce(this, handler);
        };
        setup(_cancelButton, isCancelEnabled, Keys::Text::NoButton, &DialogPromptView::OnCancel);
        setup(_confirmButton, isConfirmEnabled, Keys::Text::YesButton, &DialogPromptView::OnConfirm);
    }
    if (_closeButton) {
        _closeButton->GetObject().SetActive(GetParameterValue<bool>(Keys::IsCloseButtonActive));
        _closeButton->Released.AddOnce(this, &DialogPromptView::OnCloseButtonReleased);
    }
}

// Adds one button beside the confirm button, which serves as the template. An entry without a
// label or an action, or a layout without a confirm button, adds nothing. The label also names the
// object: "Retry" makes "RetryButton".
void DialogPromptView::CreateButton(const std::string& label, const Callback<>& action, bool isLocalized) {
    if (label.empty() || !action || !_confirmButton) return;
    const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&_confirmButton->GetObject()),
                                              {.Parent = _confirmButton->GetObject().GetParent()});
    copy->SetName(label + "Button");
    const Ref<KUIButton> button = copy->GetComponent<KUIButton>();
    if (!button) return;
    // Drops whatever handlers the copy may have brought along, so that pressing it runs only its
    // own action.
    button->Released.Clear();
    _extraButtons.emplace_back(button, action);
    // One handler body serves all the extra buttons: it finds the pressed button by its address in
    // `_extraButtons` and runs the callback stored with it.
    button->Released.Add(this, [this](IKUIButton& pressed) {
        for (const auto& [made, callback] : _extraButtons)
            if (made.Get() == &pressed) callback();
    });
    SetLabel(button->GetText(), label, isLocalized);
}

// Fills the texts, picture and extra content, and hides the container of each text that is empty.
// The size and font overrides come last because they must win over the phone size set earlier.
void DialogPromptView::SetupContent(bool isLocalized) {
    const int size = GetTextSize();
    const bool isPhone = IsPhone();
    if (const std::string message = ReadText(Keys::Text::Message); message.empty()) {
        SetActive(_messageContainer, false);
        SetLabel(_message, "", false);
    } else {
        SetActive(_messageContainer, true);
        SetLabel(_message, message, isLocalized);
        if (isPhone) SetMaxSize(_message, size);
    }
    if (const std::string scrollable = ReadText(Keys::Text::ScrollableMessage); scrollable.empty()) {
        SetActive(_scrollableMessageContainer, false);
        if (_scrollableMessage) _scrollableMessage->SetContent("");
    } else {
        SetActive(_scrollableMessageContainer, true);
        // This text is translated here before it is handed over as content. A localized prompt
        // without a localization service shows an empty text rather than the raw key.
        const auto service = CoreServices::Get<Localization::ILocalizationService>();
        if (_scrollableMessage)
            _scrollableMessage->SetContent(isLocalized ? (service ? service->GetText(scrollable) : "") : scrollable);
    }
    if (_picture) {
        const std::string picture = ReadText(Keys::Text::Picture);
        const auto texture = picture.empty() ? nullptr : Resources::Load<Texture>(picture);
        _picture->SetTexture(texture);
        // Hides the parent of the picture, not just the picture, when there is no key or no
        // texture was loaded. The picture must therefore sit under a parent object.
        _picture->GetObject().GetParent()->SetActive(static_cast<bool>(texture));
    }
    if (const std::string title = ReadText(Keys::Text::Title); !title.empty()) {
        SetActive(_titleContainer, true);
        SetLabel(_title, title, isLocalized);
        if (isPhone) SetMaxSize(_title, size);
    } else {
        SetActive(_titleContainer, false);
    }
    if (_messageContainer) {
        for (const Ref<RectTransform>& content :
             GetParameterValue<std::vector<Ref<RectTransform>>>(Keys::DynamicContent)) {
            if (!content) continue;
            // The content moves under the message container with its local pose kept, so its
            // position is now relative to that container. Null entries are skipped, and the
            // prompt's style, if it has one, is passed to each stylable part inside.
            content->GetObject().SetParent(Ref<SceneObject>(&_messageContainer->GetObject()), eKeep::LOCAL_POSE);
            if (GetStyle())
                for (const Ref<IKUIStylable>& stylable : content->GetObject().GetComponentsInChildren<IKUIStylable>())
                    stylable->SetStyle(GetStyle());
        }
    }
    if (_overlay) _overlay->SetActive(GetParameterValue<bool>(Keys::IsOverlayEnabled));
    // Unlike the phone size, this limit applies on every device. On a phone with no size override
    // and a limit of 40, the message is first set to 50 and then to 40, while the title stays at
    // 50. Zero or less changes nothing.
    if (const int maxSize = GetParameterValue<int>(Keys::MaxFontSize); maxSize > 0) {
        SetMaxSize(_message, maxSize);
        if (_confirmButton) SetMaxSize(_confirmButton->GetText(), maxSize);
    }
    const std::string fontStyle = GetParameterValue<std::string>(Keys::FontStyle);
    // An empty name means no override, whatever the parser answers for it.
    if (const std::optional<Engine::FontStyle> style = ParseEnum<Engine::FontStyle>(fontStyle);
        style && !fontStyle.empty()) {
        if (_message) _message->SetStyle(*style);
        if (_confirmButton && _confirmButton->GetText()) _confirmButton->GetText()->SetStyle(*style);
    }
}

void DialogPromptView::OnCancel(IKUIButton&) { _cancelled(); }

void DialogPromptView::OnConfirm(IKUIButton&) { _confirmed(); }

// The callback runs before the close is triggered, so its handler acts ahead of the "CLOSE"
// action.
void DialogPromptView::OnCloseButtonReleased(IKUIButton&) {
    _closeButtonReleased();
    TriggerClose();
}

void DialogPromptView::OnViewOpened() {
    KUIView::OnViewOpened();
    _opened();
}

// Closes the prompt when it regains focus and the flow's last active view is no longer the one it
// came from. Without a flow manager, or with `_shouldCloseOnFocusGain` off, it stays open.
void DialogPromptView::OnFocusGain() {
    KUIView::OnFocusGain();
    if (_shouldCloseOnFocusGain && !FlowManager::IsInstanceNull() &&
        FlowManager::Instance()->GetLastActiveViewKey() != GetFromViewKey())
        TriggerClose();
}

void DialogPromptView::OnViewClosed() {
    KUIView::OnViewClosed();
    _closed();
    // The exchange clears the flag as it reads it, so a second close does not remove the handler
    // again. The instance is checked anew because it may be gone by now.
    if (std::exchange(_isWatchingReachability, false) && !KeltoInternetReachability::IsInstanceNull())
        KeltoInternetReachability::Instance()->ReachabilityChanged.Remove(
            this, &DialogPromptView::OnNetworkReachabilityChanged);
}

// Builds the text from the original parameter each time, not from what is on screen, so repeated
// changes do not pile up notices. Offline, "Try again" becomes the notice, an empty line and "Try
// again"; online it is "Try again" alone.
void DialogPromptView::OnNetworkReachabilityChanged(bool isInternetReachable) {
    std::string text = ReadText(Keys::Text::Message);
    if (!text.empty() && _isLocalized) text = KUIText::GetLocalizedText(text, "");
    if (!isInternetReachable) text = KUIText::GetLocalizedText("NO_INTERNET_POPUP_MSG", "") + "\n\n" + text;
    if (_message) {
        // The text is already translated and joined by now, so the key is cleared and the result
        // is set as a plain value.
        _message->SetLocalizationKey("");
        _message->SetValue(text);
    }
    // Confirming is blocked while offline, but only for a confirm button that was given a text.
    if (_confirmButton && !ReadText(Keys::Text::YesButton).empty())
        _confirmButton->SetInteractable(isInternetReachable);
    // Offline, the close button's graphic grows to 1.25 times in width and height. Both scales are
    // absolute, so repeated changes do not add up.
    if (GetParameterValue<bool>(Keys::IsCloseButtonActive) && _closeButton)
        if (const Ref<Graphic> image = _closeButton->GetTargetGraphic())
            image->GetObject().SetLocalScale(isInternetReachable ? Vector3(1) : Vector3(1.25f, 1.25f, 1));
}

}
