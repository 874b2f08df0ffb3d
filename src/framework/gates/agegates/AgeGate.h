#pragma once

#include "engine/core/Random.h"
#include "framework/flow/FlowParameters.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateInterfaces.h"
#include "framework/ui/views/KUIView.h"

#include <optional>

namespace Kelto::UI {
class IKUIButton;
class KUIButton;
class KUIDropdown;
}

namespace Kelto::AgeGates::Configurations {
class AgeGateConfiguration;
}

namespace Kelto::AgeGates {

class AgeGateViewUi;
class AgeGateKeypad;

enum class AgeGateChallengeResponse { None = 0, Fail = 1, Success = 2, Retry = 3 };

/// The gate's localized texts: the key in upper case, or the default without a text.
struct AgeGateUtilities {
    static std::string GetLocalizedText(const std::string& key, const std::string& defaultValue);
};

/// One kind of grown-up question. It counts attempts and decides between success, another try and failure.
class AgeGateChallenge {
public:
    static constexpr int DefaultMinAge = 0;
    static constexpr int DefaultMaxAge = 114;
    static constexpr const char* ChangeToLayer = "ChangeToLayer";

    /// Starts the attempt's stopwatch.
    AgeGateChallenge();
    virtual ~AgeGateChallenge() = default;

    virtual std::string GetName() const = 0;

    const Ref<AgeGateViewUi>& GetUI() const { return _ui; }
    /// The screen whose parts the challenge switches; a "ChangeToLayer" the kind read moves the screen then.
    virtual void SetUI(Ref<AgeGateViewUi> ui);
    /// Shows the parts of the screen the kind needs; `DisableUI` puts them back.
    virtual void EnableUI() {}
    virtual void DisableUI() {}

    virtual bool GetEnableResetInputButton() const { return false; }
    virtual bool GetEnableOkButton() const { return false; }
    /// Whether each key press is submitted; the others wait for OK.
    virtual bool GetChallengeOnButtonPress() const { return true; }
    /// Below 0, no limit.
    virtual int GetMaxInputLength() const { return -1; }

    /// Judges the input when the kind finds it complete, reports the attempt and answers through `onResponse`.
    virtual void Attempt(const std::string& input, const std::function<void(AgeGateChallengeResponse)>& onResponse);
    /// A fresh problem, with its texts.
    virtual void Reset() = 0;
    virtual bool IsValidResponse(const std::string& input) = 0;

    /// The kinds whose one expected input may be shown, to observers and in development builds.
    virtual bool IsAnswerable() const { return false; }
    virtual std::string GetAnswer() const { return ""; }

    /// Moves `root` and everything below it to the named rendering layer.
    static void ChangeLayers(SceneObject& root, const std::string& layerName);

    int AttemptsCount = 0;
    int FailedAttemptsCount = 0;
    int MaxRetryCount = 2;
    std::string Prompt;
    std::string Title;
    std::string TopTitle;
    std::string MiddleTitle;
    float MessageDisplayDelayDuration = -1;

protected:
    /// Whether the input is complete enough to be judged.
    virtual bool IsComplete(const std::string& input) const { return !input.empty(); }
    void ReadChangeToLayer(const Flow::FlowParameters& parameters);
    void ReportAttempt(AgeGateChallengeResponse response);

    float _attemptStart = 0;
    /// Once the challenge is decided, what the stopwatch showed then.
    std::optional<float> _attemptDuration;

private:
    Ref<AgeGateViewUi> _ui;
    std::string _changeToLayer;
};

/// The gate: it owns the challenge, collects the keys, shows the result for a moment, then asks again or answers.
class AgeGate : public Component {
public:
    static void Describe(Fields<AgeGate>& fields);

    Event<AgeGateChallengeResult> ResultReceived;
    /// Raised once a new challenge exists, before it is first shown.
    Event<AgeGateChallenge&> ChallengeCreated;

    const std::shared_ptr<Configurations::AgeGateConfiguration>& GetAgeGateConfiguration() const {
        return _configuration;
    }
    void SetConfiguration(std::shared_ptr<Configurations::AgeGateConfiguration> configuration) {
        _configuration = std::move(configuration);
    }
    int GetMaxRetryCount() const;
    void SetMaxRetryCount(int count);

    virtual void ActivateChallenge();
    std::unique_ptr<AgeGateChallenge> CreateChallenge(AgeGateChallengeType type);
    void InitializeChallenge();
    void SetChallenge(std::unique_ptr<AgeGateChallenge> challenge);
    void AttemptChallenge(const std::string& value);
    void ClearUserInput();
    void SetUserInputText(const std::string& text);
    void LockKeypad() { SetKeypadInteractable(false); }
    void UnlockKeypad() { SetKeypadInteractable(true); }
    void SetKeypadInteractable(bool isInteractable);
    void DisplayMessage(const std::string& messageKey, std::vector<void (AgeGate::*)()> actions);
    void SignalResult() { ResultReceived(_result); }
    void OnChallengeResponseReceived(AgeGateChallengeResponse response);
    void OnOkButtonPressed();
    void OnDropdownConfirmPressed();
    bool CanAppendToInput() const;
    virtual void OnButtonReleased(const std::string& value, const std::string& localizedValue);
    virtual void Backspace();
    /// Gives the keypad's digit labels their language's digits.
    static void Localize(const AgeGateKeypad& keypad);

