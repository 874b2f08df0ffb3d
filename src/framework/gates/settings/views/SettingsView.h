#pragma once

#include "framework/gates/settings/effects/SettingsButtonEffects.h"
#include "framework/ui/layouts/Navigation.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/views/KUIView.h"

namespace Kelto::UI {
class FlowButtonEffect;
class KUIExpandableLayoutElement;
class KUIImage;
class KUIText;
}

namespace Kelto::Settings::Views::Sections {
class SettingsSection;
}

namespace Kelto::Settings::Views {

using Configurations::SettingsConfiguration;

/// The grown-ups' area: a header, the list of rows and the labels, as the settings configuration says. While it is
/// open only the interface camera draws.
class SettingsView : public UI::KUIView {
public:
    static void Describe(Fields<SettingsView>& fields);

    /// The cameras that stay on while the area is open.
    static const std::vector<std::string>& GetIgnoredCameras();

    const std::shared_ptr<SettingsConfiguration>& GetConfiguration() const { return _configuration; }
    const std::vector<Ref<Sections::SettingsSection>>& GetSections() const { return _sections; }

    void OnViewLoaded(const Flow::FlowParameters& parameters) override;
    void OnViewOpened() override;
    void OnFocusGain() override;
    void OnViewClosed() override;

protected:
    void WhenDestroyed() override;

private:
    void OnConfigurationUpdated(const std::shared_ptr<SettingsConfiguration>& configuration);
    void SetConfiguration(const std::shared_ptr<SettingsConfiguration>& configuration);
    void ApplyCustomButtons(const SettingsConfiguration& configuration);
    void UpdateEnabledSections();
    void Unsubscribe();

    std::shared_ptr<SettingsConfiguration> _configuration;
    Ref<SceneObject> _content;
    std::vector<Ref<Sections::SettingsSection>> _sections;
    /// The rows this view added, removed again before a configuration's rows go in.
    std::vector<Ref<SceneObject>> _customRows;
};

/// The area's title bar: its title follows the screen's orientation, its home button the configured action.
class SettingsHeader : public Component, public UI::IKUIStylable, public ISettingsConfigurable {
public:
    struct DefaultKeys {
        static constexpr const char* Landscape = "SETTINGS_TITLE_LABEL";
        static constexpr const char* Portrait = "SETTINGS_TITLE_LABEL_PORTRAIT";
    };

    static void Describe(Fields<SettingsHeader>& fields);

    void SetStyle(const std::shared_ptr<UI::KUIStyleResource>& style) override;
    void SetConfiguration(const std::shared_ptr<SettingsConfiguration>& configuration) override;

    /// No hardware service or no display counts as landscape.
    static bool IsPortrait();

protected:
    void WhenCreated() override;

private:
    Ref<UI::KUIImage> _background;
    Ref<UI::KUIText> _titleText;
    std::string _landscapeLocalizationKey = DefaultKeys::Landscape;
    std::string _portraitLocalizationKey = DefaultKeys::Portrait;
    Ref<UI::FlowButtonEffect> _homeButtonFlowEffect;
};

}

namespace Kelto::Settings::Navigation {

/// Arrow-key links through the settings list: within each shown group, to the nearest control of the groups above
/// and below, and to the two side controls.
class KeltoSettingsNavigationLayout : public UI::NavigationLayout {
public:
    static void Describe(Fields<KeltoSettingsNavigationLayout>& fields);

    void UpdateNavigationLinks() override;
    void Initialize(Ref<UI::CanvasElementEvents> canvasElementEvents) override;

protected:
    void WhenDestroyed() override;

private:
    std::vector<Ref<UI::NavigationGroup>> _navigationGroups;
    std::vector<Ref<UI::NavigationGroup>> _activeNavigationGroups;
    Ref<Selectable> _leftNavigationSelectable;
    Ref<Selectable> _rightNavigationSelectable;
    std::vector<Ref<UI::KUIExpandableLayoutElement>> _expandleElements;
};

}
