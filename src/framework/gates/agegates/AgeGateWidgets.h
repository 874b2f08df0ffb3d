/*
 * Declares the components that make up the age gate's screen: keys, texts, switchable parts, and
 * the effects and selection helpers around them. The keypad, the labels and the view each
 * implement an interface, and their getters also hand out the concrete widgets. The view holds
 * references to the keypad and the labels, so both can be reached from it. Display flags are
 * stored beside the widgets, privately, and change through setters. The smaller components share
 * no state with the view; each works on the references it holds itself.
 */
#pragma once

#include "engine/tween/Tween.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"
#include "framework/gates/agegates/AgeGateInterfaces.h"
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/layouts/Navigation.h"
#include "framework/ui/widgets/KUIButton.h"

namespace Engine {
// These types appear below only behind Ref or shared_ptr, so a declaration is enough. Tween is a
// member by value, and KUIButton, KUIButtonEffect and NavigationLayout are base classes, so those
// need their full headers.
class AudioClip;
class EventSystem;
class Image;
class RectTransform;
class Texture;
class VerticalLayoutGroup;
}

namespace Kelto::UI {
class KUIDropdown;
class KUIGrayscaleImage;
class KUIImage;
class KUIText;
}

namespace Kelto::AgeGates {

class AgeGateChallenge;
class AgeGateKeypad;
class AgeGateLabels;
class ChallengePromptDebugUI;
// Declared early because AgeGateViewUi holds a Ref to it above its definition; the same goes for
// ChallengePromptDebugUI.
class ExitGateTitleText;

/// A number key: it stands for its digit whatever its label shows.
class AgeGateKeypadButton : public UI::KUIButton {
public:
    static void Describe(Fields<AgeGateKeypadButton>& fields);

    // Use this and not the label when the digit matters, since a label can show another text.
    // There is no setter, and a key that was given no number answers 0, just like a real zero key.
    int GetButtonNumber() const { return _buttonNumber; }

private:
    int _buttonNumber = 0;
};

/// Every key of the gate's screen: the number keys, the shape keys and the T-shirt keys, plus OK and reset.
class AgeGateKeypad : public Component, public IAgeGateKeypad {
public:
    static void Describe(Fields<AgeGateKeypad>& fields);

    // These three getters return the stored flag and do not ask the widgets, so a button changed
    // directly through GetOkButton() or GetResetInputButton() is not reflected here.
    bool GetEnableOkButton() const override { return _enableOkButton; }
    void SetEnableOkButton(bool isEnabled) override;
    bool GetEnableResetInputButton() const override { return _enableResetInputButton; }
    void SetEnableResetInputButton(bool isEnabled) override;
    bool IsInteractable() const override { return _isInteractable; }
    void SetInteractable(bool isInteractable) override;
    void PressButton(int buttonId) override;

    // The two lists are separate members and nothing in this class ties their lengths together, so
    // check an index against the list it is used on. The returned references are valid only as
    // long as this component lives.
    const std::vector<Ref<UI::KUIButton>>& GetButtons() const { return _buttons; }
    const std::vector<Ref<UI::KUIText>>& GetButtonDigitTexts() const { return _buttonDigitTexts; }
    const Ref<UI::KUIButton>& GetOkButton() const { return _okButton; }
    const Ref<UI::KUIButton>& GetResetInputButton() const { return _resetInputButton; }

    // The handlers receive the button that was released, so one handler can serve many keys and
    // tell them apart by the argument. OK and reset have handlers of their own because they are
    // not input values.
    void OnButtonReleased(UI::IKUIButton& button);
    void OnOkButtonReleased(UI::IKUIButton& button);
    void OnResetInputButtonReleased(UI::IKUIButton& button);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::vector<Ref<UI::KUIButton>> _buttons;
    std::vector<Ref<UI::KUIText>> _buttonDigitTexts;
    Ref<UI::KUIButton> _resetInputButton;
    Ref<UI::KUIButton> _okButton;
    // The defaults differ: a new keypad accepts presses, but OK and reset count as disabled until
    // something enables them. A challenge that needs either one has to ask for it.
    bool _isInteractable = true;
    bool _enableResetInputButton = false;
    bool _enableOkButton = false;
};

/// The texts of the gate's screen.
class AgeGateLabels : public Component, public IAgeGateLabels {
public:
    static void Describe(Fields<AgeGateLabels>& fields);

    /// Shows the label only with a text.
    static void SetValue(const Ref<UI::KUIText>& text, const std::string& value);
    // Returns a copy, so the caller may keep or change it without touching the label.
    static std::string GetValue(const Ref<UI::KUIText>& text);