    void SetChallengePromptText(const std::string& text);
    void SetTitleText(const std::string& text);
    void SetDetailedMessage(const std::string& text);
    void SetTopTitleText(const std::string& text);
    void SetMiddleTitleText(const std::string& text);

    AgeGateChallenge* GetChallenge() const { return _challenge.get(); }
    AgeGateChallengeResult GetResult() const { return _result; }
    const std::string& GetUserInput() const { return _userInput; }
    const std::string& GetLocalizedUserInput() const { return _localizedUserInput; }
    const Ref<IAgeGateKeypad>& GetKeypad() const { return _keypad; }
    const Ref<IAgeGateLabels>& GetLabels() const { return _labels; }
    const Ref<AgeGateViewUi>& GetViewUi() const { return _ageGateViewUI; }

    AgeGateChallengeType ChallengeType = AgeGateChallengeType::Sequence;
    bool SaveBirthYear = false;
    bool ShowResultMessage = true;
    std::string LocalizedTitle;
    Flow::FlowParameters ChallengeParameters;
    std::shared_ptr<IAgeGateChallengeObserver> ChallengeObserver;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

    virtual void RegisterDelegates();
    virtual void UnregisterDelegates();
    virtual void OnChallengeFailed();
    virtual void OnChallengeRetry();
    virtual void OnChallengeSucceeded();

    std::unique_ptr<AgeGateChallenge> _challenge;
    AgeGateChallengeResult _result = AgeGateChallengeResult::Cancelled;
    std::string _userInput;
    std::string _localizedUserInput;

private:
    void RefreshInputLabel();
    void OnWaitTimerCompleted();
    void OnConfigurationUpdated(const std::shared_ptr<Configurations::AgeGateConfiguration>& configuration);
    void OnDropdownConfirmReleased(UI::IKUIButton& button);

    float _messageDisplayDelayDuration = 1;
    Ref<AgeGateViewUi> _ageGateViewUI;
    Ref<UI::KUIDropdown> _dropdown;
    Ref<UI::KUIButton> _dropdownConfirm;
    Ref<IAgeGateKeypad> _keypad;
    Ref<IAgeGateLabels> _labels;
    std::shared_ptr<Configurations::AgeGateConfiguration> _configuration;
    std::vector<void (AgeGate::*)()> _postWaitActions;
    int _pendingCall = 0;
};

/// The gate's screen over the game: it reads the request, runs the gate and ends with "SUCCESS" or "CLOSE".
class AgeGateView : public UI::KUIView {
public:
    static void Describe(Fields<AgeGateView>& fields);

    void OnViewLoaded(const Flow::FlowParameters& parameters) override;
    void OpenView(const Flow::FlowParameters& parameters) override;
    void CloseView(const Flow::FlowParameters& parameters) override;
    void OnViewClosed() override;

    const Ref<AgeGate>& GetAgeGate() const { return _ageGate; }
    const Ref<IAgeGateViewUi>& GetUI() const { return _ui; }
    /// The configuration's choice, or the request's; a screen made for one kind answers that kind.
    virtual AgeGateChallengeType DetermineAgeGateType(const Flow::FlowParameters& parameters) const;
    static AgeGateChallengeType ParseChallengeType(const std::any& value);
    void SetChallengeMessageActive(bool isActive);
    void SetCloseButtonActive(bool isActive);
    void SetFullScreenCloseButtonEnabled(bool isEnabled);
    void SetNoteMessageActive(bool isActive);
    void SetShowTitle(bool isShown);
    void SetChallengeType(AgeGateChallengeType type);
    void ActivateAgeGateChallenge();
    static void TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters);
    void OnAgeGateResultReceived(AgeGateChallengeResult result);
    void OnCloseButtonReleased();

protected:
    void WhenCreated() override;
    /// For screens that add their gate and their screen parts themselves.
    void SetAgeGate(Ref<AgeGate> gate) { _ageGate = std::move(gate); }

private:
    void SendTelemetryAgeGateOpen() const;
    void SendTelemetryAgeGateClose() const;
    void SendTelemetryAgeGateSuccess();

    Ref<AgeGate> _ageGate;
    Ref<IAgeGateViewUi> _ui;
    std::map<std::string, int> _ageGateSuccessesTracker;
    AgeGateFlow::OpenedAction _opened;
    AgeGateFlow::ClosedAction _closed;
    AgeGateChallengeResult _result = AgeGateChallengeResult::Cancelled;
    bool _inputMultitouchEnabledValue = true;
    std::any _viewLoadedParameters;
    RandomSource _randomState;
    std::string _firingLocation;
    std::string _location;
};

}
