/*
 * Puts a challenge to the user and reports whether it was passed. The view reads the flow
 * parameters, picks a challenge type and has the gate build the challenge. Key presses or a
 * dropdown selection reach the gate, which passes them to the challenge and gets back success,
 * retry or fail. A message then stands for a delay, after which the gate presents the challenge
 * again or signals its result. The view turns that result into a flow action and, on closing,
 * hands it to the caller. Multi-touch and the random source are changed meanwhile and put back at
 * the end.
 */
#include "framework/gates/agegates/AgeGate.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/gates/agegates/AgeGateChallenges.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/gates/agegates/AgeGateWidgets.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/layouts/CanvasElementEvents.h"
#include "framework/ui/layouts/Navigation.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUIWidgets.h"

namespace Kelto::AgeGates {

REGISTER_TYPE(AgeGate, Component);
REGISTER_TYPE(AgeGateView, UI::KUIView);

using ParameterKeys = AgeGateFlow::FlowParameterKeys;

// Keys are upper-cased before the lookup, so "agegate_try" and "AGEGATE_TRY" find the same text.
// Without a localization service the default comes back as it is.
std::string AgeGateUtilities::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    return localization ? localization->GetText(Strings::ToUpper(key), defaultValue) : defaultValue;
}

// ReadChangeToLayer merely stores the layer name, so it has to run before this for the layer to
// take effect. The whole tree from the root down is moved, not just the UI's own object.
void AgeGateChallenge::SetUI(Ref<AgeGateViewUi> ui) {
    _ui = std::move(ui);
    if (_ui && !_changeToLayer.empty()) ChangeLayers(*_ui->GetObject().GetRoot(), _changeToLayer);
}

void AgeGateChallenge::ReadChangeToLayer(const Flow::FlowParameters& parameters) {
    // The value has to be a std::string; any other type, a plain character pointer included, is
    // ignored and the earlier name stays.
    if (const auto found = parameters.find(ChangeToLayer); found != parameters.end())
        if (const auto* layer = std::any_cast<std::string>(&found->second)) _changeToLayer = *layer;
}

void AgeGateChallenge::ChangeLayers(SceneObject& root, const std::string& layerName) {
    const int layer = Layers::Find(layerName);
    // An unknown name gives a negative index. The tree then keeps its layers and the challenge
    // carries on.
    if (layer < 0) {
        Log::Error(
            "\"{}\" can't be found at the correct position in your list of layers. Please add it at position 31.",
            layerName);
        return;
    }
    root.SetLayerOfTree(layer);
}

// Incomplete input is dropped without being counted or answered, which lets the gate call this
// after every key press. With a MaxRetryCount of 3, the first two wrong answers give Retry and the
// third gives Fail; with 1 or 0 the first wrong answer already fails.
void AgeGateChallenge::Attempt(const std::string& input,
                               const std::function<void(AgeGateChallengeResponse)>& onResponse) {
    if (!IsComplete(input)) return;
    ++AttemptsCount;
    AgeGateChallengeResponse response = AgeGateChallengeResponse::Success;
    if (!IsValidResponse(input)) {
        ++FailedAttemptsCount;
        response =
            FailedAttemptsCount < MaxRetryCount ? AgeGateChallengeResponse::Retry : AgeGateChallengeResponse::Fail;
    }
    // Reported before the callback, so the figures sent are those of this attempt whatever the
    // caller does next.
    ReportAttempt(response);
    onResponse(response);
}

AgeGateChallenge::AgeGateChallenge() : _attemptStart(Time::Unscaled()) {}

void AgeGateChallenge::ReportAttempt(AgeGateChallengeResponse response) {
    // A final answer fixes the duration and later reports repeat it; until then it is measured
    // afresh from construction. Fractions are cut off when it is sent, so 7.9 seconds goes out as
    // 7.
    const float seconds = _attemptDuration.value_or(Time::Unscaled() - _attemptStart);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Duration, std::to_string(static_cast<int>(seconds)));
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Attempts, std::to_string(AttemptsCount));
    if (response != AgeGateChallengeResponse::Retry) _attemptDuration = seconds;
    // A Retry counts as "Failed" here, although the user may still pass.
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::AttemptResult,
                                  response == AgeGateChallengeResponse::Success ? "Succeed" : "Failed");
    AgeGateTelemetry::AttemptAgeGate();
}

