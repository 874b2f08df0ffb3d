/*
 * Holds the scene components of a gate's screen: they turn button releases into the events of the
 * gate's interfaces and carry out its display requests. A released key runs through the keypad to
 * ButtonReleased, while the ways out all end in CloseButtonAction; judging the answer is left to
 * whoever listens. Button handlers are attached on enabling and detached on disabling, so the two
 * methods must cover the same buttons. Parts of a screen are optional, which is why references are
 * tested before use. The remaining components serve the exit gate, press highlighting, the
 * development answer display and key or controller navigation.
 */
#include "framework/gates/agegates/AgeGateWidgets.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/ui/BoxLayoutGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/BuildInfo.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUIWidgets.h"

namespace Kelto::AgeGates {

REGISTER_TYPE(AgeGateKeypadButton, UI::KUIButton);
REGISTER_TYPE(AgeGateKeypad, Component);
REGISTER_TYPE(AgeGateLabels, Component);
REGISTER_TYPE(AgeGateViewUi, Component);
REGISTER_TYPE(ExitGateTitleText, Component);
REGISTER_TYPE(ExitGateShirtGraphic, Component);
REGISTER_TYPE(PressedButtonEffect, UI::KUIButtonEffect);
REGISTER_TYPE(ChallengePromptDebugUI, Component);
REGISTER_TYPE(AgeGateNavigationLayout, UI::NavigationLayout);
REGISTER_TYPE(AgeGateEventSystemInitializer, Component);

void AgeGateKeypadButton::Describe(Fields<AgeGateKeypadButton>& fields) {
    fields.Optional("buttonNumber", &AgeGateKeypadButton::_buttonNumber);
}

// The keypad

void AgeGateKeypad::Describe(Fields<AgeGateKeypad>& fields) {
    fields.Optional("buttons", &AgeGateKeypad::_buttons);
    fields.Optional("buttonDigitTexts", &AgeGateKeypad::_buttonDigitTexts);
    fields.Optional("resetInputButton", &AgeGateKeypad::_resetInputButton);
    fields.Optional("okButton", &AgeGateKeypad::_okButton);
    fields.Optional("enableResetInputButton", &AgeGateKeypad::_enableResetInputButton);
    fields.Optional("enableOkButton", &AgeGateKeypad::_enableOkButton);
}

// Any button added here needs its counterpart in WhenDisabled, or its handler stays attached after
// the keypad is switched off.
void AgeGateKeypad::WhenEnabled() {
    for (const Ref<UI::KUIButton>& button : _buttons)
        if (button) button->Released.Add(this, &AgeGateKeypad::OnButtonReleased);
    if (_okButton) _okButton->Released.Add(this, &AgeGateKeypad::OnOkButtonReleased);
    if (_resetInputButton) _resetInputButton->Released.Add(this, &AgeGateKeypad::OnResetInputButtonReleased);
}

void AgeGateKeypad::WhenDisabled() {
    for (const Ref<UI::KUIButton>& button : _buttons)
        if (button) button->Released.Remove(this, &AgeGateKeypad::OnButtonReleased);
    if (_okButton) _okButton->Released.Remove(this, &AgeGateKeypad::OnOkButtonReleased);
    if (_resetInputButton) _resetInputButton->Released.Remove(this, &AgeGateKeypad::OnResetInputButtonReleased);
}

// Shows or hides the whole button; SetInteractable leaves it visible and only changes whether it
// reacts. The flag is kept even when the screen has no such button.
void AgeGateKeypad::SetEnableOkButton(bool isEnabled) {
    _enableOkButton = isEnabled;
    if (_okButton) _okButton->GetObject().SetActive(isEnabled);
}

void AgeGateKeypad::SetEnableResetInputButton(bool isEnabled) {
    _enableResetInputButton = isEnabled;
    if (_resetInputButton) _resetInputButton->GetObject().SetActive(isEnabled);
}

// Covers the digit or shape keys together with OK and reset, so that the entire keypad is locked
// or released in one call.
void AgeGateKeypad::SetInteractable(bool isInteractable) {
    _isInteractable = isInteractable;
    for (const Ref<UI::KUIButton>& button : _buttons)
        if (button) button->SetInteractable(isInteractable);
    if (_okButton) _okButton->SetInteractable(isInteractable);
    if (_resetInputButton) _resetInputButton->SetInteractable(isInteractable);
}

// The button's type decides what is sent. A numbered key with number 7 and label "7" sends ("7",
// "7"); a plain key labelled "Circle" sends ("Circle", ""). The label of a plain key is therefore
// part of the answer, not mere decoration, and changing it changes what the gate receives.
void AgeGateKeypad::OnButtonReleased(UI::IKUIButton& button) {
    auto& pressed = dynamic_cast<UI::KUIButton&>(button);
    const std::string label = pressed.GetText() ? pressed.GetText()->GetValue() : "";
    if (const auto* number = dynamic_cast<AgeGateKeypadButton*>(&pressed))
        ButtonReleased(std::to_string(number->GetButtonNumber()), label);
    else
        // The shape and T-shirt keys carry the name of what they show in their labels.
        ButtonReleased(label, "");
}

void AgeGateKeypad::OnOkButtonReleased(UI::IKUIButton&) { OkButtonReleased(); }

void AgeGateKeypad::OnResetInputButtonReleased(UI::IKUIButton&) { ResetInputButtonReleased(); }

// `buttonId` is a position in `_buttons`, not the number on the key: if the first entry carries
// number 1, PressButton(0) enters "1". Positions outside the list and empty slots are ignored.
void AgeGateKeypad::PressButton(int buttonId) {
    if (buttonId < 0 || buttonId >= static_cast<int>(_buttons.size())) return;
    const Ref<UI::KUIButton> button = _buttons[static_cast<size_t>(buttonId)];
    if (!button) return;
    button->Select();
    PointerEventData tap;
    tap.PointerEnter = Ref<SceneObject>(button->GetObject());
    tap.PointerPress = Ref<SceneObject>(button->GetObject());
    tap.IsEligibleForClick = true;
    // Goes through the pointer steps of a real tap, so the release reaches OnButtonReleased by the
    // usual route. Handlers run by one step may take the screen down, hence the fresh test before
    // each.
    if (button) button->OnPointerEnter(tap);
    if (button) button->OnPointerDown(tap);
    if (button) button->OnPointerUp(tap);
}

// The labels

void AgeGateLabels::Describe(Fields<AgeGateLabels>& fields) {
    fields.Optional("bottomTitle", &AgeGateLabels::_bottomTitleText);
    fields.Optional("challengePrompt", &AgeGateLabels::_challengePromptText);
    fields.Optional("detailedMessage", &AgeGateLabels::_detailedMessage);
    fields.Optional("middleTitle", &AgeGateLabels::_middleTitleText);
    fields.Optional("title", &AgeGateLabels::_titleText);
    fields.Optional("topTitle", &AgeGateLabels::_topTitleText);
    fields.Optional("userInput", &AgeGateLabels::_userInputText);
}

// An empty value is still written after the label is hidden, so that GetValue returns "" and not
// the previous text.
void AgeGateLabels::SetValue(const Ref<UI::KUIText>& text, const std::string& value) {
    if (!text) return;
    text->GetObject().SetActive(!value.empty());
    text->SetValue(value);
}

// A label the screen doesn't have reads the same as an empty one.
std::string AgeGateLabels::GetValue(const Ref<UI::KUIText>& text) { return text ? text->GetValue() : ""; }

// The screen

void AgeGateViewUi::Describe(Fields<AgeGateViewUi>& fields) {
    fields.Optional("closeButton", &AgeGateViewUi::_closeButton);
    fields.Optional("closeButtonGraphic", &AgeGateViewUi::_closeButtonGraphic);
    fields.Optional("fullScreenCloseButton", &AgeGateViewUi::_fullScreenCloseButton);
    fields.Optional("leavingAppDisclaimerText", &AgeGateViewUi::_leavingAppDisclaimerText);
    fields.Optional("showLeavingAppDisclaimer", &AgeGateViewUi::_showLeavingAppDisclaimer);
    fields.Optional("showCloseButton", &AgeGateViewUi::_showCloseButton);
    fields.Optional("showChallengeMessage", &AgeGateViewUi::_showChallengeMessage);
    fields.Optional("showTitle", &AgeGateViewUi::_showTitle);
    fields.Optional("fullScreenCloseButtonEnabled", &AgeGateViewUi::_fullScreenCloseButtonEnabled);
    fields.Optional("challengeMessage", &AgeGateViewUi::_challengeMessage);
    fields.Optional("titleText", &AgeGateViewUi::_titleText);
    fields.Optional("topSectionBackground", &AgeGateViewUi::_topSectionBackground);
    fields.Optional("challengePromptText", &AgeGateViewUi::_challengePromptText);
    fields.Optional("debugPromptText", &AgeGateViewUi::_debugPromptText);
    fields.Optional("userInputField", &AgeGateViewUi::_userInputField);
    fields.Optional("keypadNumbers", &AgeGateViewUi::_keypadNumbers);
    fields.Optional("inputLayout", &AgeGateViewUi::_inputLayout);
    fields.Optional("background", &AgeGateViewUi::_background);
    fields.Optional("backgroundGrayscaleImage", &AgeGateViewUi::_backgroundGrayscaleImage);
    fields.Optional("verticalLayout", &AgeGateViewUi::_verticalLayout);
    fields.Optional("rightTextVerticalLayout", &AgeGateViewUi::_rightTextVerticalLayout);
    fields.Optional("keypad", &AgeGateViewUi::_keypad);
    fields.Optional("labels", &AgeGateViewUi::_labels);
    fields.Optional("detailedMessage", &AgeGateViewUi::_detailedMessage);
    fields.Optional("titleLayoutElement", &AgeGateViewUi::_titleLayoutElement);
    fields.Optional("ageGateFailShakeTarget", &AgeGateViewUi::_ageGateFailShakeTarget);
    fields.Optional("keypadShapes", &AgeGateViewUi::_keypadShapes);
    fields.Optional("keypadBackground", &AgeGateViewUi::_keypadBackground);
    fields.Optional("appImage", &AgeGateViewUi::_appImage);
    fields.Optional("titleBackground", &AgeGateViewUi::_titleBackground);
    fields.Optional("keypadTShirt", &AgeGateViewUi::_keypadTShirt);
    fields.Optional("exitGateContent", &AgeGateViewUi::_exitGateContent);
    fields.Optional("exitGateTitleText", &AgeGateViewUi::_exitGateTitleText);
    fields.Optional("exitGateBackButton", &AgeGateViewUi::_exitGateBackButton);
    fields.Optional("exitGateAppImage", &AgeGateViewUi::_exitGateAppImage);
    fields.Optional("exitGateESRBLogo", &AgeGateViewUi::_exitGateESRBLogo);
    fields.Optional("exitGateFailSFX", &AgeGateViewUi::_exitGateFailSFX);
    fields.Optional("dropdown", &AgeGateViewUi::_dropdown);
    fields.Optional("dropDownConfirmButton", &AgeGateViewUi::_dropDownConfirmButton);
}

// The close button, the exit gate's back button and the full-screen button share one handler, so
// listeners can't tell which of them was used.
void AgeGateViewUi::WhenEnabled() {
    for (const Ref<UI::KUIButton>& button : {_closeButton, _exitGateBackButton, _fullScreenCloseButton})
        if (button) button->Released.Add(this, &AgeGateViewUi::OnCloseButtonReleased);
}

void AgeGateViewUi::WhenDisabled() {
    for (const Ref<UI::KUIButton>& button : {_closeButton, _exitGateBackButton, _fullScreenCloseButton})
        if (button) button->Released.Remove(this, &AgeGateViewUi::OnCloseButtonReleased);
    // Ends a running shake together with the screen, so that it doesn't go on moving the target
    // while the view is disabled.
    if (_punchTween.IsRunning()) _punchTween.Finish();
}

void AgeGateViewUi::OnCloseButtonReleased(UI::IKUIButton&) { CloseButtonAction(); }

void AgeGateViewUi::SetShowChallengeMessage(bool isShown) {
    _showChallengeMessage = isShown;
    if (_challengeMessage) _challengeMessage->SetActive(isShown);
}

void AgeGateViewUi::SetShowCloseButton(bool isShown) {
    _showCloseButton = isShown;
    if (_closeButton) _closeButton->GetObject().SetActive(isShown);
}

void AgeGateViewUi::SetShowTitle(bool isShown) {
    _showTitle = isShown;
    if (_titleText) _titleText->SetActive(isShown);
}

// The flag is stored in any case, but the block can be found only through its text: without the
// text or its parent nothing on screen changes.
void AgeGateViewUi::SetShowLeavingAppDisclaimer(bool isShown) {
    _showLeavingAppDisclaimer = isShown;
    // The whole note block goes, not only its text.
    if (_leavingAppDisclaimerText)
        if (const Ref<SceneObject> block = _leavingAppDisclaimerText->GetObject().GetParent())
            block->SetActive(isShown);
}

void AgeGateViewUi::SetShowExitGateESRBLogo(bool isShown) {
    if (_exitGateESRBLogo) _exitGateESRBLogo->SetActive(isShown);
}

// Switches the button component and not its object, unlike SetShowCloseButton, so the object stays
// active in the scene either way.
void AgeGateViewUi::SetFullScreenButtonState(bool isEnabled) {
    _fullScreenCloseButtonEnabled = isEnabled;
    if (_fullScreenCloseButton) _fullScreenCloseButton->SetEnabled(isEnabled);
}

// The message and the title element take turns: showing one hides the other. If either is absent
// nothing is changed, since hiding the title without a message to replace it would leave neither.
void AgeGateViewUi::SetDetailedMessageActive(bool isActive) {
    if (!_detailedMessage || !_titleLayoutElement) return;
    _detailedMessage->SetActive(isActive);
    _titleLayoutElement->SetActive(!isActive);
}

// Switches the parts used for answering as one block and leaves titles and close buttons alone.
// Passing true shows all of them that exist, numbers and shapes alike, without regard to what was
// visible before; a caller that wants a single kind of input has to hide the others afterwards.
void AgeGateViewUi::SetInteractiveUIElementsActive(bool isActive) {
    for (const Ref<SceneObject>& part : {_challengePromptText, _userInputField, _keypadNumbers, _keypadShapes})
        if (part) part->SetActive(isActive);
    if (_keypad) _keypad->GetObject().SetActive(isActive);
    if (_dropdown) _dropdown->GetObject().SetActive(isActive);
    if (_dropDownConfirmButton) _dropDownConfirmButton->GetObject().SetActive(isActive);
}

void AgeGateViewUi::DoFailFeedback() {
    if (_ageGateFailShakeTarget) {
        // A second wrong answer can arrive while the target is still shaking. The old shake is
        // finished first, so that two never move the same target at once.
        if (_punchTween.IsRunning()) _punchTween.Finish();
        // The offset lies on the x axis alone, so the shake is purely sideways.
        _punchTween = Tween::PunchPosition(_ageGateFailShakeTarget, {30, 0, 0}, 0.7f, 10, 0.3f);
    }
    // The sound doesn't depend on the shake target, and is skipped when no audio manager exists.
    if (_exitGateFailSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(_exitGateFailSFX);
}

// The exit gate's parts

void ExitGateTitleText::Describe(Fields<ExitGateTitleText>& fields) {
    fields.Optional("appName", &ExitGateTitleText::_appName);
    fields.Optional("endPart", &ExitGateTitleText::_endPart);
    fields.Optional("firstPartText", &ExitGateTitleText::_firstPartText);
    fields.Optional("middlePart", &ExitGateTitleText::_middlePart);
}

// Only the first part may contain the placeholder: "Get [APP_NAME]" with "Puzzle" becomes "Get
// Puzzle". The middle and end parts are written as given, and the name also goes to its own label.
void ExitGateTitleText::SetText(const std::string& firstPart, const std::string& appName, const std::string& middlePart,
                                const std::string& endPart) {
    if (_appName) _appName->SetValue(appName);
    if (_endPart) _endPart->SetValue(endPart);
    if (_firstPartText) _firstPartText->SetValue(Strings::Replace(firstPart, "[APP_NAME]", appName));
    if (_middlePart) _middlePart->SetValue(middlePart);
}

void ExitGateShirtGraphic::Describe(Fields<ExitGateShirtGraphic>& fields) {
    fields.Optional("targetImage", &ExitGateShirtGraphic::_targetImage);
}

void ExitGateShirtGraphic::SetSprite(std::shared_ptr<Texture> texture) {
    if (!_targetImage) return;
    _targetImage->SetTexture(std::move(texture));
    // Restores full opacity, so that a graphic faded earlier through SetAlpha doesn't hide the new
    // picture.
    SetAlpha(1);
}

void ExitGateShirtGraphic::SetAlpha(float alpha) {
    if (_targetImage) _targetImage->SetAlpha(alpha);
}

void PressedButtonEffect::Describe(Fields<PressedButtonEffect>& fields) {
    fields.Optional("image", &PressedButtonEffect::Image);
    fields.Optional("highlightedColor", &PressedButtonEffect::HighlightedColor);
}

// Highlights the image only if it is opaque black at the moment of the press. Other images keep
// their colour, and so does one already showing a highlight of another colour.
void PressedButtonEffect::OnButtonPressed(UI::IKUIButton&) {
    if (!Image) return;
    const Color color = Image->GetColor();
    const Vector4 difference = Vector4(color.r, color.g, color.b, color.a) - Vector4(0, 0, 0, 1);
    // Compares by squared distance, alpha included, to allow for rounding: 1e-10 corresponds to a
    // distance of 0.00001. Dark grey (0.1, 0.1, 0.1, 1) gives 0.03 and half-transparent black
    // gives 0.25, so both are left alone.
    if (glm::dot(difference, difference) >= 1e-10f) return;
    _previousColor = Color::Black();
    Image->SetColor(HighlightedColor);
}

void PressedButtonEffect::OnButtonReleased(UI::IKUIButton&) { Restore(); }

// A press can also end by losing the selection, so this restores the colour as a release does.
// When both happen, the second merely writes black again.
void PressedButtonEffect::OnButtonDeselected(UI::IKUIButton&) { Restore(); }

void PressedButtonEffect::Restore() {
    if (Image && _previousColor == Color::Black()) Image->SetColor(_previousColor);
}

void ChallengePromptDebugUI::Describe(Fields<ChallengePromptDebugUI>& fields) {
    fields.Optional("text", &ChallengePromptDebugUI::_text);
}

// Outside development builds the object is switched off here, and SetDebugDisplay relies on that
// to write no answer.
void ChallengePromptDebugUI::WhenCreated() { GetObject().SetActive(BuildInfo::IsDevelopmentBuild()); }

// Does nothing while the object is inactive. An empty answer leaves the text as it was.
void ChallengePromptDebugUI::SetDebugDisplay(const AgeGateChallenge& challenge) {
    if (!GetObject().IsActiveInHierarchy()) return;
    if (const std::string answer = ParseAnswerFromChallenge(challenge); !answer.empty() && _text)
        _text->SetValue(answer);
}

// Besides returning the answer, this hides the display when the challenge has none to show. Later
// calls of SetDebugDisplay then stop at their activity test until something shows the object
// again.
std::string ChallengePromptDebugUI::ParseAnswerFromChallenge(const AgeGateChallenge& challenge) {
    if (challenge.IsAnswerable()) return challenge.GetAnswer();
    GetObject().SetActive(false);
    return "";
}

// Key and controller navigation

void AgeGateNavigationLayout::Describe(Fields<AgeGateNavigationLayout>& fields) {
    fields.Optional("navigationGroups", &AgeGateNavigationLayout::_navigationGroups);
    fields.Optional("closeButton", &AgeGateNavigationLayout::_closeButton);
}

// Links the keys within each visible group first, then ties in the close button. The order
// matters: only after the group has set its own links does an empty upward link mark a key with
// nothing above it. Hidden groups are skipped, so that the selection can't move to keys that
// aren't on screen.
void AgeGateNavigationLayout::UpdateNavigationLinks() {
    for (const Ref<UI::NavigationGroup>& group : _navigationGroups) {
        if (!group || !group->GetObject().IsActiveInHierarchy()) continue;
        group->UpdateNavigationLinks();
        if (!_closeButton) continue;
        SetCloseButtonNavigation(*group);
        for (const Ref<Selectable>& selectable : group->Selectables) {
            // Keys that already lead up to another key keep that link; the close button only fills
            // the gaps.
            if (!selectable || selectable->GetNavigation().SelectOnUp) continue;
            // The links are changed in a copy and set back whole, which leaves the key's other
            // directions as the group made them.
            Navigation links = UI::CloneNavigation(selectable->GetNavigation());
            links.SelectOnUp = _closeButton;
            selectable->SetNavigation(links);
        }
    }
}

// Gives the way back down from the close button, to the nearest key of this group. With several
// visible groups the last one handled wins, as each call replaces the downward link.
void AgeGateNavigationLayout::SetCloseButtonNavigation(const UI::NavigationGroup& group) {
    if (!_closeButton) return;
    Navigation close = UI::CloneNavigation(_closeButton->GetNavigation());
    // Explicit mode makes the link chosen below count, instead of a neighbour worked out
    // automatically.
    close.Mode = eNavigationMode::EXPLICIT;
    close.SelectOnDown = UI::SelectableExtensions::FindNearestSelectable(_closeButton, group.Selectables);
    _closeButton->SetNavigation(close);
}

void AgeGateEventSystemInitializer::Describe(Fields<AgeGateEventSystemInitializer>& fields) {
    fields.Optional("defaultFirstSelected", &AgeGateEventSystemInitializer::_defaultFirstSelected);
    fields.Optional("eventSystem", &AgeGateEventSystemInitializer::_eventSystem);
    fields.Optional("shapeGateFirstSelected", &AgeGateEventSystemInitializer::_shapeGateFirstSelected);
}

// Shape gates start from an element of their own; all other types, the T-shirt one included, use
// the default.
void AgeGateEventSystemInitializer::Initialize(AgeGateChallengeType type) {
    if (!_eventSystem) return;
    const Ref<SceneObject> first =
        type == AgeGateChallengeType::Shape ? _shapeGateFirstSelected : _defaultFirstSelected;
    _eventSystem->SetFirstSelected(first);
    // Without a starting element the current selection is left alone, though the first-selected
    // setting above has already been replaced by none.
    if (first) _eventSystem->SetSelected(first);
}

}
