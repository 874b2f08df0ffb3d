#pragma once

#include "engine/core/Random.h"
#include "framework/flow/FlowParameters.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/ui/views/KUIView.h"

namespace Kelto::UI {
class IKUIButton;
class KUIButton;
class KUIText;
}

namespace Kelto::AgeGates::Configurations {
class AgeGateConfiguration;
}

namespace Kelto::AgeGates {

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

    AgeGateChallenge();
    virtual ~AgeGateChallenge() = default;

    virtual std::string GetName() const = 0;
    /// A fresh problem, with its texts.
    virtual void Reset() = 0;
    virtual bool IsValidResponse(const std::string& input) const = 0;
    /// Whether the input is complete enough to be judged.
    virtual bool IsComplete(const std::string& input) const = 0;
    /// The expected input, for the kinds that have one.
    virtual std::string GetAnswer() const { return ""; }
    virtual int GetMaxInputLength() const { return -1; }

    /// Judges a complete input, reports the attempt and answers through `onResponse`.
    void Attempt(const std::string& input, const std::function<void(AgeGateChallengeResponse)>& onResponse);

    int AttemptsCount = 0;
    int FailedAttemptsCount = 0;
    int MaxRetryCount = 2;
    std::string Prompt;
    std::string Title;
    std::string TopTitle;
    std::string MiddleTitle;
    float MessageDisplayDelayDuration = -1;

protected:
    float _attemptStart = 0;
};

namespace Challenges {

/// Number words to type as digits.
class SequenceChallenge : public AgeGateChallenge {
public:
    SequenceChallenge();

    std::string GetName() const override { return "Sequence"; }
    void Reset() override;
    bool IsValidResponse(const std::string& input) const override { return input == Answer; }
    bool IsComplete(const std::string& input) const override { return input.size() >= Answer.size(); }
    std::string GetAnswer() const override { return Answer; }

    std::string Answer;
    int Length = 4;
};

/// A small product to type.
class MultiplicationChallenge : public AgeGateChallenge {
public:
    std::string GetName() const override { return "Multiplication"; }
    void Reset() override;
    bool IsValidResponse(const std::string& input) const override { return input == Answer; }
    bool IsComplete(const std::string& input) const override { return input.size() >= Answer.size(); }
    std::string GetAnswer() const override { return Answer; }
    /// Each digit as the language writes it; plain digits without texts.
    static std::string LocalizeNumber(int value);

    std::string Answer;
};

/// The build's five-digit code.
class AccessCodeChallenge : public AgeGateChallenge {
public:
    std::string GetName() const override { return "AccessCode"; }
    void Reset() override;
    bool IsValidResponse(const std::string& input) const override { return input == _answer; }
    bool IsComplete(const std::string& input) const override { return input.size() >= _answer.size(); }
    std::string GetAnswer() const override { return _answer; }

    int Length = 5;

private:
    std::string _answer;
};

/// A birth year of a grown-up, or in mixed mode any age within the bounds, which is then stored.
class BirthYearChallenge : public AgeGateChallenge {
public:
    static constexpr int YearStringLength = 4;

    BirthYearChallenge();

    std::string GetName() const override { return "BirthYear"; }
    void Reset() override;
    bool IsValidResponse(const std::string& input) const override;
    bool IsComplete(const std::string& input) const override { return input.size() == YearStringLength; }
    int GetMaxInputLength() const override { return YearStringLength; }

    int AdultAge = 14;
    int MaxAge = DefaultMaxAge;
    int MinAge = DefaultMinAge;
    bool MixedAudienceChallenge = false;
};

}

/// The number keys of the gate's screen: key i stands for the digit i.
class AgeGateKeypad : public Component {
public:
    static void Describe(Fields<AgeGateKeypad>& fields);

    Event<const std::string&, const std::string&> ButtonReleased;