// The gate

void AgeGate::Describe(Fields<AgeGate>& fields) {
    // Each of these may be absent from the scene data, so the gate checks the UI and both dropdown
    // parts for null before it uses them.
    fields.Optional("messageDisplayDelayDuration", &AgeGate::_messageDisplayDelayDuration);
    fields.Optional("ageGateViewUI", &AgeGate::_ageGateViewUI);
    fields.Optional("dropdown", &AgeGate::_dropdown);
    fields.Optional("dropdownConfirm", &AgeGate::_dropdownConfirm);
}

void AgeGate::WhenCreated() {
    // Inactive children are searched too, so a keypad or labels that are hidden at this moment are
    // still found.
    _keypad = GetObject().GetComponentInChildren<IAgeGateKeypad>(eSearch::INCLUDE_INACTIVE);
    _labels = GetObject().GetComponentInChildren<IAgeGateLabels>(eSearch::INCLUDE_INACTIVE);
    Initialization::AgeGateInitializer::ConfigurationUpdated.Add(this, &AgeGate::OnConfigurationUpdated);
    // Fetched directly as well, because an update raised before the subscription above would not
    // have been heard.
    _configuration = Initialization::AgeGateInitializer::GetConfiguration();
}

void AgeGate::OnConfigurationUpdated(const std::shared_ptr<Configurations::AgeGateConfiguration>& configuration) {
    // A null update keeps the last configuration. A challenge that is already built keeps its age
    // limits and pictures; new ones apply from the next CreateChallenge.
    if (configuration) _configuration = configuration;
}

void AgeGate::WhenEnabled() { RegisterDelegates(); }

void AgeGate::WhenDisabled() { UnregisterDelegates(); }

// UnregisterDelegates has to mirror this exactly. Both test the same pointers, so replacing the
// keypad or a dropdown part between the two calls would leave a handler attached to the old one.
void AgeGate::RegisterDelegates() {
    if (_keypad) {
        _keypad->ButtonReleased.Add(this, &AgeGate::OnButtonReleased);
        _keypad->OkButtonReleased.Add(this, &AgeGate::OnOkButtonPressed);
        _keypad->ResetInputButtonReleased.Add(this, &AgeGate::ClearUserInput);
    }
    if (_dropdown && _dropdownConfirm) _dropdownConfirm->Released.Add(this, &AgeGate::OnDropdownConfirmReleased);
}

void AgeGate::UnregisterDelegates() {
    if (_keypad) {
        _keypad->ButtonReleased.Remove(this, &AgeGate::OnButtonReleased);
        _keypad->OkButtonReleased.Remove(this, &AgeGate::OnOkButtonPressed);
        _keypad->ResetInputButtonReleased.Remove(this, &AgeGate::ClearUserInput);
    }
    if (_dropdown && _dropdownConfirm) _dropdownConfirm->Released.Remove(this, &AgeGate::OnDropdownConfirmReleased);
}

void AgeGate::WhenDestroyed() {
    if (_challenge) _challenge->DisableUI();
    Initialization::AgeGateInitializer::ConfigurationUpdated.Remove(this, &AgeGate::OnConfigurationUpdated);
    // Without this the delayed call could still fire for a gate that is gone.
    if (_pendingCall) DelayCall::CancelWithID(_pendingCall);
    _pendingCall = 0;
    _postWaitActions.clear();
}

int AgeGate::GetMaxRetryCount() const { return _challenge ? _challenge->MaxRetryCount : 0; }

// The count lives in the challenge, so a value set before ActivateChallenge is lost with the
// challenge that gets replaced, or ignored if there is none.
void AgeGate::SetMaxRetryCount(int count) {
    if (_challenge) _challenge->MaxRetryCount = count;
}

// Listeners of ChallengeCreated run before the UI is enabled and the prompts are written, so they
// can still adjust the challenge. If none could be built, the previous one is gone all the same
// and nothing more happens.
void AgeGate::ActivateChallenge() {
    _challenge = CreateChallenge(ChallengeType);
    if (!_challenge) return;
    ChallengeCreated(*_challenge);
    _challenge->EnableUI();
    InitializeChallenge();
}

