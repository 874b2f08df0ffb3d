/*
 * Fits the older screens' buttons and 3D texts to the interfaces of the age gate. On creation a
 * screen adds the adapters and a gate to its own object and only then lets the base view start.
 * Presses travel from the buttons through observer notifications to ButtonReleased or
 * CloseButtonAction. The outcome returns through the gate's ResultReceived event, which is passed
 * on to the OnCancelled, OnFailed and OnSuccess hooks.
 */
#include "framework/ads/legacy/LegacyAgeGates.h"

#include "engine/text/TextMesh.h"
#include "framework/gates/agegates/AgeGateChallenges.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::AgeGates::Legacy {

using UI::Components::UIButton;

REGISTER_TYPE(LegacyAgeGateKeypad, SubjectObserver);
REGISTER_TYPE(LegacyAgeGateLabels, Component);
REGISTER_TYPE(LegacyAgeGateViewUi, Observer);
REGISTER_TYPE(LegacyAgeGateView, AgeGates::AgeGateView);
REGISTER_TYPE(NumberAgeGateView, LegacyAgeGateView);
REGISTER_TYPE(BirthYearAgeGateView, NumberAgeGateView);
REGISTER_TYPE(MultiplicationAgeGateView, NumberAgeGateView);
REGISTER_TYPE(SequenceAgeGateView, NumberAgeGateView);
REGISTER_TYPE(YearsAgeOldGateView, NumberAgeGateView);

// The number pad

void LegacyAgeGateKeypad::Describe(Fields<LegacyAgeGateKeypad>& fields) {
    fields.Optional("buttons", &LegacyAgeGateKeypad::_uiButtons);
}

// The old buttons are released before the list is replaced; afterwards they could no longer be
// reached and would go on notifying this keypad. The new ones are registered at once, so buttons
// handed over after AddComponent need no further enabling.
void LegacyAgeGateKeypad::SetButtons(std::vector<Ref<UIButton>> buttons) {
    UnregisterButtons();
    _uiButtons = std::move(buttons);
    RegisterButtons();
}

void LegacyAgeGateKeypad::RegisterButtons() {
    for (const Ref<UIButton>& button : _uiButtons)
        if (button) button->RegisterObserver(this);
}

void LegacyAgeGateKeypad::UnregisterButtons() {
    for (const Ref<UIButton>& button : _uiButtons)
        if (button) button->UnregisterObserver(this);
}

void LegacyAgeGateKeypad::WhenEnabled() { RegisterButtons(); }

void LegacyAgeGateKeypad::WhenDisabled() { UnregisterButtons(); }

void LegacyAgeGateKeypad::SetInteractable(bool isInteractable) {
    _isInteractable = isInteractable;
    for (const Ref<UIButton>& button : _uiButtons)
        if (button) button->SetEnabled(isInteractable);
}

// IsFired filters out notifications that are not a completed press. The first match is reported by
// its UIButtonID and not by its place in the list: a button with id 7 in slot 0 sends "7".
void LegacyAgeGateKeypad::OnNotify(Ref<ISubject> subject, const std::any& args) {
    for (const Ref<UIButton>& button : _uiButtons)
        if (button && button->IsFired(subject, args)) {
            ButtonReleased(std::to_string(button->UIButtonID), "");
            return;
        }
}

// Here buttonId is a position in the list, unlike the id that OnNotify reports. With ten buttons 0
// to 9 are accepted, and anything else, or an empty slot, is ignored.
void LegacyAgeGateKeypad::PressButton(int buttonId) {
    if (buttonId < 0 || buttonId >= static_cast<int>(_uiButtons.size())) return;
    // Copied out of the list, since a handler run by the press may replace the buttons.
    const Ref<UIButton> button = _uiButtons[static_cast<size_t>(buttonId)];
    if (!button) return;
    button->OnButtonDown();
    // Tested again before each phase, in case the handlers of the phase before have ended the
    // button.
    if (button) button->OnButtonUp();
    if (button) button->OnButtonFire();
}

// The texts

void LegacyAgeGateLabels::Describe(Fields<LegacyAgeGateLabels>& fields) {
    fields.Optional("challengePromptText", &LegacyAgeGateLabels::_challengePromptText);
    fields.Optional("titleText", &LegacyAgeGateLabels::_titleText);
    fields.Optional("userInputText", &LegacyAgeGateLabels::_userInputText);
    fields.Optional("detailedMessage", &LegacyAgeGateLabels::_detailedMessage);
}

