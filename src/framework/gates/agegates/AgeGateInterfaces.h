#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::AgeGates {

/// The keys a gate reads. Older screens bring their own keypad, so the gate knows it only by this.
class IAgeGateKeypad {
public:
    virtual ~IAgeGateKeypad() = default;

    /// The value a key stands for, and the text it shows (empty when it shows none worth typing).
    Event<const std::string&, const std::string&> ButtonReleased;
    Event<> OkButtonReleased;
    Event<> ResetInputButtonReleased;

    virtual bool GetEnableOkButton() const = 0;
    virtual void SetEnableOkButton(bool isEnabled) = 0;
    virtual bool GetEnableResetInputButton() const = 0;
    virtual void SetEnableResetInputButton(bool isEnabled) = 0;
    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool isInteractable) = 0;
    /// As a tap on key `buttonId` would.
    virtual void PressButton(int buttonId) = 0;
};

/// The texts a gate writes. An empty text hides its label.
class IAgeGateLabels {
public:
    virtual ~IAgeGateLabels() = default;

    virtual std::string GetBottomTitle() const = 0;
    virtual void SetBottomTitle(const std::string& value) = 0;
    virtual std::string GetChallengePrompt() const = 0;
    virtual void SetChallengePrompt(const std::string& value) = 0;
    virtual std::string GetDetailedMessage() const = 0;
    virtual void SetDetailedMessage(const std::string& value) = 0;
    virtual std::string GetMiddleTitle() const = 0;
    virtual void SetMiddleTitle(const std::string& value) = 0;
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& value) = 0;
    virtual std::string GetTopTitle() const = 0;
    virtual void SetTopTitle(const std::string& value) = 0;
    virtual std::string GetUserInput() const = 0;
    virtual void SetUserInput(const std::string& value) = 0;
};

/// The display switches of a gate's screen, and its ways out without an answer.
class IAgeGateViewUi {
public:
    virtual ~IAgeGateViewUi() = default;

    /// Raised by the close button, the dimmed screen behind the gate and the exit gate's back button.
    Event<> CloseButtonAction;

    virtual bool GetFullScreenCloseButtonEnabled() const = 0;
    virtual void SetFullScreenCloseButtonEnabled(bool isEnabled) = 0;
    virtual bool GetShowChallengeMessage() const = 0;
    virtual void SetShowChallengeMessage(bool isShown) = 0;
    virtual bool GetShowCloseButton() const = 0;
    virtual void SetShowCloseButton(bool isShown) = 0;
    virtual bool GetShowLeavingAppDisclaimer() const = 0;
    virtual void SetShowLeavingAppDisclaimer(bool isShown) = 0;
    virtual bool GetShowTitle() const = 0;
    virtual void SetShowTitle(bool isShown) = 0;
};

}