// Takes ownership of a ready challenge and clears the input. Unlike ActivateChallenge it does not
// enable the challenge's UI, raise ChallengeCreated or write the prompts.
void AgeGate::SetChallenge(std::unique_ptr<AgeGateChallenge> challenge) {
    _challenge = std::move(challenge);
    ClearUserInput();
}

// Builds the challenge from the configuration, or from built-in defaults while there is none, and
// then attaches the UI and the debug display. A null result comes only from the dropdown case.
std::unique_ptr<AgeGateChallenge> AgeGate::CreateChallenge(AgeGateChallengeType type) {
    using namespace Challenges;
    const int minAge = _configuration ? _configuration->MinimumAge : AgeGateChallenge::DefaultMinAge;
    const int maxAge = _configuration ? _configuration->MaximumAge : AgeGateChallenge::DefaultMaxAge;
    const std::vector<std::string> pictures = _configuration
                                                  ? _configuration->GetExitGateImages()
                                                  : Configurations::AgeGateConfiguration::Defaults::ExitGateImages();
    std::unique_ptr<AgeGateChallenge> challenge;
    switch (type) {
    case AgeGateChallengeType::Age: {
        auto age = std::make_unique<MixedAudienceChallenge>();
        age->MaxAge = maxAge;
        age->MinAge = minAge;
        challenge = std::move(age);
        break;
    }
    case AgeGateChallengeType::BirthYear: {
        auto birthYear = std::make_unique<BirthYearChallenge>();
        const int adulthood = UserInfo::Current().GetAdulthoodAge();
        // A value below 1 is replaced: 0 becomes 18, while 21 stays 21.
        birthYear->AdultAge = adulthood >= 1 ? adulthood : 18;
        birthYear->MinAge = minAge;
        birthYear->MaxAge = maxAge;
        birthYear->MixedAudienceChallenge = SaveBirthYear;
        challenge = std::move(birthYear);
        break;
    }
    case AgeGateChallengeType::Multiplication: challenge = std::make_unique<MultiplicationChallenge>(); break;
    case AgeGateChallengeType::Shape: challenge = std::make_unique<ShapeChallenge>(ChallengeParameters); break;
    case AgeGateChallengeType::ShapeImage:
        challenge = std::make_unique<ShapeImageChallenge>(ChallengeParameters);
        break;
    case AgeGateChallengeType::AccessCode: challenge = std::make_unique<AccessCodeChallenge>(); break;
    case AgeGateChallengeType::ExitGate: challenge = std::make_unique<ExitGateChallenge>(pictures); break;
    case AgeGateChallengeType::ExitShapeImage:
        challenge = std::make_unique<ExitGateImageChallenge>(pictures, ChallengeParameters);
        // The logo is shown unless a configuration says otherwise.
        if (_ageGateViewUI)
            ExitGateImageChallenge::SetShowESRBLogoInExitGate(
                *_ageGateViewUI, _configuration ? _configuration->GetShowESRBLogoInExitGate() : true);
        break;
    case AgeGateChallengeType::YearDropdownGate:
        try {
            // The gate's own dropdown takes precedence over the one in the UI; with neither, the
            // constructor gets null.
            challenge = std::make_unique<DropdownChallenge>(
                ChallengeParameters,
                _dropdown ? _dropdown : (_ageGateViewUI ? _ageGateViewUI->GetDropdown() : nullptr));
        } catch (const std::invalid_argument& error) {
            // The gate then asks nothing and cannot be passed; the rest of the screen still loads, so that its close
            // button and the back key still lead out.
            Log::Error("{}", error.what());
            return nullptr;
        }
        break;
    // Catches Default and any number without a case above, which ParseChallengeType lets through.
    default: challenge = std::make_unique<SequenceChallenge>(ChallengeParameters); break;
    }
    challenge->SetUI(_ageGateViewUI);
    if (_ageGateViewUI && _ageGateViewUI->GetDebugPromptText())
        _ageGateViewUI->GetDebugPromptText()->SetDebugDisplay(*challenge);
    return challenge;
}