std::string LegacyAgeGateLabels::GetValue(const Ref<TextMesh>& text) { return text ? text->GetText() : ""; }

// An empty value also hides the text's object, and the next non-empty one shows it again. Whoever
// sets a text therefore need not manage its visibility.
void LegacyAgeGateLabels::SetValue(const Ref<TextMesh>& text, const std::string& value) {
    if (!text) return;
    text->GetObject().SetActive(!value.empty());
    text->SetText(value);
}

// The close buttons and the note

void LegacyAgeGateViewUi::Describe(Fields<LegacyAgeGateViewUi>& fields) {
    fields.Optional("closeButton", &LegacyAgeGateViewUi::_closeButton);
    fields.Optional("fullScreenCloseButton", &LegacyAgeGateViewUi::_fullScreenCloseButton);
    fields.Optional("leavingAppDisclaimerText", &LegacyAgeGateViewUi::_leavingAppDisclaimerText);
    fields.Optional("titleText", &LegacyAgeGateViewUi::_titleText);
    fields.Optional("challengeMessage", &LegacyAgeGateViewUi::_challengeMessage);
}

void LegacyAgeGateViewUi::SetParts(Ref<UIButton> closeButton, Ref<UIButton> fullScreenCloseButton,
                                   Ref<SceneObject> leavingNote) {
    // Must come before the assignments, while the old buttons are still known.
    Observe(false);
    _closeButton = std::move(closeButton);
    _fullScreenCloseButton = std::move(fullScreenCloseButton);
    _leavingAppDisclaimerText = std::move(leavingNote);
    // On an inactive object the registration is left to WhenEnabled. Title and challenge message
    // are not replaced here.
    if (IsEnabled() && GetObject().IsActiveInHierarchy()) Observe(true);
}

void LegacyAgeGateViewUi::Observe(bool isObserving) {
    for (const Ref<UIButton>& button : {_closeButton, _fullScreenCloseButton}) {
        if (!button) continue;
        if (isObserving)
            button->RegisterObserver(this);
        else
            button->UnregisterObserver(this);
    }
}

void LegacyAgeGateViewUi::WhenEnabled() { Observe(true); }

void LegacyAgeGateViewUi::WhenDisabled() { Observe(false); }

// Both buttons lead to the same action, and one notification runs it at most once, even if both
// slots hold the same button.
void LegacyAgeGateViewUi::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const bool isClose = _closeButton && _closeButton->IsFired(subject, args);
    const bool isFullScreen = _fullScreenCloseButton && _fullScreenCloseButton->IsFired(subject, args);
    if (isClose || isFullScreen) OnCloseButtonReleased();
}

// As in the setters below, the flag is stored even when the scene part is absent, so the getter
// reports the last request and not what is on screen.
void LegacyAgeGateViewUi::SetShowChallengeMessage(bool isShown) {
    _showChallengeMessage = isShown;
    if (_challengeMessage) _challengeMessage->SetActive(isShown);
}

void LegacyAgeGateViewUi::SetShowCloseButton(bool isShown) {
    _showCloseButton = isShown;
    if (_closeButton) _closeButton->GetObject().SetActive(isShown);
}

void LegacyAgeGateViewUi::SetShowTitle(bool isShown) {
    _showTitle = isShown;
    if (_titleText) _titleText->SetActive(isShown);
}

void LegacyAgeGateViewUi::SetShowLeavingAppDisclaimer(bool isShown) {
    _showLeavingAppDisclaimer = isShown;
    if (_leavingAppDisclaimerText) _leavingAppDisclaimerText->SetActive(isShown);
}

void LegacyAgeGateViewUi::SetFullScreenCloseButtonEnabled(bool isEnabled) {
    _fullScreenCloseButtonEnabled = isEnabled;
    // Calls the Component version by name, so only the button component is switched and its object
    // stays active. SetShowCloseButton, in contrast, switches the whole object.
    if (_fullScreenCloseButton) _fullScreenCloseButton->Component::SetEnabled(isEnabled);
}

// The screens

void LegacyAgeGateView::Describe(Fields<LegacyAgeGateView>& fields) {
    fields.Optional("closeButton", &LegacyAgeGateView::CloseButton);
    fields.Optional("fullScreenCloseButton", &LegacyAgeGateView::FullScreenCloseButton);
    fields.Optional("leavingNote", &LegacyAgeGateView::LeavingNote);
    fields.Optional("numberOfFailsAllowed", &LegacyAgeGateView::NumberOfFailsAllowed);
}

