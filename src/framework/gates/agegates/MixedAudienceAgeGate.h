#pragma once

#include "framework/gates/agegates/AgeGate.h"

namespace Engine {
class Sprite;
}

namespace Kelto {
class AutoTimer;
class ITimer;
}

namespace Kelto::UI {
class KUIImage;
}

namespace Kelto::AgeGates {

/// The age question of the advertisement choices: up to three digits, a validate button that lights up once the age
/// looks complete, and one answer that decides.
class MixedAudienceAgeGate : public AgeGate {
public:
    static constexpr const char* PassedMixedAudienceAgeGate = "PASSED_MIXED_AUDIENCE_AGE_GATE";

    static void Describe(Fields<MixedAudienceAgeGate>& fields);

    /// Always the age question, whatever kind the request names.
    void ActivateChallenge() override;
    void OnButtonReleased(const std::string& value, const std::string& localizedValue) override;
    void Backspace() override;

    void OnClearButtonReleased(UI::IKUIButton& button);
    void OnValidateButtonReleased(UI::IKUIButton& button);
    void OnKeypadButtonReleased(const std::string& value, const std::string& localizedValue);
    void OnValidAgeTimerCompleted(ITimer& timer);
    void SetValidateButtonActive();

    bool HasSucceededGate() const { return _hasSucceededGate; }
    bool IsValidateButtonLit() const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void RegisterDelegates() override;
    void UnregisterDelegates() override;
    void OnChallengeSucceeded() override;

private:
    void SetValidateButtonUnlit();

    Ref<UI::KUIButton> _clearButton;
    Ref<UI::KUIButton> _validateButton;
    Ref<UI::KUIImage> _validateButtonImage;
    std::shared_ptr<Sprite> _validatedCheckmarkSpriteUnpressed;
    std::shared_ptr<Sprite> _validatedCheckmarkSpritePressed;
    Color _validatedCheckmarkSpritePressedColor = Color::White();
    std::shared_ptr<Sprite> _checkmarkSpriteUnpressed;
    std::shared_ptr<Sprite> _checkmarkSpritePressed;
    Color _checkmarkSpriteUnPressedColor = Color::White();
    std::unique_ptr<AutoTimer> _validAgeTimer;
    bool _hasSucceededGate = false;
};

}
