/*
 * Declares the older age-gate screens and the three adapters that let a gate work with their scene
 * parts: keypad, labels and display switches. LegacyAgeGateView builds the gate, and
 * NumberAgeGateView adds the number pad and its texts. The concrete screens differ only in the
 * question type they return and in what they adjust on the new challenge. Scene references are
 * optional throughout, and the adapters skip those that are null.
 */
#pragma once

#include "framework/foundation/patterns/Observer.h"
#include "framework/foundation/patterns/SubjectObserver.h"
#include "framework/gates/agegates/AgeGate.h"

namespace Engine {
class TextMesh;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::AgeGates::Legacy {

/// The older number pad of world buttons, as the gate's keypad: a fired button reports its id.
class LegacyAgeGateKeypad : public SubjectObserver, public IAgeGateKeypad {
public:
    static void Describe(Fields<LegacyAgeGateKeypad>& fields);

    // Slots may be null. The position in this list is what PressButton takes.
    const std::vector<Ref<UI::Components::UIButton>>& GetButtons() const { return _uiButtons; }
    void SetButtons(std::vector<Ref<UI::Components::UIButton>> buttons);

    // The OK and reset switches are only remembered here; setting them changes no button of this
    // pad.
    bool GetEnableOkButton() const override { return _enableOkButton; }
    void SetEnableOkButton(bool isEnabled) override { _enableOkButton = isEnabled; }
    bool GetEnableResetInputButton() const override { return _enableResetInputButton; }
    void SetEnableResetInputButton(bool isEnabled) override { _enableResetInputButton = isEnabled; }
    bool IsInteractable() const override { return _isInteractable; }
    // Passes the state on to the buttons held at the time of the call.
    void SetInteractable(bool isInteractable) override;
    // Plays down, up and fire on the button at this position, so the press reaches OnNotify the
    // way a real one would.
    void PressButton(int buttonId) override;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void RegisterButtons();
    void UnregisterButtons();

    std::vector<Ref<UI::Components::UIButton>> _uiButtons;
    // Starts false without disabling the buttons; the two agree only after the first
    // SetInteractable call.
    bool _isInteractable = false;
    bool _enableOkButton = false;
    bool _enableResetInputButton = false;
};

/// The older screen's 3D texts, as the gate's labels. It has no top, middle or bottom title.
class LegacyAgeGateLabels : public Component, public IAgeGateLabels {
public:
    static void Describe(Fields<LegacyAgeGateLabels>& fields);

    // Titles that this layout lacks read as empty, and writes to them are dropped, so the gate can
    // set them without checking.
    std::string GetBottomTitle() const override { return ""; }
    void SetBottomTitle(const std::string&) override {}
    // The labels keep no copy: the value is read from the scene text itself, and a missing text
    // reads as empty.
    std::string GetChallengePrompt() const override { return GetValue(_challengePromptText); }
    void SetChallengePrompt(const std::string& value) override { SetValue(_challengePromptText, value); }
    std::string GetDetailedMessage() const override { return GetValue(_detailedMessage); }
    void SetDetailedMessage(const std::string& value) override { SetValue(_detailedMessage, value); }
    std::string GetMiddleTitle() const override { return ""; }
    void SetMiddleTitle(const std::string&) override {}
    std::string GetTitle() const override { return GetValue(_titleText); }
    void SetTitle(const std::string& value) override { SetValue(_titleText, value); }
    std::string GetTopTitle() const override { return ""; }
    void SetTopTitle(const std::string&) override {}
    std::string GetUserInput() const override { return GetValue(_userInputText); }
    void SetUserInput(const std::string& value) override { SetValue(_userInputText, value); }

    const Ref<TextMesh>& GetChallengePromptText() const { return _challengePromptText; }
    // Only exchanges the reference. The earlier text keeps its content and visibility, and nothing
    // is carried over to the new one.
    void SetChallengePromptText(Ref<TextMesh> text) { _challengePromptText = std::move(text); }
    const Ref<TextMesh>& GetTitleText() const { return _titleText; }
    void SetTitleText(Ref<TextMesh> text) { _titleText = std::move(text); }
    const Ref<TextMesh>& GetUserInputText() const { return _userInputText; }
    void SetUserInputText(Ref<TextMesh> text) { _userInputText = std::move(text); }

private:
    static std::string GetValue(const Ref<TextMesh>& text);
    static void SetValue(const Ref<TextMesh>& text, const std::string& value);

    Ref<TextMesh> _challengePromptText;
    Ref<TextMesh> _titleText;
    Ref<TextMesh> _userInputText;
    Ref<TextMesh> _detailedMessage;
};

/// The older screen's close buttons and note, as the gate's display switches.
class LegacyAgeGateViewUi : public Observer, public IAgeGateViewUi {
public:
    static void Describe(Fields<LegacyAgeGateViewUi>& fields);

    bool GetFullScreenCloseButtonEnabled() const override { return _fullScreenCloseButtonEnabled; }
    void SetFullScreenCloseButtonEnabled(bool isEnabled) override;
    bool GetShowChallengeMessage() const override { return _showChallengeMessage; }
    void SetShowChallengeMessage(bool isShown) override;
    bool GetShowCloseButton() const override { return _showCloseButton; }
    void SetShowCloseButton(bool isShown) override;
    bool GetShowLeavingAppDisclaimer() const override { return _showLeavingAppDisclaimer; }
    void SetShowLeavingAppDisclaimer(bool isShown) override;
    bool GetShowTitle() const override { return _showTitle; }
    void SetShowTitle(bool isShown) override;

