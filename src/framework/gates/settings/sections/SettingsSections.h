#pragma once

#include "framework/flow/views/ViewComponent.h"
#include "framework/gates/settings/effects/SettingsButtonEffects.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUIExpandableSection.h"

namespace Engine {
class RectTransform;
}

namespace Kelto::UI {
class KUIButton;
class KUIImage;
class KUIText;
class KUITextContent;
class KUIToggleSwitch;
class IKUIButton;
}

namespace Kelto::Localization {
class Locale;
}

namespace Kelto::Settings::Views::Sections {

using Configurations::SettingsConfiguration;

/// One row of the settings list. The configuration decides whether it shows; the view's style colours it.
class SettingsSection : public UI::KUIExpandableSection, public ISettingsConfigurable, public UI::IKUIStylable {
public:
    static void Describe(Fields<SettingsSection>& fields);

    Ref<UI::KUIImage> Background;
    Ref<UI::KUIText> Label;
    /// What is shown or hidden.
    Ref<RectTransform> SectionContainer;
    std::string SectionId;

    /// Prepares the row when the configuration lets it show, and hides it otherwise; showing it again is left to
    /// `UpdateEnabledStatus`.
    void SetConfiguration(const std::shared_ptr<SettingsConfiguration>& configuration) override;
    void SetStyle(const std::shared_ptr<UI::KUIStyleResource>& style) override;
    virtual void UpdateEnabledStatus();
    /// False without a configuration.
    virtual bool IsSectionEnabled() const;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual void Initialize(const std::shared_ptr<SettingsConfiguration>& /*configuration*/) {}
    virtual void RegisterDelegates() {}
    virtual void UnregisterDelegates() {}
    void SetSectionActive(bool isActive);
    const std::shared_ptr<SettingsConfiguration>& GetConfiguration() const { return _configuration; }

private:
    std::shared_ptr<SettingsConfiguration> _configuration;
};

/// A row with an on/off switch whose value lives in the user's preferences.
class ToggleSwitchSection : public SettingsSection {
public:
    static void Describe(Fields<ToggleSwitchSection>& fields);

    virtual bool LoadState() const = 0;
    virtual void SaveState(bool isOn) = 0;

protected:
    const Ref<UI::KUIToggleSwitch>& GetToggleSwitch() const { return _toggleSwitch; }
    void WhenCreated() override;
    void RegisterDelegates() override;
    void UnregisterDelegates() override;

private:
    void OnValueChanged(bool isOn) { SaveState(isOn); }

    Ref<UI::KUIToggleSwitch> _toggleSwitch;
};

class MusicSection : public ToggleSwitchSection {
public:
    bool LoadState() const override;
    void SaveState(bool isOn) override;
};

/// Its switch's own press is heard both ways: turning off lets it finish before the effects go quiet, and turning
/// on plays it again once they are back, since the finger went down while they were off.
class SoundEffectsSection : public ToggleSwitchSection {
public:
    bool LoadState() const override;
    void SaveState(bool isOn) override;
};

class VoiceoversSection : public ToggleSwitchSection {
public:
    bool LoadState() const override;
    void SaveState(bool isOn) override;
};

/// The switch that lets grown-ups turn the advertisements off.
class AdvertisementsSection : public SettingsSection {
public:
    static void Describe(Fields<AdvertisementsSection>& fields);

    bool IsSectionEnabled() const override { return SettingsSection::IsSectionEnabled(); }

protected:
    void WhenCreated() override;
    void RegisterDelegates() override;
    void UnregisterDelegates() override;

private:
    void OnValueChanged(bool isOn);

    Ref<UI::KUIToggleSwitch> _advertisementsToggle;
};

/// The questions and answers of the help document, laid out at the row's first opening and again at each change of
/// language.
class HowToPlaySection : public SettingsSection {
public:
    static void Describe(Fields<HowToPlaySection>& fields);

    /// Each question's lines in bold, each followed by its answer; pairs missing a text are left out.
    static std::string BuildText(const OrderedMap<std::string, std::string>& questionsToAnswers);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void EachFrame() override;
    void Initialize(const std::shared_ptr<SettingsConfiguration>& configuration) override;
    void RegisterDelegates() override;
    void UnregisterDelegates() override;
    /// The text that the body shows, in the current language.
    virtual std::string BuildContent(const SettingsConfiguration& configuration) const;

private:
    void OnExpandableOpenStarted() { SetDisplayContent(_content); }
    void SetDisplayContent(const std::string& value);
    void OnLayoutCompleted() { _isConstraintsUpdateRequested = true; }
    void OnLocaleUpdated(const Localization::Locale& locale);

    Ref<UI::KUIExpandableLayoutElement> _expandableSection;
    Ref<UI::KUITextContent> _contentDisplay;
    bool _isConstraintsUpdateRequested = false;
    std::string _content;
};

/// The privacy text of this program, laid out like the help: at the first opening and at each change of language.
class PrivacyPolicySection : public HowToPlaySection {
protected:
    std::string BuildContent(const SettingsConfiguration& configuration) const override;
};

/// The credits document, laid out at the row's first opening.
class CreditsSection : public SettingsSection {
public:
    static void Describe(Fields<CreditsSection>& fields);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Initialize(const std::shared_ptr<SettingsConfiguration>& configuration) override;

private:
    void OnExpandableOpenStarted();

    Ref<UI::KUIExpandableLayoutElement> _expandableSection;
    Ref<UI::KUITextContent> _contentDisplay;
    std::string _content;
};

/// Shows only while some code has registered what a reset clears.
class ResetSection : public SettingsSection {
public:
    static void Describe(Fields<ResetSection>& fields);

    bool IsSectionEnabled() const override;

protected:
    void RegisterDelegates() override;
    void UnregisterDelegates() override;

private:
    void OnResetButtonReleased(UI::IKUIButton& button);

    Ref<UI::KUIButton> _resetButton;
};

}

namespace Kelto::Settings::Views::ViewComponents {

/// Shows the advertisements row again whenever the settings view comes back to the front.
class AdvertisementsSectionViewComponent : public Flow::ViewComponent {
public:
    static void Describe(Fields<AdvertisementsSectionViewComponent>& fields);

    void OnFocusGain() override;

private:
    Ref<RectTransform> _sectionContainer;
};

}