    // All seven pairs go through the two static helpers, so they follow one rule. For example,
    // SetBottomTitle with an empty text hides the bottom label, and a later call with a real text
    // shows it again. A change to SetValue therefore affects every label at once.
    std::string GetBottomTitle() const override { return GetValue(_bottomTitleText); }
    void SetBottomTitle(const std::string& value) override { SetValue(_bottomTitleText, value); }
    std::string GetChallengePrompt() const override { return GetValue(_challengePromptText); }
    void SetChallengePrompt(const std::string& value) override { SetValue(_challengePromptText, value); }
    std::string GetDetailedMessage() const override { return GetValue(_detailedMessage); }
    void SetDetailedMessage(const std::string& value) override { SetValue(_detailedMessage, value); }
    std::string GetMiddleTitle() const override { return GetValue(_middleTitleText); }
    void SetMiddleTitle(const std::string& value) override { SetValue(_middleTitleText, value); }
    std::string GetTitle() const override { return GetValue(_titleText); }
    void SetTitle(const std::string& value) override { SetValue(_titleText, value); }
    std::string GetTopTitle() const override { return GetValue(_topTitleText); }
    void SetTopTitle(const std::string& value) override { SetValue(_topTitleText, value); }
    std::string GetUserInput() const override { return GetValue(_userInputText); }
    void SetUserInput(const std::string& value) override { SetValue(_userInputText, value); }

    // Only these two labels are handed out as widgets, for callers that must change more than the
    // text. Writing a value through them bypasses SetValue and so also its showing and hiding.
    const Ref<UI::KUIText>& GetTitleText() const { return _titleText; }
    const Ref<UI::KUIText>& GetTopTitleText() const { return _topTitleText; }

private:
    Ref<UI::KUIText> _bottomTitleText;
    Ref<UI::KUIText> _challengePromptText;
    Ref<UI::KUIText> _detailedMessage;
    Ref<UI::KUIText> _middleTitleText;
    Ref<UI::KUIText> _titleText;
    Ref<UI::KUIText> _topTitleText;
    Ref<UI::KUIText> _userInputText;
};

/// Every part of the gate's screen, which the challenges switch on and off, and the screen's display switches.
class AgeGateViewUi : public Component, public IAgeGateViewUi {
public:
    static void Describe(Fields<AgeGateViewUi>& fields);

    // Like the keypad's, these getters report the stored flag. Switching a scene object through
    // one of the references below leaves the flag as it was, so use the setter when later code
    // will read the flag.
    bool GetFullScreenCloseButtonEnabled() const override { return _fullScreenCloseButtonEnabled; }
    // The interface setter only forwards, so both names lead to the same effect and the behaviour
    // needs changing in one place, SetFullScreenButtonState.
    void SetFullScreenCloseButtonEnabled(bool isEnabled) override { SetFullScreenButtonState(isEnabled); }
    bool GetShowChallengeMessage() const override { return _showChallengeMessage; }
    void SetShowChallengeMessage(bool isShown) override;
    bool GetShowCloseButton() const override { return _showCloseButton; }
    void SetShowCloseButton(bool isShown) override;
    bool GetShowLeavingAppDisclaimer() const override { return _showLeavingAppDisclaimer; }
    void SetShowLeavingAppDisclaimer(bool isShown) override;
    bool GetShowTitle() const override { return _showTitle; }
    void SetShowTitle(bool isShown) override;

    void SetFullScreenButtonState(bool isEnabled);
    // This and the next two switches have no matching getter or flag in the class. A caller that
    // must know the state has to look at the object itself.
    void SetShowExitGateESRBLogo(bool isShown);
    void SetDetailedMessageActive(bool isActive);
    /// The prompt, the typed input, every keypad and the drop-down with its confirm button.
    void SetInteractiveUIElementsActive(bool isActive);
    /// Shakes the card and plays the fail sound.
    void DoFailFeedback();
    void OnCloseButtonReleased(UI::IKUIButton& button);

