#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/data/configuration/UrlMap.h"
#include "framework/flow/FlowParameters.h"
#include "framework/flow/localization/configurations/UserPreferences.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

#include <set>

namespace Kelto::Settings::LocalizedTextFile {
class PrivacyPolicyConfiguration;
class UserAgreementConfiguration;
class HelpAndFaqConfiguration;
}

namespace Kelto::Settings::Help {
class HelpConfiguration;
}

namespace Kelto::Settings::Credits {
class CreditsConfiguration;
}

namespace Kelto::Settings::Configurations {

enum class SettingsUrlType : std::int32_t {
    None = 0,
    Kelto = 1,
    Facebook = 2,
    MoreApps = 3,
    MoreFaq = 4,
    PrivacyPolicy = 5,
    UserAgreement = 6,
    Youtube = 7
};
ENUM_NAMES(SettingsUrlType, None, Kelto, Facebook, MoreApps, MoreFaq, PrivacyPolicy, UserAgreement, Youtube)

/// A list of things to do that a settings row runs, in the order they were given.
class SettingsFunctionHandler {
public:
    explicit SettingsFunctionHandler(const std::vector<Callback<>>& actions);
    virtual ~SettingsFunctionHandler() = default;

    Event<> Actions;

protected:
    void InvokeActions() { Actions(); }
    /// Nothing for an empty action or without a flow manager.
    static void TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters = {});
};

/// What the reset row clears, asked for again in a prompt before it runs.
class ResetHandler : public SettingsFunctionHandler, public std::enable_shared_from_this<ResetHandler> {
public:
    using SettingsFunctionHandler::SettingsFunctionHandler;

    void ShowConfirmationPrompt();
};

/// What the settings area shows and where its links lead; the remote document "Settings" over the built-in asset.
class SettingsConfiguration : public FilterableConfiguration {
public:
    /// The rating board's logo button.
    struct ExternalLogo {
        bool Show = true;
        bool CanTap = true;
        std::string Url;
        bool UseAgeGate = false;

        bool operator==(const ExternalLogo&) const = default;
    };

    struct Defaults {
        static const ExternalLogo& ESRB();
    };

    struct Keys {
        static constexpr const char* PrivacyPolicy = "PrivacyPolicyUrl";
        static constexpr const char* UserAgreement = "UserAgreementUrl";
        static constexpr const char* KeltoURL = "KeltoUrl";
        static constexpr const char* FacebookURL = "FacebookUrl";
        static constexpr const char* MoreAppsURL = "MoreAppsUrl";
        static constexpr const char* YoutubeURL = "YoutubeUrl";
        static constexpr const char* ShouldUseAgegate = "ShouldUseAgeGate";
        static constexpr const char* ShowESRB = "ShowESRB";
        static constexpr const char* ESRB = "ESRB";
        static constexpr const char* DisabledSections = "DisabledSections";
    };

    struct SectionIds {
        static constexpr const char* Advertisements = "ADVERTISEMENTS";
        static constexpr const char* Audio = "AUDIO";
        static constexpr const char* AudioMusic = "AUDIO_MUSIC";
        static constexpr const char* AudioVoiceovers = "AUDIO_VOICEOVERS";
        static constexpr const char* Credits = "CREDITS";
        static constexpr const char* HelpAndFaq = "HELP_AND_FAQ";
        static constexpr const char* HowToPlay = "HOW_TO_PLAY";
        static constexpr const char* Language = "LANGUAGE";
        static constexpr const char* MoreKelto = "MORE_KELTO";
        static constexpr const char* PrivacyPolicy = "PRIVACY_POLICY";
        static constexpr const char* RateThisApp = "RATE_THIS_APP";
        static constexpr const char* Reset = "RESET";
        static constexpr const char* SocialNetworking = "SOCIAL_NETWORKING";
        static constexpr const char* Social = "SOCIAL";
        static constexpr const char* SocialFacebook = "SOCIAL_FACEBOOK";
        static constexpr const char* SocialWebsite = "SOCIAL_WEBSITE";
        static constexpr const char* SocialYoutube = "SOCIAL_YOUTUBE";
        static constexpr const char* UserAgreement = "USER_AGREEMENT";
        static constexpr const char* Version = "VERSION";
    };

    static void Describe(Fields<SettingsConfiguration>& fields);

    std::string GetKey() const override { return "Settings"; }
    void Load() override;

    std::string GetUrl(SettingsUrlType type) const;
    /// An empty id is always on; the document's list and then the ids switched off by code decide the rest.
    bool IsSectionEnabled(const std::string& id) const;