void AgeGate::Localize(const AgeGateKeypad& keypad) {
    const auto& texts = keypad.GetButtonDigitTexts();
    // The position in the list is the digit: the text at index 7 gets the key AGEGATE_DIGIT_7. An
    // empty slot is skipped without shifting the others.
    for (size_t digit = 0; digit < texts.size(); ++digit)
        if (texts[digit]) texts[digit]->SetLocalizationKey(fmt::format("AGEGATE_DIGIT_{}", digit));
}

void AgeGate::InitializeChallenge() {
    if (_challenge) {
        // The reset precedes all reading of the prompt and titles, so whatever it changes in them
        // is what gets shown. This runs at first and again after every Retry.
        _challenge->Reset();
        if (_ageGateViewUI && _ageGateViewUI->GetDebugPromptText())
            _ageGateViewUI->GetDebugPromptText()->SetDebugDisplay(*_challenge);
        if (_keypad) {
            _keypad->SetEnableOkButton(_challenge->GetEnableOkButton());
            _keypad->SetEnableResetInputButton(_challenge->GetEnableResetInputButton());
        }
        if (_ageGateViewUI && _ageGateViewUI->GetKeypad()) Localize(*_ageGateViewUI->GetKeypad());
        SetChallengePromptText(_challenge->Prompt);
        // A title from the caller replaces the challenge's own, and goes to the detailed message
        // instead of the title label.
        if (LocalizedTitle.empty())
            SetTitleText(_challenge->Title);
        else
            SetDetailedMessage(LocalizedTitle);
        SetTopTitleText(_challenge->TopTitle);
        SetMiddleTitleText(_challenge->MiddleTitle);
    }
    // This also wipes the result message, which DisplayMessage writes into the same label as the
    // input.
    ClearUserInput();
    UnlockKeypad();
    // Told last, so the observer finds a gate that is unlocked and ready for input.
    if (ChallengeObserver) ChallengeObserver->OnChallengePresented(*this);
}

void AgeGate::SetChallengePromptText(const std::string& text) {
    if (_labels) _labels->SetChallengePrompt(text);
}

void AgeGate::SetTitleText(const std::string& text) {
    if (_labels) _labels->SetTitle(text);
}

void AgeGate::SetDetailedMessage(const std::string& text) {
    if (_labels) _labels->SetDetailedMessage(text);
    if (_ageGateViewUI) _ageGateViewUI->SetDetailedMessageActive(true);
}

void AgeGate::SetTopTitleText(const std::string& text) {
    if (_labels) _labels->SetTopTitle(text);
}

void AgeGate::SetMiddleTitleText(const std::string& text) {
    if (_labels) _labels->SetMiddleTitle(text);
}

void AgeGate::SetKeypadInteractable(bool isInteractable) {
    if (_keypad) _keypad->SetInteractable(isInteractable);
}

void AgeGate::ClearUserInput() {
    _userInput.clear();
    _localizedUserInput.clear();
    RefreshInputLabel();
}

void AgeGate::SetUserInputText(const std::string& text) {
    if (_labels) _labels->SetUserInput(text);
}

// The localized text is only for display. Answers are checked against _userInput, which collects
// the untranslated key values.
void AgeGate::RefreshInputLabel() { SetUserInputText(_localizedUserInput.empty() ? _userInput : _localizedUserInput); }

// A negative limit means no limit, and is also assumed without a challenge. With a limit of 4 and
// one-character keys, the fourth press is accepted and the fifth ignored.
bool AgeGate::CanAppendToInput() const {
    const int limit = _challenge ? _challenge->GetMaxInputLength() : -1;
    return limit < 0 || static_cast<int>(_userInput.size()) < limit;
}

void AgeGate::OnButtonReleased(const std::string& value, const std::string& localizedValue) {
    if (value.empty() || !CanAppendToInput()) return;
    _userInput += value;
    _localizedUserInput += localizedValue;
    RefreshInputLabel();
    // Attempt ignores incomplete input, so trying after every key submits the answer on its last
    // character without an OK press.
    if (_challenge && _challenge->GetChallengeOnButtonPress()) AttemptChallenge(_userInput);
}

