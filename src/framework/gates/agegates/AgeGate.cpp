#include "framework/gates/agegates/AgeGate.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::AgeGates {

REGISTER_TYPE(AgeGateKeypad, Component);
REGISTER_TYPE(AgeGateLabels, Component);
REGISTER_TYPE(AgeGate, Component);
REGISTER_TYPE(AgeGateView, UI::KUIView);

using ParameterKeys = AgeGateFlow::FlowParameterKeys;

std::string AgeGateUtilities::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    return localization ? localization->GetText(Strings::ToUpper(key), defaultValue) : defaultValue;
}

AgeGateChallenge::AgeGateChallenge() : _attemptStart(Time::Unscaled()) {}

void AgeGateChallenge::Attempt(const std::string& input,
                               const std::function<void(AgeGateChallengeResponse)>& onResponse) {
    ++AttemptsCount;
    AgeGateChallengeResponse response = AgeGateChallengeResponse::Success;
    if (!IsValidResponse(input)) {
        ++FailedAttemptsCount;
        response =
            FailedAttemptsCount < MaxRetryCount ? AgeGateChallengeResponse::Retry : AgeGateChallengeResponse::Fail;
    }
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Duration,
                                  std::to_string(static_cast<int>(Time::Unscaled() - _attemptStart)));
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Attempts, std::to_string(AttemptsCount));
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::AttemptResult,
                                  response == AgeGateChallengeResponse::Success ? "Succeed" : "Failed");
    AgeGateTelemetry::AttemptAgeGate();
    onResponse(response);
}

namespace Challenges {

SequenceChallenge::SequenceChallenge() { AgeGateTelemetry::AddProperty(AgeGateTelemetry::GateType, "Sequence"); }

void SequenceChallenge::Reset() {
    Answer.clear();
    Prompt.clear();
    for (int digit = 0; digit < Length; ++digit) {
        const int value = Random::Range(0, 10);
        Answer += static_cast<char>('0' + value);
        const std::string word = AgeGateUtilities::GetLocalizedText(fmt::format("AGEGATE_{}", value), "");
        if (!word.empty()) Prompt += (Prompt.empty() ? "" : ", ") + word;
    }
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_NUMBERS", "AGEGATE_NUMBERS");
}

std::string MultiplicationChallenge::LocalizeNumber(int value) {
    std::string localized;
    for (const char digit : std::to_string(value))
        localized += AgeGateUtilities::GetLocalizedText(fmt::format("AGEGATE_DIGIT_{}", digit), "");
    return localized.empty() ? std::to_string(value) : localized;
}

void MultiplicationChallenge::Reset() {
    static const int first[] = {2, 3, 4, 6, 7, 8, 9};
    static const int second[] = {2, 10};
    int a = 0;
    int b = 0;
    for (int draw = 0; draw < 200; ++draw) {
        a = first[Random::Index(std::size(first))];
        b = second[Random::Index(std::size(second))];
        if (std::to_string(a * b) != Answer) break;
    }
    if (Random::Range(0, 2) == 0) std::swap(a, b);
    Answer = std::to_string(a * b);
    Prompt = LocalizeNumber(a) + " x " + LocalizeNumber(b) + " = ?";
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_MULTIPLICATION", "AGEGATE_MULTIPLICATION");
}

void AccessCodeChallenge::Reset() {
    const auto code = Configurations::AccessCodeAgeGate::Instance();
    _answer = code ? code->GetAccessCode() : "";
    Prompt.clear();
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_ACCESS_CODE", "AGEGATE_ACCESS_CODE");
}

BirthYearChallenge::BirthYearChallenge() { AgeGateTelemetry::AddProperty(AgeGateTelemetry::GateType, "BirthYear"); }

void BirthYearChallenge::Reset() {
    Prompt.clear();
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_YOB", "AGEGATE_YOB");
}

bool BirthYearChallenge::IsValidResponse(const std::string& input) const {
    const auto year = Strings::ParseInt(input);
    if (!year) return false;
    const int age = Clock::LocalNow().GetYear() - *year;
    if (!MixedAudienceChallenge) return AdultAge <= age && age <= MaxAge;
    if (age < MinAge || age > MaxAge) return false;
    UserInfo::Current().SetBirthYear(*year);
    UserInfo::Current().Save(*Saving::SaveManager::Instance());
    return true;
}

}