    /// What the reset row runs; while there is none, the row is hidden.
    static const std::shared_ptr<ResetHandler>& GetResetHandler() { return s_ResetHandler; }
    static void SetResetHandler(std::shared_ptr<ResetHandler> handler) { s_ResetHandler = std::move(handler); }

    /// Ids that code switches off at run time, for the whole process.
    static std::set<std::string>& CustomDisabledSectionIds() {
        static std::set<std::string> ids;
        return ids;
    }

    /// Extra rows that the settings view puts into its list.
    const std::vector<Ref<SceneObject>>& GetCustomButtons() const { return _customButtons; }
    const std::string& GetAgeGateFlowAction() const { return _ageGateFlowAction; }
    const std::string& GetHomeButtonFlowAction() const { return _homeButtonFlowAction; }
    void SetHomeButtonFlowAction(std::string action) { _homeButtonFlowAction = std::move(action); }
    const std::string& GetMobileDataPreferenceKey() const { return _mobileDataPreferenceKey; }
    const std::string& GetMusicPreferenceKey() const { return _musicPreferenceKey; }
    const std::string& GetSoundEffectsPreferenceKey() const { return _soundEffectsPreferenceKey; }
    const std::string& GetVoiceoversPreferenceKey() const { return _voiceoversPreferenceKey; }

    // The documents; each text is empty while its document is missing.
    std::string GetCredits() const;
    OrderedMap<std::string, std::string> GetHowToPlay() const;
    std::string GetPrivacyPolicyTitle() const;
    std::string GetPrivacyPolicy() const;
    std::string GetUserAgreementTitle() const;
    std::string GetUserAgreement() const;
    std::string GetHelpAndFaqTitle() const;
    /// The text with the page's address glued to its end.
    std::string GetHelpAndFaq() const;
    std::string GetMoreFaqUrl() const;

    ExternalLogo ESRBLogo = Defaults::ESRB();
    /// The entry buttons ask for a parental gate first.
    bool ShouldUseAgeGate = true;
    bool ShowESRB = true;

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void SetUserPreferenceKeys() const;
    void ForwardDocumentUpdates(bool isListening);
    void OnDocumentUpdated(DynamicConfiguration& document) { Updated(document); }
    void LoadESRBLogo(const Hashtable& values);

    std::string _ageGateFlowAction = "GO_TO_AGE_GATE";
    std::string _homeButtonFlowAction = "CLOSE";
    PlatformSpecificUrl _moreAppsUrl;
    PlatformSpecificUrl _keltoUrl;
    std::string _facebookUrl;
    std::string _youtubeUrl;
    Localization::LocalizedUrl _privacyPolicyUrl;
    Localization::LocalizedUrl _userAgreementUrl;
    std::string _mobileDataPreferenceKey = "MobileDataEnabled";
    std::string _musicPreferenceKey = "MusicEnabled";
    std::string _soundEffectsPreferenceKey = "SoundEffectsEnabled";
    std::string _voiceoversPreferenceKey = "VoiceoversEnabled";
    std::vector<Ref<SceneObject>> _customButtons;
    std::set<std::string> _disabledSectionIds;
    std::shared_ptr<Credits::CreditsConfiguration> _creditsConfiguration;
    std::shared_ptr<Help::HelpConfiguration> _helpConfiguration;
    std::shared_ptr<LocalizedTextFile::PrivacyPolicyConfiguration> _privacyPolicyConfiguration;
    std::shared_ptr<LocalizedTextFile::UserAgreementConfiguration> _userAgreementConfiguration;
    std::shared_ptr<LocalizedTextFile::HelpAndFaqConfiguration> _helpAndFaqConfiguration;

    static inline std::shared_ptr<ResetHandler> s_ResetHandler;
};

}

namespace Kelto::Settings::Initialization {

/// Loads the settings configuration and applies the stored switches at start-up, and again after each cloud read.
class SettingsInitializer : public ModuleInitializer {
public:
    static constexpr const char* ResourcePath = "DynamicConfigs/Settings";

    static inline Event<const std::shared_ptr<Configurations::SettingsConfiguration>&> ConfigurationUpdated;

    static const std::shared_ptr<Configurations::SettingsConfiguration>& GetConfiguration() { return s_Configuration; }

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return true; }

private:
    static void OnConfigurationUpdated(DynamicConfiguration& configuration);

    static inline std::shared_ptr<Configurations::SettingsConfiguration> s_Configuration;
};

}