    // Each getter returns a reference to the member, so no Ref is copied, and the result must not
    // outlive this component. A Ref can be empty, so test it before use, as MixedAudienceAgeGate
    // does with its buttons.
    const Ref<UI::KUIButton>& GetCloseButton() const { return _closeButton; }
    const Ref<RectTransform>& GetCloseButtonGraphic() const { return _closeButtonGraphic; }
    const Ref<UI::KUIButton>& GetFullScreenCloseButton() const { return _fullScreenCloseButton; }
    const Ref<UI::KUIText>& GetLeavingAppDisclaimerText() const { return _leavingAppDisclaimerText; }
    const Ref<SceneObject>& GetChallengeMessage() const { return _challengeMessage; }
    const Ref<SceneObject>& GetTitleText() const { return _titleText; }
    const Ref<UI::KUIImage>& GetTopSectionBackground() const { return _topSectionBackground; }
    const Ref<SceneObject>& GetChallengePromptText() const { return _challengePromptText; }
    const Ref<ChallengePromptDebugUI>& GetDebugPromptText() const { return _debugPromptText; }
    const Ref<SceneObject>& GetUserInputField() const { return _userInputField; }
    const Ref<SceneObject>& GetKeypadNumbers() const { return _keypadNumbers; }
    const Ref<SceneObject>& GetInputLayout() const { return _inputLayout; }
    const Ref<RectTransform>& GetBackground() const { return _background; }
    const Ref<UI::KUIGrayscaleImage>& GetBackgroundGrayscaleImage() const { return _backgroundGrayscaleImage; }
    const Ref<VerticalLayoutGroup>& GetVerticalLayout() const { return _verticalLayout; }
    const Ref<VerticalLayoutGroup>& GetRightTextVerticalLayout() const { return _rightTextVerticalLayout; }
    const Ref<AgeGateKeypad>& GetKeypad() const { return _keypad; }
    const Ref<AgeGateLabels>& GetLabels() const { return _labels; }
    const Ref<SceneObject>& GetDetailedMessage() const { return _detailedMessage; }
    const Ref<SceneObject>& GetTitleLayoutElement() const { return _titleLayoutElement; }
    const Ref<SceneObject>& GetAgeGateFailShakeTarget() const { return _ageGateFailShakeTarget; }
    const Ref<SceneObject>& GetKeypadShapes() const { return _keypadShapes; }
    const Ref<UI::KUIGrayscaleImage>& GetKeypadBackground() const { return _keypadBackground; }
    const Ref<UI::KUIImage>& GetAppImage() const { return _appImage; }
    const Ref<UI::KUIImage>& GetTitleBackground() const { return _titleBackground; }
    const Ref<SceneObject>& GetKeypadTShirt() const { return _keypadTShirt; }
    const Ref<SceneObject>& GetExitGateContent() const { return _exitGateContent; }
    const Ref<ExitGateTitleText>& GetExitGateTitle() const { return _exitGateTitleText; }
    const Ref<UI::KUIButton>& GetExitGateBackButton() const { return _exitGateBackButton; }
    const Ref<UI::KUIImage>& GetExitGateAppImage() const { return _exitGateAppImage; }
    const Ref<SceneObject>& GetExitGateESRBLogo() const { return _exitGateESRBLogo; }
    const Ref<UI::KUIDropdown>& GetDropdown() const { return _dropdown; }
    const Ref<UI::KUIButton>& GetDropdownConfirmButton() const { return _dropDownConfirmButton; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Ref<UI::KUIButton> _closeButton;
    Ref<RectTransform> _closeButtonGraphic;
    Ref<UI::KUIButton> _fullScreenCloseButton;
    Ref<UI::KUIText> _leavingAppDisclaimerText;
    // All five switches start as true, the opposite of the keypad's OK and reset flags. A screen
    // that wants less has to turn parts off explicitly.
    bool _showLeavingAppDisclaimer = true;
    bool _showCloseButton = true;
    bool _showChallengeMessage = true;
    bool _showTitle = true;
    bool _fullScreenCloseButtonEnabled = true;
    // The message, title, prompt and input field are held as whole scene objects, which suits
    // switching them on and off. Their wording is written through AgeGateLabels, which holds text
    // widgets under partly the same names; do not confuse its _titleText with the one here.
    Ref<SceneObject> _challengeMessage;
    Ref<SceneObject> _titleText;
    Ref<UI::KUIImage> _topSectionBackground;
    Ref<SceneObject> _challengePromptText;
    Ref<ChallengePromptDebugUI> _debugPromptText;
    Ref<SceneObject> _userInputField;
    Ref<SceneObject> _keypadNumbers;
    Ref<SceneObject> _inputLayout;
    Ref<RectTransform> _background;
    Ref<UI::KUIGrayscaleImage> _backgroundGrayscaleImage;
    Ref<VerticalLayoutGroup> _verticalLayout;
    Ref<VerticalLayoutGroup> _rightTextVerticalLayout;
    Ref<AgeGateKeypad> _keypad;
    Ref<AgeGateLabels> _labels;
    Ref<SceneObject> _detailedMessage;
    Ref<SceneObject> _titleLayoutElement;
    Ref<SceneObject> _ageGateFailShakeTarget;
    Ref<SceneObject> _keypadShapes;
    Ref<UI::KUIGrayscaleImage> _keypadBackground;
    Ref<UI::KUIImage> _appImage;
    Ref<UI::KUIImage> _titleBackground;
    Ref<SceneObject> _keypadTShirt;
    Ref<SceneObject> _exitGateContent;
    Ref<ExitGateTitleText> _exitGateTitleText;
    Ref<UI::KUIButton> _exitGateBackButton;
    Ref<UI::KUIImage> _exitGateAppImage;
    Ref<SceneObject> _exitGateESRBLogo;
    std::shared_ptr<AudioClip> _exitGateFailSFX;
    Ref<UI::KUIDropdown> _dropdown;
    Ref<UI::KUIButton> _dropDownConfirmButton;
    // Held by value as a member, so it lasts as long as the view and not just for the call that
    // starts it. That is also why Tween.h is included above.
    Tween _punchTween;
};

/// The exit gate's title in four parts, the app's name set apart.
class ExitGateTitleText : public Component {
public:
    static void Describe(Fields<ExitGateTitleText>& fields);