void AgeGateKeypad::Describe(Fields<AgeGateKeypad>& fields) { fields.Optional("buttons", &AgeGateKeypad::_buttons); }

void AgeGateKeypad::WhenEnabled() {
    _handlers.clear();
    for (size_t index = 0; index < _buttons.size(); ++index) {
        if (!_buttons[index]) continue;
        auto handler = std::make_shared<Callback<void(UI::IKUIButton&)>>(
            this, [this, index](UI::IKUIButton&) { OnButtonReleased(static_cast<int>(index)); });
        _buttons[index]->Released.Add(*handler);
        _handlers.push_back(handler);
    }
}

void AgeGateKeypad::WhenDisabled() {
    size_t handler = 0;
    for (const Ref<UI::KUIButton>& button : _buttons)
        if (button && handler < _handlers.size()) button->Released.Remove(*_handlers[handler++]);
    _handlers.clear();
}

void AgeGateKeypad::SetInteractable(bool isInteractable) {
    _isInteractable = isInteractable;
    for (const Ref<UI::KUIButton>& button : _buttons)
        if (button) button->SetInteractable(isInteractable);
}

void AgeGateKeypad::OnButtonReleased(int index) {
    const Ref<UI::KUIButton>& button = _buttons[static_cast<size_t>(index)];
    const std::string localized = button && button->GetText() ? button->GetText()->GetValue() : "";
    ButtonReleased(std::to_string(index), localized);
}

void AgeGateKeypad::PressButton(int buttonId) {
    if (buttonId < 0 || buttonId >= static_cast<int>(_buttons.size()) || !_buttons[static_cast<size_t>(buttonId)])
        return;
    if (_isInteractable) OnButtonReleased(buttonId);
}

void AgeGateLabels::Describe(Fields<AgeGateLabels>& fields) {
    fields.Optional("bottomTitle", &AgeGateLabels::BottomTitle);
    fields.Optional("challengePrompt", &AgeGateLabels::ChallengePrompt);
    fields.Optional("detailedMessage", &AgeGateLabels::DetailedMessage);
    fields.Optional("title", &AgeGateLabels::Title);
    fields.Optional("userInput", &AgeGateLabels::UserInput);
}

void AgeGateLabels::SetValue(const Ref<UI::KUIText>& text, const std::string& value) {
    if (!text) return;
    text->GetObject().SetActive(!value.empty());
    text->SetValue(value);
}

std::string AgeGateLabels::GetValue(const Ref<UI::KUIText>& text) { return text ? text->GetValue() : ""; }

void AgeGate::Describe(Fields<AgeGate>& fields) {
    fields.Optional("messageDisplayDelayDuration", &AgeGate::_messageDisplayDelayDuration);
    fields.Optional("keypad", &AgeGate::_keypad);
    fields.Optional("labels", &AgeGate::_labels);
}

void AgeGate::WhenCreated() {
    Initialization::AgeGateInitializer::ConfigurationUpdated.Add(this, &AgeGate::OnConfigurationUpdated);
    _configuration = Initialization::AgeGateInitializer::GetConfiguration();
}

void AgeGate::OnConfigurationUpdated(const std::shared_ptr<Configurations::AgeGateConfiguration>& configuration) {
    if (configuration) _configuration = configuration;
}

void AgeGate::WhenEnabled() {
    if (_keypad) _keypad->ButtonReleased.Add(this, &AgeGate::OnButtonReleased);
}

void AgeGate::WhenDisabled() {
    if (_keypad) _keypad->ButtonReleased.Remove(this, &AgeGate::OnButtonReleased);
}

void AgeGate::WhenDestroyed() {
    Initialization::AgeGateInitializer::ConfigurationUpdated.Remove(this, &AgeGate::OnConfigurationUpdated);
    if (_pendingCall) DelayCall::CancelWithID(_pendingCall);
}

void AgeGate::ActivateChallenge() {
    _challenge = CreateChallenge(ChallengeType);
    InitializeChallenge();
}