void AgeGate::OnOkButtonPressed() { AttemptChallenge(_userInput); }

// The selection goes straight to the challenge and never passes through _userInput.
void AgeGate::OnDropdownConfirmPressed() {
    if (_dropdown) AttemptChallenge(_dropdown->CurrentSelection());
}

void AgeGate::OnDropdownConfirmReleased(UI::IKUIButton&) { OnDropdownConfirmPressed(); }

void AgeGate::Backspace() {
    if (!_userInput.empty()) _userInput.pop_back();
    if (!_localizedUserInput.empty()) _localizedUserInput.pop_back();
    RefreshInputLabel();
}

void AgeGate::AttemptChallenge(const std::string& value) {
    if (!_challenge || value.empty()) return;
    // Attempts follow every key press for some challenges, so the observer is told only once the
    // length matches: with the answer "1234", the value "12" stays unreported. A challenge that is
    // not answerable has every non-empty value reported.
    if (ChallengeObserver) {
        const std::string answer = _challenge->GetAnswer();
        if (!_challenge->IsAnswerable() || value.size() == answer.size())
            ChallengeObserver->OnChallengeAttempted(*this, value);
    }
    // The callback holds a bare pointer to the gate, so a challenge must not keep it longer than
    // the gate lives.
    _challenge->Attempt(value, [this](AgeGateChallengeResponse response) { OnChallengeResponseReceived(response); });
}

void AgeGate::OnChallengeResponseReceived(AgeGateChallengeResponse response) {
    // The observer hears a Retry as Failed; it cannot tell it from the final failure by the result
    // alone.
    if (ChallengeObserver && response != AgeGateChallengeResponse::None)
        ChallengeObserver->OnChallengeResponseReceived(*this, response == AgeGateChallengeResponse::Success
                                                                  ? AgeGateChallengeResult::Success
                                                                  : AgeGateChallengeResult::Failed);
    switch (response) {
    case AgeGateChallengeResponse::Fail: OnChallengeFailed(); break;
    case AgeGateChallengeResponse::Success: OnChallengeSucceeded(); break;
    case AgeGateChallengeResponse::Retry: OnChallengeRetry(); break;
    case AgeGateChallengeResponse::None: break;
    }
}

void AgeGate::OnChallengeFailed() {
    // Stored at once, whereas SignalResult waits until the message delay is over.
    _result = AgeGateChallengeResult::Failed;
    DisplayMessage("AGEGATE_FAIL", {&AgeGate::SignalResult});
}

void AgeGate::OnChallengeSucceeded() {
    _result = AgeGateChallengeResult::Success;
    DisplayMessage("AGEGATE_VALID", {&AgeGate::SignalResult});
}

// The stored result is left alone, since the challenge is still undecided.
void AgeGate::OnChallengeRetry() { DisplayMessage("AGEGATE_TRY", {&AgeGate::InitializeChallenge}); }

// Locks the keypad, shows the message and runs the actions once the delay is over. Of the actions
// passed in here, InitializeChallenge is the one that unlocks the keypad again.
void AgeGate::DisplayMessage(const std::string& messageKey, std::vector<void (AgeGate::*)()> actions) {
    LockKeypad();
    // When messages are off, the user's input stays in the label, but the delay applies all the
    // same.
    if (ShowResultMessage) {
        _userInput.clear();
        _localizedUserInput.clear();
        SetUserInputText(AgeGateUtilities::GetLocalizedText(messageKey, messageKey));
    }
    _postWaitActions = std::move(actions);
    // A challenge delay of -1 stands for "use the gate's delay", compared with a tolerance because
    // it is a float. So -1 gives |-1 + 1| = 0 and takes the gate's value, while 0 gives 1 and
    // means no wait at all.
    const float delay = _challenge && std::abs(_challenge->MessageDisplayDelayDuration + 1) > 1e-6f
                            ? _challenge->MessageDisplayDelayDuration
                            : _messageDisplayDelayDuration;
    if (_postWaitActions.empty()) return;
    // At most one call is pending: a new message replaces the earlier one together with its
    // actions.
    if (_pendingCall) DelayCall::CancelWithID(_pendingCall);
    _pendingCall = DelayCall::BySeconds(delay, {this, &AgeGate::OnWaitTimerCompleted});
}