    /// "[APP_NAME]" in the first part becomes the app's name.
    void SetText(const std::string& firstPart, const std::string& appName, const std::string& middlePart,
                 const std::string& endPart);

private:
    // The fields are in alphabetical order, not in reading order. SetText takes the parts as first
    // part, app name, middle part, end part, so match them by name when wiring or changing them.
    Ref<UI::KUIText> _appName;
    Ref<UI::KUIText> _endPart;
    Ref<UI::KUIText> _firstPartText;
    Ref<UI::KUIText> _middlePart;
};

/// The picture printed on a T-shirt key.
class ExitGateShirtGraphic : public Component {
public:
    static void Describe(Fields<ExitGateShirtGraphic>& fields);

    /// Also makes the picture fully opaque.
    void SetSprite(std::shared_ptr<Texture> texture);
    // Call this after SetSprite, which resets the picture to fully opaque. SetAlpha(0.5) followed
    // by SetSprite leaves an alpha of 1, while the reverse order leaves 0.5.
    void SetAlpha(float alpha);
    const Ref<UI::KUIImage>& GetTargetImage() const { return _targetImage; }

private:
    Ref<UI::KUIImage> _targetImage;
};

/// Darkens a black key while it is held; keys of other colours stay as they are.
class PressedButtonEffect : public UI::KUIButtonEffect {
public:
    static void Describe(Fields<PressedButtonEffect>& fields);

    // Deselection is handled as well as release, because a held key can lose its selection without
    // a release reaching it.
    void OnButtonDeselected(UI::IKUIButton& button) override;
    void OnButtonPressed(UI::IKUIButton& button) override;
    void OnButtonReleased(UI::IKUIButton& button) override;

    Ref<UI::KUIImage> Image;
    // Each colour channel is 53 of 255, about 0.21, which gives a dark grey; the alpha of 255
    // keeps it opaque.
    Color HighlightedColor = Color::FromBytes(53, 53, 53, 255);

private:
    void Restore();

    // White until another colour is stored, so putting it back before a press has stored the key's
    // own colour would turn the key white.
    Color _previousColor = Color::White();
};

/// In development builds, the answer of the challenge on show.
class ChallengePromptDebugUI : public Component {
public:
    static void Describe(Fields<ChallengePromptDebugUI>& fields);

    // Takes the challenge itself, not a finished text, so the answer is worked out from it.
    // ParseAnswerFromChallenge is more than a query: it can also hide this display, which is why
    // it is not const.
    void SetDebugDisplay(const AgeGateChallenge& challenge);
    /// Empty, and hidden, for a challenge without one answer.
    std::string ParseAnswerFromChallenge(const AgeGateChallenge& challenge);

protected:
    void WhenCreated() override;

private:
    Ref<UI::KUIText> _text;
};

/// The key links of the gate: each group among itself, with the close button above them all.
class AgeGateNavigationLayout : public UI::NavigationLayout {
public:
    static void Describe(Fields<AgeGateNavigationLayout>& fields);

    // Replaces the base layout's step for linking, so the gate's own grouping applies wherever the
    // base asks for an update.
    void UpdateNavigationLinks() override;
    // Takes one group by reference, so the group must exist; an empty Ref from the list below has
    // to be skipped before the call.
    void SetCloseButtonNavigation(const UI::NavigationGroup& group);

private:
    std::vector<Ref<UI::NavigationGroup>> _navigationGroups;
    Ref<Selectable> _closeButton;
};

/// Chooses what a key press first selects, by the kind of challenge.
class AgeGateEventSystemInitializer : public Component {
public:
    static void Describe(Fields<AgeGateEventSystemInitializer>& fields);

    // Needs the kind of challenge, so call it once that is known, and again if the kind changes,
    // since the component stores no kind of its own.
    void Initialize(AgeGateChallengeType type);

private:
    // Two candidates are kept: one for the shape challenge, whose keys differ from the number
    // keys, and a default.
    Ref<SceneObject> _defaultFirstSelected;
    Ref<EventSystem> _eventSystem;
    Ref<SceneObject> _shapeGateFirstSelected;
};

}
