/*
 * Runs the age question from the first digit to the stored result. A key press first appends its
 * digit in OnButtonReleased, then OnKeypadButtonReleased checks the new input and either starts
 * the delay timer or lights the validate button at once. Validating submits the input, and success
 * compares the age with the adulthood age. The lit look, the keypad lock and the timer all depend
 * on _userInput, so clearing and deleting have to bring them back in step.
 */
#include "framework/gates/agegates/MixedAudienceAgeGate.h"

#include "engine/core/Strings.h"
#include "engine/ui/Sprite.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/time/AutoTimer.h"
#include "framework/gates/agegates/AgeGateChallenges.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIImage.h"

namespace Kelto::AgeGates {

REGISTER_TYPE(MixedAudienceAgeGate, AgeGate);

// Every field is optional, so a scene may lack any of these widgets; the null checks throughout
// the class depend on that.
void MixedAudienceAgeGate::Describe(Fields<MixedAudienceAgeGate>& fields) {
    fields.Optional("clearButton", &MixedAudienceAgeGate::_clearButton);
    fields.Optional("validateButton", &MixedAudienceAgeGate::_validateButton);
    fields.Optional("validateButtonImage", &MixedAudienceAgeGate::_validateButtonImage);
    fields.Optional("validatedCheckmarkSpriteUnpressed", &MixedAudienceAgeGate::_validatedCheckmarkSpriteUnpressed);
    fields.Optional("validatedCheckmarkSpritePressed", &MixedAudienceAgeGate::_validatedCheckmarkSpritePressed);
    fields.Optional("validatedCheckmarkSpritePressedColor",
                    &MixedAudienceAgeGate::_validatedCheckmarkSpritePressedColor);
}

void MixedAudienceAgeGate::WhenCreated() {
    AgeGate::WhenCreated();
    // The plain look is remembered here, before anything can light the button, because
    // SetValidateButtonUnlit has no other source for it.
    if (_validateButton && _validateButtonImage) {
        _checkmarkSpriteUnpressed = _validateButtonImage->GetSprite();
        _checkmarkSpriteUnPressedColor = _validateButtonImage->GetColor();
        _checkmarkSpritePressed = _validateButton->GetSpriteState().PressedSprite;
    }
    const auto& configuration = GetAgeGateConfiguration();
    // Without a configuration the delay is 0 seconds.
    _validAgeTimer = std::make_unique<AutoTimer>(configuration ? configuration->AgeEnteredDelay : 0.0f);
    _validAgeTimer->Completed.Add(this, &MixedAudienceAgeGate::OnValidAgeTimerCompleted);
    _hasSucceededGate = false;
}

void MixedAudienceAgeGate::WhenDestroyed() {
    AgeGate::WhenDestroyed();
    if (_validAgeTimer) _validAgeTimer->Dispose();
    _validAgeTimer.reset();
    // Sent on every destruction, so a gate closed without an answer also reports "False".
    KeltoTelemetry::LogEvent("AgeGate.UserType", {{"result", _hasSucceededGate ? "True" : "False"}});
}

void MixedAudienceAgeGate::ActivateChallenge() {
    // Set before the base call, so that the base already works with the age kind.
    ChallengeType = AgeGateChallengeType::Age;
    AgeGate::ActivateChallenge();
}

void MixedAudienceAgeGate::RegisterDelegates() {
    AgeGate::RegisterDelegates();
    // After the gate's own handler, so that it sees the input with the new digit.
    if (GetKeypad()) GetKeypad()->ButtonReleased.Add(this, &MixedAudienceAgeGate::OnKeypadButtonReleased);
    if (_clearButton) _clearButton->Released.Add(this, &MixedAudienceAgeGate::OnClearButtonReleased);
    if (_validateButton) _validateButton->Released.Add(this, &MixedAudienceAgeGate::OnValidateButtonReleased);
}

void MixedAudienceAgeGate::UnregisterDelegates() {
    AgeGate::UnregisterDelegates();
    // Each Remove mirrors an Add above. Keep the two lists matched, or a gate that registers again
    // would handle one press twice.
    if (GetKeypad()) GetKeypad()->ButtonReleased.Remove(this, &MixedAudienceAgeGate::OnKeypadButtonReleased);
    if (_clearButton) _clearButton->Released.Remove(this, &MixedAudienceAgeGate::OnClearButtonReleased);
    if (_validateButton) _validateButton->Released.Remove(this, &MixedAudienceAgeGate::OnValidateButtonReleased);
}

void MixedAudienceAgeGate::OnButtonReleased(const std::string& value, const std::string&) {
    // Accepts a digit while the input holds zero to two characters. With one character per press,
    // "1", "2", "0" gives "120", and the third press locks the keypad.
    if (value.empty() || _userInput.size() > 2) return;
    // The plain digit is what counts and what shows.
    _userInput += value;
    SetUserInputText(_userInput);
    if (_userInput.size() == 3) LockKeypad();
}

void MixedAudienceAgeGate::OnKeypadButtonReleased(const std::string&, const std::string&) {
    // The timer is checked too, since it exists only between WhenCreated and WhenDestroyed.
    if (!GetChallenge() || !GetChallenge()->IsValidResponse(_userInput) || !_validAgeTimer) return;
    // Resetting before the start makes the delay count from the latest digit: with a delay of 2
    // seconds and valid digits at 0 and 1.5, the button lights at 3.5. Three digits cannot grow
    // further, so they need no wait.
    _validAgeTimer->Reset();
    if (_userInput.size() == 3)
        SetValidateButtonActive();
    else
        _validAgeTimer->Start();
}

void MixedAudienceAgeGate::OnValidAgeTimerCompleted(ITimer&) { SetValidateButtonActive(); }

void MixedAudienceAgeGate::SetValidateButtonActive() {
    if (_validateButton) {
        // Works on a copy and changes only the pressed sprite, so the button's other state sprites
        // survive.
        SpriteState state = _validateButton->GetSpriteState();
        state.PressedSprite = _validatedCheckmarkSpritePressed;
        _validateButton->SetSpriteState(state);
    }
    if (_validateButtonImage) {
        _validateButtonImage->SetSprite(_validatedCheckmarkSpriteUnpressed);
        _validateButtonImage->SetColor(_validatedCheckmarkSpritePressedColor);
    }
}

void MixedAudienceAgeGate::SetValidateButtonUnlit() {
    // Stopped first, or a delay still running would light the button again after it was cleared.
    if (_validAgeTimer) _validAgeTimer->Stop();
    if (_validateButton) {
        SpriteState state = _validateButton->GetSpriteState();
        state.PressedSprite = _checkmarkSpritePressed;
        _validateButton->SetSpriteState(state);
    }
    if (_validateButtonImage) {
        _validateButtonImage->SetSprite(_checkmarkSpriteUnpressed);
        _validateButtonImage->SetColor(_checkmarkSpriteUnPressedColor);
    }
}

// No flag is kept; the answer is read from the image. It is reliable only if the lit look differs
// from the plain one in sprite or colour.
bool MixedAudienceAgeGate::IsValidateButtonLit() const {
    return _validateButtonImage && _validateButtonImage->GetColor() == _validatedCheckmarkSpritePressedColor &&
           _validateButtonImage->GetSprite() == _validatedCheckmarkSpriteUnpressed;
}

// The lit look is not checked here: the current input is submitted as it stands.
void MixedAudienceAgeGate::OnValidateButtonReleased(UI::IKUIButton&) { AttemptChallenge(_userInput); }

void MixedAudienceAgeGate::OnClearButtonReleased(UI::IKUIButton&) {
    ClearUserInput();
    SetValidateButtonUnlit();
    UnlockKeypad();
}

void MixedAudienceAgeGate::Backspace() {
    AgeGate::Backspace();
    // The base has already shortened the input, so "120" is now "12" and there is room for a digit
    // again.
    if (_userInput.size() <= 2) UnlockKeypad();
    if (_userInput.empty()) SetValidateButtonUnlit();
}

void MixedAudienceAgeGate::OnChallengeSucceeded() {
    // The result message clears the input, so the age is read first.
    const auto age = Strings::ParseInt(_userInput);
    // Input that does not parse as a number counts as not succeeded.
    _hasSucceededGate = age && *age > UserInfo::Current().GetAdulthoodAge();
    AgeGate::OnChallengeSucceeded();
    // Stored after any successful challenge, even when _hasSucceededGate is false.
    if (!Saving::SaveManager::IsInstanceNull()) Saving::SaveManager::Instance()->Save(PassedMixedAudienceAgeGate, true);
}

}