    void SetInteractable(bool isInteractable);
    bool IsInteractable() const { return _isInteractable; }
    const std::vector<Ref<UI::KUIButton>>& GetButtons() const { return _buttons; }
    /// As a tap on key `buttonId` would.
    void PressButton(int buttonId);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnButtonReleased(int index);

    std::vector<Ref<UI::KUIButton>> _buttons;
    std::vector<std::shared_ptr<Callback<void(UI::IKUIButton&)>>> _handlers;
    bool _isInteractable = true;
};

/// The texts of the gate's screen. An empty text hides its label.
class AgeGateLabels : public Component {
public:
    static void Describe(Fields<AgeGateLabels>& fields);

    static void SetValue(const Ref<UI::KUIText>& text, const std::string& value);
    static std::string GetValue(const Ref<UI::KUIText>& text);

    Ref<UI::KUIText> BottomTitle, ChallengePrompt, DetailedMessage, Title, UserInput;
};

/// The gate: it owns the challenge, collects the keys, shows the result for a moment, then asks again or answers.
class AgeGate : public Component {
public:
    static void Describe(Fields<AgeGate>& fields);

    Event<AgeGateChallengeResult> ResultReceived;

    void SetConfiguration(std::shared_ptr<Configurations::AgeGateConfiguration> configuration) {
        _configuration = std::move(configuration);
    }
    void ActivateChallenge();
    std::unique_ptr<AgeGateChallenge> CreateChallenge(AgeGateChallengeType type) const;
    void InitializeChallenge();
    void AttemptChallenge(const std::string& value);
    void ClearUserInput();
    void OnButtonReleased(const std::string& value, const std::string& localizedValue);
    void Backspace();

    AgeGateChallenge* GetChallenge() const { return _challenge.get(); }
    AgeGateChallengeResult GetResult() const { return _result; }
    const std::string& GetUserInput() const { return _userInput; }
    const Ref<AgeGateKeypad>& GetKeypad() const { return _keypad; }
    const Ref<AgeGateLabels>& GetLabels() const { return _labels; }

    AgeGateChallengeType ChallengeType = AgeGateChallengeType::Sequence;
    bool SaveBirthYear = false;
    bool ShowResultMessage = true;
    std::string LocalizedTitle;
    std::shared_ptr<IAgeGateChallengeObserver> ChallengeObserver;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    void OnChallengeResponseReceived(AgeGateChallengeResponse response);
    void DisplayMessage(const std::string& messageKey, void (AgeGate::*action)());
    void SignalResult() { ResultReceived(_result); }
    void RefreshInputLabel();
    void OnConfigurationUpdated(const std::shared_ptr<Configurations::AgeGateConfiguration>& configuration);

    float _messageDisplayDelayDuration = 1;
    Ref<AgeGateKeypad> _keypad;
    Ref<AgeGateLabels> _labels;
    std::shared_ptr<Configurations::AgeGateConfiguration> _configuration;
    std::unique_ptr<AgeGateChallenge> _challenge;
    AgeGateChallengeResult _result = AgeGateChallengeResult::Cancelled;
    std::string _userInput;
    std::string _localizedUserInput;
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
    void OnCloseButtonReleased();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnAgeGateResultReceived(AgeGateChallengeResult result);
    void SendTelemetryAgeGateOpen() const;
    void SendTelemetryAgeGateClose() const;
    void SendTelemetryAgeGateSuccess();

    Ref<AgeGate> _ageGate;
    Ref<UI::KUIButton> _closeButton;
    Ref<UI::KUIButton> _fullScreenCloseButton;
    Ref<SceneObject> _note;
    Ref<SceneObject> _titleObject;
    AgeGateFlow::OpenedAction _opened;
    AgeGateFlow::ClosedAction _closed;
    AgeGateChallengeResult _result = AgeGateChallengeResult::Cancelled;
    bool _inputMultitouchEnabledValue = true;
    std::any _viewLoadedParameters;
    RandomSource _randomState;
    std::string _firingLocation;
    std::string _location;
    bool _isFullScreenCloseEnabled = true;
};

}