void AgeGate::OnWaitTimerCompleted() {
    _pendingCall = 0;
    // The ID and the list are emptied before any action runs, because an action may lead to
    // another DisplayMessage, which stores a new call and new actions in the same fields.
    const auto actions = std::move(_postWaitActions);
    _postWaitActions.clear();
    for (const auto action : actions)
        (this->*action)();
}

// The view

void AgeGateView::Describe(Fields<AgeGateView>& fields) { fields.Optional("ageGate", &AgeGateView::_ageGate); }

void AgeGateView::WhenCreated() {
    KUIView::WhenCreated();
    _ui = GetObject().GetComponentInChildren<IAgeGateViewUi>(eSearch::INCLUDE_INACTIVE);
    // Saved before it is switched off, so that CloseView can restore the setting the game had.
    _inputMultitouchEnabledValue = Input::IsMultiTouchEnabled();
    Input::SetMultiTouchEnabled(false);
    // Touches that began before the gate appeared would otherwise carry on into it.
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

// Accepts the enum itself, its name as a std::string or its number as an int. The number is cast
// as it is, and any other type gives Default.
AgeGateChallengeType AgeGateView::ParseChallengeType(const std::any& value) {
    if (!value.has_value()) return AgeGateChallengeType::Default;
    if (const auto* type = std::any_cast<AgeGateChallengeType>(&value)) return *type;
    if (const auto* text = std::any_cast<std::string>(&value)) return GetChallengeType(*text);
    if (const auto* number = std::any_cast<int>(&value)) return static_cast<AgeGateChallengeType>(*number);
    return AgeGateChallengeType::Default;
}

AgeGateChallengeType AgeGateView::DetermineAgeGateType(const Flow::FlowParameters& parameters) const {
    // The pointer is borrowed for this call and can be null while no configuration is set.
    return ChooseChallengeType(parameters, Initialization::AgeGateInitializer::GetConfiguration().get());
}

void AgeGateView::SetChallengeMessageActive(bool isActive) {
    if (_ui) _ui->SetShowChallengeMessage(isActive);
}

void AgeGateView::SetCloseButtonActive(bool isActive) {
    if (_ui) _ui->SetShowCloseButton(isActive);
}

void AgeGateView::SetFullScreenCloseButtonEnabled(bool isEnabled) {
    if (_ui) _ui->SetFullScreenCloseButtonEnabled(isEnabled);
}

void AgeGateView::SetNoteMessageActive(bool isActive) {
    if (_ui) _ui->SetShowLeavingAppDisclaimer(isActive);
}

void AgeGateView::SetShowTitle(bool isShown) {
    if (_ui) _ui->SetShowTitle(isShown);
}

// Takes effect with the next ActivateChallenge; a challenge that is already shown stays.
void AgeGateView::SetChallengeType(AgeGateChallengeType type) {
    if (_ageGate) _ageGate->ChallengeType = type;
}

void AgeGateView::ActivateAgeGateChallenge() {
    if (_ageGate) _ageGate->ActivateChallenge();
}

// Everything CreateChallenge reads from the gate, such as SaveBirthYear, ChallengeParameters and
// the type, has to be set before ActivateChallenge below. The attempt limit, by contrast, can only
// follow it.
void AgeGateView::OnViewLoaded(const Flow::FlowParameters& parameters) {
    KUIView::OnViewLoaded(parameters);
    // The shared random source is saved and then reseeded from the clock, so the game's own seed
    // does not decide the challenge. OnViewClosed puts the state back, and the game's sequence
    // goes on where it stood.
    _randomState = Random::Source();
    Random::Seed(static_cast<std::uint32_t>(Clock::LocalNow().GetTicks()));
    _opened = GetValue(parameters, ParameterKeys::OpenedAction, AgeGateFlow::OpenedAction());
    _closed = GetValue(parameters, ParameterKeys::ClosedAction, AgeGateFlow::ClosedAction());
    _location = GetFromViewKey();
    if (const auto found = parameters.find(ParameterKeys::Parameter); found != parameters.end())
        _viewLoadedParameters = found->second;
    // The callbacks are read before this point because OpenView and CloseView call them even
    // without a gate.
    if (!_ageGate) return;

    if (const auto found = parameters.find(ParameterKeys::ChallengeObserver); found != parameters.end()) {
        // The value must be a shared_ptr to the interface itself. A shared_ptr to the implementing
        // class does not match the cast and leaves the gate without an observer.
        const auto* observer = std::any_cast<std::shared_ptr<IAgeGateChallengeObserver>>(&found->second);
        _ageGate->ChallengeObserver = observer ? *observer : nullptr;
    }
    _ageGate->SaveBirthYear = GetValue(parameters, ParameterKeys::SaveBirthYear, _ageGate->SaveBirthYear);
    if (_ui) {
        // Switches the caller does not mention keep the state they have in the scene.
        if (parameters.count(ParameterKeys::ShowChallengeMessage))
            _ui->SetShowChallengeMessage(GetValue(parameters, ParameterKeys::ShowChallengeMessage, true));
        if (parameters.count(ParameterKeys::ShowCloseButton))
            _ui->SetShowCloseButton(GetValue(parameters, ParameterKeys::ShowCloseButton, true));
        if (parameters.count(ParameterKeys::FullScreenCloseButton))
            _ui->SetFullScreenCloseButtonEnabled(GetValue(parameters, ParameterKeys::FullScreenCloseButton, true));
        if (parameters.count(ParameterKeys::ShowNoteMessage))
            _ui->SetShowLeavingAppDisclaimer(GetValue(parameters, ParameterKeys::ShowNoteMessage, true));
        if (parameters.count(ParameterKeys::ShowTitle))
            _ui->SetShowTitle(GetValue(parameters, ParameterKeys::ShowTitle, true));
    }
    _ageGate->ShowResultMessage = GetValue(parameters, ParameterKeys::ShowResultMessage, _ageGate->ShowResultMessage);
    _firingLocation = GetValue<std::string>(parameters, ParameterKeys::FiringLocation, "");
    if (const auto found = parameters.find(ParameterKeys::ChallengeParameters); found != parameters.end()) {
        // A value of another type empties the table instead of keeping the previous one.
        const auto* table = std::any_cast<Flow::FlowParameters>(&found->second);
        _ageGate->ChallengeParameters = table ? *table : Flow::FlowParameters();
    }
    if (const Ref<IAgeGateLabels>& labels = _ageGate->GetLabels()) {
        const std::string note = GetValue<std::string>(parameters, ParameterKeys::NoteMessage, "");
        // Without a note the label falls back to the AGEGATE_LEAVING_APP text, and without a
        // localization service that key itself is shown.
        labels->SetBottomTitle(
            AgeGateUtilities::GetLocalizedText(note.empty() ? "AGEGATE_LEAVING_APP" : note, "AGEGATE_LEAVING_APP"));
    }
    // An empty title clears LocalizedTitle, which brings back the challenge's own title.
    if (parameters.count(ParameterKeys::TitleMessage) && CoreServices::Get<Localization::ILocalizationService>()) {
        const std::string title = GetValue<std::string>(parameters, ParameterKeys::TitleMessage, "");
        _ageGate->LocalizedTitle = title.empty() ? "" : AgeGateUtilities::GetLocalizedText(title, "");
    }

    _ageGate->ChallengeType = DetermineAgeGateType(parameters);
    // Settled here and not left to CreateChallenge, so that telemetry names the type that is
    // really shown.
    if (_ageGate->ChallengeType == AgeGateChallengeType::Default)
        _ageGate->ChallengeType = AgeGateChallengeType::Sequence;
    _ageGate->ActivateChallenge();
    // Zero or less keeps the limit the challenge came with.
    if (const int attempts = GetValue(parameters, ParameterKeys::MaxAttempts, 0); attempts > 0)
        _ageGate->SetMaxRetryCount(attempts);
    SendTelemetryAgeGateOpen();
    _ageGate->ResultReceived.Add(this, &AgeGateView::OnAgeGateResultReceived);
    // The keys the challenge shows are known now, so the key links can be worked out.
    if (const auto layout = GetObject().GetComponentInChildren<UI::NavigationLayout>())
        layout->Initialize(GetObject().GetComponentInChildren<UI::CanvasElementEvents>());
    if (_ui) _ui->CloseButtonAction.Add(this, &AgeGateView::OnCloseButtonReleased);
}

void AgeGateView::OpenView(const Flow::FlowParameters& parameters) {
    KUIView::OpenView(parameters);
    _opened();
}

void AgeGateView::OnAgeGateResultReceived(AgeGateChallengeResult result) {
    // Kept for CloseView, which passes it to the caller's callback.
    _result = result;
    const Flow::FlowParameters parameters{{ParameterKeys::Parameter, _viewLoadedParameters},
                                          {ParameterKeys::Result, result}};
    if (result == AgeGateChallengeResult::Success && !_firingLocation.empty()) SendTelemetryAgeGateSuccess();
    // Every result but Success leaves through the Close action, yet still carries the result and
    // the caller's own parameter.
    TriggerFlowAction(result == AgeGateChallengeResult::Success ? AgeGateFlow::FlowActionKeys::Success
                                                                : AgeGateFlow::FlowActionKeys::Close,
                      parameters);
}

void AgeGateView::TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters) {
    if (!FlowManager::IsInstanceNull() && !action.empty())
        FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

// Carries no result, so the callback in CloseView receives whatever _result held before.
void AgeGateView::OnCloseButtonReleased() { TriggerFlowAction(AgeGateFlow::FlowActionKeys::Close, {}); }

void AgeGateView::CloseView(const Flow::FlowParameters& parameters) {
    // Detached first, so a result that arrives while the view is closing cannot trigger another
    // flow action.
    if (_ageGate) _ageGate->ResultReceived.Remove(this, &AgeGateView::OnAgeGateResultReceived);
    if (_ui) _ui->CloseButtonAction.Remove(this, &AgeGateView::OnCloseButtonReleased);
    KUIView::CloseView(parameters);
    SendTelemetryAgeGateClose();
    // The result is told as the gate goes, so the caller's next screen follows this one.
    _closed(_result);
    Input::SetMultiTouchEnabled(_inputMultitouchEnabledValue);
}

void AgeGateView::OnViewClosed() {
    KUIView::OnViewClosed();
    // Relies on OnViewLoaded, which fills _randomState.
    Random::Source() = _randomState;
}

void AgeGateView::SendTelemetryAgeGateOpen() const {
    if (!_ageGate) return;
    // From the location "Shop" a shape challenge logs "Shop.AgeGate.Shape.Open", and without a
    // location "AgeGate.Shape.Open".
    const std::string prefix = _firingLocation.empty() ? "" : _firingLocation + ".";
    KeltoTelemetry::LogEvent(prefix + "AgeGate." + EnumName(_ageGate->ChallengeType) + ".Open", {}, true);
}

void AgeGateView::SendTelemetryAgeGateClose() const {
    if (!_ageGate) return;
    const AgeGateChallenge* challenge = _ageGate->GetChallenge();
    KeltoTelemetry::LogEvent("AgeGate", {{"result", EnumName(_ageGate->GetResult())},
                                         {"type", EnumName(_ageGate->ChallengeType)},
                                         {"location", _firingLocation.empty() ? _location : _firingLocation},
                                         {"failedAttempts", std::to_string(challenge ? challenge->AttemptsCount : 0)}});
}

void AgeGateView::SendTelemetryAgeGateSuccess() {
    // The count is kept per location in the save data. If 4 is stored for "Shop", this pass saves
    // 5, mirrors it in the tracker and sends it as the user property "Shop_AgeGateSuccess".
    const std::string key = "AGE_GATE_SUCCESSES_" + _firingLocation;
    auto& saves = *Saving::SaveManager::Instance();
    const int count = saves.Load(key, 0) + 1;
    saves.Save(key, count, true);
    _ageGateSuccessesTracker[_firingLocation] = count;
    Log::Info("Times age gate at {} has been passed successfully: {}", _firingLocation, count);
    KeltoTelemetry::SetUserProperties(
        Hashtable{{_firingLocation + "_AgeGateSuccess", JsonValue(std::to_string(count))}});
}

}