std::unique_ptr<AgeGateChallenge> AgeGate::CreateChallenge(AgeGateChallengeType type) const {
    const int minAge = _configuration ? _configuration->MinimumAge : AgeGateChallenge::DefaultMinAge;
    const int maxAge = _configuration ? _configuration->MaximumAge : AgeGateChallenge::DefaultMaxAge;
    switch (type) {
    case AgeGateChallengeType::Multiplication: return std::make_unique<Challenges::MultiplicationChallenge>();
    case AgeGateChallengeType::AccessCode: return std::make_unique<Challenges::AccessCodeChallenge>();
    case AgeGateChallengeType::BirthYear: {
        auto challenge = std::make_unique<Challenges::BirthYearChallenge>();
        const int adulthood = UserInfo::Current().GetAdulthoodAge();
        challenge->AdultAge = adulthood >= 1 ? adulthood : 18;
        challenge->MinAge = minAge;
        challenge->MaxAge = maxAge;
        challenge->MixedAudienceChallenge = SaveBirthYear;
        return challenge;
    }
    case AgeGateChallengeType::Default:
    case AgeGateChallengeType::Sequence:
    case AgeGateChallengeType::CustomMixedAudienceGate: return std::make_unique<Challenges::SequenceChallenge>();
    default:
        // The picture, shape, drop-down and age-entry screens are not part of this gate's screen.
        Log::Warning("AgeGate: the {} challenge has no screen here; the number sequence stands in.", EnumName(type));
        return std::make_unique<Challenges::SequenceChallenge>();
    }
}

void AgeGate::InitializeChallenge() {
    if (_challenge) {
        _challenge->Reset();
        if (_labels) {
            AgeGateLabels::SetValue(_labels->ChallengePrompt, _challenge->Prompt);
            if (LocalizedTitle.empty())
                AgeGateLabels::SetValue(_labels->Title, _challenge->Title);
            else
                AgeGateLabels::SetValue(_labels->DetailedMessage, LocalizedTitle);
        }
    }
    ClearUserInput();
    if (_keypad) _keypad->SetInteractable(true);
    if (ChallengeObserver) ChallengeObserver->OnChallengePresented(*this);
}

void AgeGate::ClearUserInput() {
    _userInput.clear();
    _localizedUserInput.clear();
    RefreshInputLabel();
}

void AgeGate::RefreshInputLabel() {
    if (_labels)
        AgeGateLabels::SetValue(_labels->UserInput, _localizedUserInput.empty() ? _userInput : _localizedUserInput);
}

void AgeGate::OnButtonReleased(const std::string& value, const std::string& localizedValue) {
    if (value.empty() || !_challenge) return;
    const int limit = _challenge->GetMaxInputLength();
    if (limit >= 0 && static_cast<int>(_userInput.size()) >= limit) return;
    _userInput += value;
    _localizedUserInput += localizedValue;
    RefreshInputLabel();
    AttemptChallenge(_userInput);
}

void AgeGate::Backspace() {
    if (!_userInput.empty()) _userInput.pop_back();
    if (!_localizedUserInput.empty()) _localizedUserInput.pop_back();
    RefreshInputLabel();
}

void AgeGate::AttemptChallenge(const std::string& value) {
    if (!_challenge || value.empty()) return;
    const std::string answer = _challenge->GetAnswer();
    if (ChallengeObserver && (answer.empty() || value.size() == answer.size()))
        ChallengeObserver->OnChallengeAttempted(*this, value);
    if (!_challenge->IsComplete(value)) return;
    _challenge->Attempt(value, [this](AgeGateChallengeResponse response) { OnChallengeResponseReceived(response); });
}

void AgeGate::OnChallengeResponseReceived(AgeGateChallengeResponse response) {
    if (ChallengeObserver)
        ChallengeObserver->OnChallengeResponseReceived(*this, response == AgeGateChallengeResponse::Success
                                                                  ? AgeGateChallengeResult::Success
                                                                  : AgeGateChallengeResult::Failed);
    switch (response) {
    case AgeGateChallengeResponse::Fail:
        _result = AgeGateChallengeResult::Failed;
        DisplayMessage("AGEGATE_FAIL", &AgeGate::SignalResult);
        break;
    case AgeGateChallengeResponse::Success:
        _result = AgeGateChallengeResult::Success;
        DisplayMessage("AGEGATE_VALID", &AgeGate::SignalResult);
        break;
    case AgeGateChallengeResponse::Retry: DisplayMessage("AGEGATE_TRY", &AgeGate::InitializeChallenge); break;
    case AgeGateChallengeResponse::None: break;
    }
}