// The order matters: the gate gets its question type, retry limit and handler before SetAgeGate
// passes it on, and the base WhenCreated runs last, when gate and view adapter are both in place.
void LegacyAgeGateView::WhenCreated() {
    const Ref<AgeGate> gate = GetObject().AddComponent<AgeGate>();
    gate->ChallengeType = GetChallengeType();
    gate->SetMaxRetryCount(NumberOfFailsAllowed);
    // The gate makes its challenge only when it is shown; the adjustments wait for that moment.
    gate->ChallengeCreated.Add(this, &LegacyAgeGateView::OnChallengeCreated);
    SetAgeGate(gate);
    _viewUi = GetObject().AddComponent<LegacyAgeGateViewUi>();
    _viewUi->SetParts(CloseButton, FullScreenCloseButton, LeavingNote);
    AgeGates::AgeGateView::WhenCreated();
}

// The retry limit is set before the hook runs, so a subclass can still override it in
// ConfigureChallenge.
void LegacyAgeGateView::OnChallengeCreated(AgeGateChallenge& challenge) {
    challenge.MaxRetryCount = NumberOfFailsAllowed;
    ConfigureChallenge(challenge);
}

// Subscribed only while enabled and paired with WhenDisabled, so a disabled screen does not react
// to results.
void LegacyAgeGateView::WhenEnabled() {
    Component::WhenEnabled();
    if (GetAgeGate()) GetAgeGate()->ResultReceived.Add(this, &LegacyAgeGateView::OnResultReceived);
}

void LegacyAgeGateView::WhenDisabled() {
    if (GetAgeGate()) GetAgeGate()->ResultReceived.Remove(this, &LegacyAgeGateView::OnResultReceived);
    Component::WhenDisabled();
}

// Only these three results have a hook; any other value is ignored.
void LegacyAgeGateView::OnResultReceived(AgeGateChallengeResult result) {
    switch (result) {
    case AgeGateChallengeResult::Cancelled: OnCancelled(); break;
    case AgeGateChallengeResult::Failed: OnFailed(); break;
    case AgeGateChallengeResult::Success: OnSuccess(); break;
    }
}

void NumberAgeGateView::Describe(Fields<NumberAgeGateView>& fields) {
    fields.Optional("codeText", &NumberAgeGateView::CodeText);
    fields.Optional("inputText", &NumberAgeGateView::InputText);
    fields.Optional("numberPadButtons", &NumberAgeGateView::NumberPadButtons);
    fields.Optional("addSpaceAfterInput", &NumberAgeGateView::AddSpaceAfterInput);
}

// The keypad and labels are added before the base call, because that call creates the gate and
// starts the view that work with them. Only the prompt and input texts are handed over; the title
// and detailed message are not set here.
void NumberAgeGateView::WhenCreated() {
    GetObject().AddComponent<LegacyAgeGateKeypad>()->SetButtons(NumberPadButtons);
    const Ref<LegacyAgeGateLabels> labels = GetObject().AddComponent<LegacyAgeGateLabels>();
    labels->SetChallengePromptText(CodeText);
    labels->SetUserInputText(InputText);
    LegacyAgeGateView::WhenCreated();
}

void BirthYearAgeGateView::Describe(Fields<BirthYearAgeGateView>&) {}

void MultiplicationAgeGateView::Describe(Fields<MultiplicationAgeGateView>&) {}

void SequenceAgeGateView::Describe(Fields<SequenceAgeGateView>& fields) {
    fields.Optional("inputLength", &SequenceAgeGateView::InputLength);
}

void SequenceAgeGateView::ConfigureChallenge(AgeGateChallenge& challenge) {
    // A challenge of another type is left as it is. With the default InputLength the sequence has
    // length 4.
    if (auto* sequence = dynamic_cast<Challenges::SequenceChallenge*>(&challenge)) sequence->Length = InputLength;
}

void YearsAgeOldGateView::Describe(Fields<YearsAgeOldGateView>& fields) {
    fields.Optional("minimumAge", &YearsAgeOldGateView::_minimumAge);
}

void YearsAgeOldGateView::ConfigureChallenge(AgeGateChallenge& challenge) {
    // The age question of this screen is the mixed-audience one; an older birth-year question takes the same bound.
    if (auto* age = dynamic_cast<Challenges::MixedAudienceChallenge*>(&challenge)) age->MinAge = _minimumAge;
    // The two casts are independent; a challenge of neither type keeps its own bound.
    if (auto* birthYear = dynamic_cast<Challenges::BirthYearChallenge*>(&challenge)) birthYear->MinAge = _minimumAge;
}

}