    const Ref<UI::Components::UIButton>& GetCloseButton() const { return _closeButton; }
    const Ref<UI::Components::UIButton>& GetFullScreenCloseButton() const { return _fullScreenCloseButton; }
    const Ref<SceneObject>& GetLeavingAppDisclaimerText() const { return _leavingAppDisclaimerText; }
    // Moves the observer registration from the old buttons to the new ones. Null is accepted for
    // parts that the screen does not have.
    void SetParts(Ref<UI::Components::UIButton> closeButton, Ref<UI::Components::UIButton> fullScreenCloseButton,
                  Ref<SceneObject> leavingNote);

    // The common end of both close buttons; it can also be called directly, without a press.
    void OnCloseButtonReleased() { CloseButtonAction(); }
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Observe(bool isObserving);

    Ref<UI::Components::UIButton> _closeButton;
    Ref<UI::Components::UIButton> _fullScreenCloseButton;
    Ref<SceneObject> _leavingAppDisclaimerText;
    Ref<SceneObject> _titleText;
    Ref<SceneObject> _challengeMessage;
    // The flags start as true but are not applied to the scene. Until a setter is called, the
    // parts keep the visibility that the scene gave them.
    bool _showLeavingAppDisclaimer = true;
    bool _showCloseButton = true;
    bool _showChallengeMessage = true;
    bool _showTitle = true;
    bool _fullScreenCloseButtonEnabled = true;
};

/// A gate screen of the older layout: it brings its own gate, with adapters over its old scene parts, and fixes the
/// kind of question by its class.
class LegacyAgeGateView : public AgeGates::AgeGateView {
public:
    static void Describe(Fields<LegacyAgeGateView>& fields);

    // Called from WhenCreated to set up the gate, so an override must not depend on anything
    // prepared later.
    virtual AgeGateChallengeType GetChallengeType() const = 0;
    // Ignores the flow's parameters, so the view and its gate agree on the same question.
    AgeGateChallengeType DetermineAgeGateType(const Flow::FlowParameters&) const override { return GetChallengeType(); }
    /// Adjusts the challenge once the gate has made it.
    virtual void ConfigureChallenge(AgeGateChallenge& /*challenge*/) {}
    // The result hooks run only while the screen is enabled, and by default they do nothing.
    virtual void OnCancelled() {}
    virtual void OnFailed() {}
    virtual void OnSuccess() {}

    // Null until WhenCreated has run.
    const Ref<LegacyAgeGateViewUi>& GetViewUi() const { return _viewUi; }

    // The three parts are handed over once, in WhenCreated. Assigning them later does not reach
    // the view adapter; SetParts does that.
    Ref<UI::Components::UIButton> CloseButton;
    Ref<UI::Components::UIButton> FullScreenCloseButton;
    Ref<SceneObject> LeavingNote;
    // Read twice: for the gate at creation and for the challenge when the gate makes it. A change
    // in between reaches only the challenge.
    int NumberOfFailsAllowed = 1;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnChallengeCreated(AgeGateChallenge& challenge);
    void OnResultReceived(AgeGateChallengeResult result);

    Ref<LegacyAgeGateViewUi> _viewUi;
};

/// The older number-pad screen: a code text, an input text and ten world buttons.
class NumberAgeGateView : public LegacyAgeGateView {
public:
    static void Describe(Fields<NumberAgeGateView>& fields);

    // Texts and buttons must be set before WhenCreated, which passes them to the labels and the
    // keypad.
    Ref<TextMesh> CodeText;
    Ref<TextMesh> InputText;
    std::vector<Ref<UI::Components::UIButton>> NumberPadButtons;
    bool AddSpaceAfterInput = false;

protected:
    void WhenCreated() override;
};

// Fixes only the question type; the retry limit from LegacyAgeGateView is the one adjustment made
// to its challenge.
class BirthYearAgeGateView : public NumberAgeGateView {
public:
    static void Describe(Fields<BirthYearAgeGateView>& fields);
    AgeGateChallengeType GetChallengeType() const override { return AgeGateChallengeType::BirthYear; }
};

class MultiplicationAgeGateView : public NumberAgeGateView {
public:
    static void Describe(Fields<MultiplicationAgeGateView>& fields);
    AgeGateChallengeType GetChallengeType() const override { return AgeGateChallengeType::Multiplication; }
};

class SequenceAgeGateView : public NumberAgeGateView {
public:
    static void Describe(Fields<SequenceAgeGateView>& fields);
    AgeGateChallengeType GetChallengeType() const override { return AgeGateChallengeType::Sequence; }
    void ConfigureChallenge(AgeGateChallenge& challenge) override;

    // Read when the challenge is created, so a later change applies only to the next one.
    int InputLength = 4;
};

// Asks for the Age question and passes its minimum age to the challenge, whichever of the two
// age-related types the gate makes.
class YearsAgeOldGateView : public NumberAgeGateView {
public:
    static void Describe(Fields<YearsAgeOldGateView>& fields);
    AgeGateChallengeType GetChallengeType() const override { return AgeGateChallengeType::Age; }
    void ConfigureChallenge(AgeGateChallenge& challenge) override;

    int GetMinimumAge() const { return _minimumAge; }

private:
    // Without a "minimumAge" field the bound is 13. There is a getter but no setter, so the scene
    // data is the way to change it.
    int _minimumAge = 13;
};

}