void AgeGate::DisplayMessage(const std::string& messageKey, void (AgeGate::*action)()) {
    if (_keypad) _keypad->SetInteractable(false);
    if (ShowResultMessage) {
        _userInput.clear();
        _localizedUserInput = AgeGateUtilities::GetLocalizedText(messageKey, messageKey);
        RefreshInputLabel();
        _localizedUserInput.clear();
    }
    const float delay = _challenge && std::abs(_challenge->MessageDisplayDelayDuration + 1) > 1e-6f
                            ? _challenge->MessageDisplayDelayDuration
                            : _messageDisplayDelayDuration;
    _pendingCall = DelayCall::BySeconds(delay, {this, [this, action] {
                                                    _pendingCall = 0;
                                                    (this->*action)();
                                                }});
}

void AgeGateView::Describe(Fields<AgeGateView>& fields) {
    fields.Required("ageGate", &AgeGateView::_ageGate);
    fields.Optional("closeButton", &AgeGateView::_closeButton);
    fields.Optional("fullScreenCloseButton", &AgeGateView::_fullScreenCloseButton);
    fields.Optional("note", &AgeGateView::_note);
    fields.Optional("titleObject", &AgeGateView::_titleObject);
}

void AgeGateView::WhenCreated() {
    KUIView::WhenCreated();
    _inputMultitouchEnabledValue = Input::IsMultiTouchEnabled();
    Input::SetMultiTouchEnabled(false);
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void AgeGateView::WhenEnabled() {
    if (_closeButton) _closeButton->Released.Add(this, [this](UI::IKUIButton&) { OnCloseButtonReleased(); });
    if (_fullScreenCloseButton)
        _fullScreenCloseButton->Released.Add(this, [this](UI::IKUIButton&) {
            if (_isFullScreenCloseEnabled) OnCloseButtonReleased();
        });
}

void AgeGateView::WhenDisabled() {
    if (_closeButton) _closeButton->Released.RemoveAllOf(this);
    if (_fullScreenCloseButton) _fullScreenCloseButton->Released.RemoveAllOf(this);
}

void AgeGateView::OnViewLoaded(const Flow::FlowParameters& parameters) {
    KUIView::OnViewLoaded(parameters);
    _randomState = Random::Source();
    Random::Seed(static_cast<std::uint32_t>(Clock::LocalNow().GetTicks()));
    _opened = GetValue(parameters, ParameterKeys::OpenedAction, AgeGateFlow::OpenedAction());
    _closed = GetValue(parameters, ParameterKeys::ClosedAction, AgeGateFlow::ClosedAction());
    _location = GetFromViewKey();
    if (const auto found = parameters.find(ParameterKeys::Parameter); found != parameters.end())
        _viewLoadedParameters = found->second;
    _firingLocation = GetParameterValue<std::string>(ParameterKeys::FiringLocation, "");

    if (const auto found = parameters.find(ParameterKeys::ChallengeObserver); found != parameters.end())
        if (const auto* observer = std::any_cast<std::shared_ptr<IAgeGateChallengeObserver>>(&found->second))
            _ageGate->ChallengeObserver = *observer;
    _ageGate->SaveBirthYear = GetParameterValue(ParameterKeys::SaveBirthYear, false);
    _ageGate->ShowResultMessage = GetParameterValue(ParameterKeys::ShowResultMessage, true);
    if (_closeButton) _closeButton->GetObject().SetActive(GetParameterValue(ParameterKeys::ShowCloseButton, true));
    _isFullScreenCloseEnabled = GetParameterValue(ParameterKeys::FullScreenCloseButton, true);
    if (_note) _note->SetActive(GetParameterValue(ParameterKeys::ShowNoteMessage, true));
    if (_titleObject) _titleObject->SetActive(GetParameterValue(ParameterKeys::ShowTitle, true));
    if (const Ref<AgeGateLabels>& labels = _ageGate->GetLabels()) {
        const std::string note = GetParameterValue<std::string>(ParameterKeys::NoteMessage, "");
        AgeGateLabels::SetValue(
            labels->BottomTitle,
            AgeGateUtilities::GetLocalizedText(note.empty() ? "AGEGATE_LEAVING_APP" : note, "AGEGATE_LEAVING_APP"));
    }
    if (const std::string title = GetParameterValue<std::string>(ParameterKeys::TitleMessage, ""); !title.empty())
        _ageGate->LocalizedTitle = AgeGateUtilities::GetLocalizedText(title, "");

    _ageGate->ChallengeType =
        ChooseChallengeType(parameters, Initialization::AgeGateInitializer::GetConfiguration().get());
    if (_ageGate->ChallengeType == AgeGateChallengeType::Default)
        _ageGate->ChallengeType = AgeGateChallengeType::Sequence;
    _ageGate->ActivateChallenge();
    if (const int attempts = GetParameterValue(ParameterKeys::MaxAttempts, 0); attempts > 0 && _ageGate->GetChallenge())
        _ageGate->GetChallenge()->MaxRetryCount = attempts;
    SendTelemetryAgeGateOpen();
    _ageGate->ResultReceived.Add(this, &AgeGateView::OnAgeGateResultReceived);
}

void AgeGateView::OpenView(const Flow::FlowParameters& parameters) {
    KUIView::OpenView(parameters);
    _opened();
}

void AgeGateView::OnAgeGateResultReceived(AgeGateChallengeResult result) {
    _result = result;
    const Flow::FlowParameters parameters{{ParameterKeys::Parameter, _viewLoadedParameters},
                                          {ParameterKeys::Result, result}};
    if (result == AgeGateChallengeResult::Success && !_firingLocation.empty()) SendTelemetryAgeGateSuccess();
    if (FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(result == AgeGateChallengeResult::Success
                                               ? AgeGateFlow::FlowActionKeys::Success
                                               : AgeGateFlow::FlowActionKeys::Close,
                                           parameters, {}, eLoadMode::ADDITIVE);
}

void AgeGateView::OnCloseButtonReleased() {
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->TriggerAction(AgeGateFlow::FlowActionKeys::Close, {}, {}, eLoadMode::ADDITIVE);
}

void AgeGateView::CloseView(const Flow::FlowParameters& parameters) {
    _ageGate->ResultReceived.Remove(this, &AgeGateView::OnAgeGateResultReceived);
    KUIView::CloseView(parameters);
    SendTelemetryAgeGateClose();
    // The result is told as the gate goes, so the caller's next screen follows this one.
    _closed(_result);
    Input::SetMultiTouchEnabled(_inputMultitouchEnabledValue);
}

void AgeGateView::OnViewClosed() {
    KUIView::OnViewClosed();
    Random::Source() = _randomState;
}

void AgeGateView::SendTelemetryAgeGateOpen() const {
    const std::string prefix = _firingLocation.empty() ? "" : _firingLocation + ".";
    KeltoTelemetry::LogEvent(prefix + "AgeGate." + EnumName(_ageGate->ChallengeType) + ".Open", {}, true);
}

void AgeGateView::SendTelemetryAgeGateClose() const {
    const AgeGateChallenge* challenge = _ageGate->GetChallenge();
    KeltoTelemetry::LogEvent("AgeGate", {{"result", EnumName(_ageGate->GetResult())},
                                         {"type", EnumName(_ageGate->ChallengeType)},
                                         {"location", _firingLocation.empty() ? _location : _firingLocation},
                                         {"failedAttempts", std::to_string(challenge ? challenge->AttemptsCount : 0)}});
}

void AgeGateView::SendTelemetryAgeGateSuccess() {
    const std::string key = "AGE_GATE_SUCCESSES_" + _firingLocation;
    auto& saves = *Saving::SaveManager::Instance();
    const int count = saves.Load(key, 0) + 1;
    saves.Save(key, count, true);
    Log::Info("Times age gate at {} has been passed successfully: {}", _firingLocation, count);
    KeltoTelemetry::SetUserProperties(
        Hashtable{{_firingLocation + "_AgeGateSuccess", JsonValue(std::to_string(count))}});
}

}
