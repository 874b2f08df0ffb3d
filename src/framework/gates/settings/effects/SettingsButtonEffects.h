#pragma once

#include "framework/flow/FlowParameters.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"
#include "framework/gates/settings/SettingsConfiguration.h"
#include "framework/ui/effects/KUIButtonEffect.h"

namespace Engine {
class TextAsset;
}

namespace Kelto::Settings {

/// What the settings view hands its configuration to.
class ISettingsConfigurable {
public:
    virtual ~ISettingsConfigurable() = default;

    virtual void SetConfiguration(const std::shared_ptr<Configurations::SettingsConfiguration>& configuration) = 0;
};

}

namespace Kelto::Settings::ButtonEffects {

/// A button that asks a grown-up first, unless told not to, and then does its job.
class AgeGateButtonEffect : public UI::KUIButtonEffect, public ISettingsConfigurable {
public:
    static void Describe(Fields<AgeGateButtonEffect>& fields);

    void SetConfiguration(const std::shared_ptr<Configurations::SettingsConfiguration>& configuration) override;
    const std::shared_ptr<Configurations::SettingsConfiguration>& GetConfiguration() const { return _configuration; }
    const std::string& GetAgeGateFlowAction() const { return _ageGateFlowAction; }
    void SetAgeGateFlowAction(std::string action) { _ageGateFlowAction = std::move(action); }
    AgeGates::AgeGateChallengeType GetChallengeType() const { return _challengeType; }
    bool GetUseAgeGate() const { return _useAgeGate; }
    void SetUseAgeGate(bool useAgeGate) { _useAgeGate = useAgeGate; }

    void OnButtonReleased(UI::IKUIButton& button) override;
    void OnConfigurationUpdated(UI::KeltoUIConfiguration& configuration) override;

protected:
    virtual bool ArePreconditionsSatisfied() { return true; }
    virtual void OnAgeGateCancellation() {}
    virtual void OnAgeGateFailure() {}
    virtual void OnAgeGateSuccess() {}

    /// Offline, the network notice shows and the button does nothing more.
    static bool IsInternetReachable();

    std::string _ageGateFlowAction = "GO_TO_AGE_GATE";
    std::shared_ptr<Configurations::SettingsConfiguration> _configuration;
    AgeGates::AgeGateChallengeType _challengeType = AgeGates::AgeGateChallengeType::Default;
    bool _showLeavingAgeGate = true;
    bool _useAgeGate = true;
};

/// Opens one of the configuration's links, in the app's web view or the browser.
class OpenUrlButtonEffect : public AgeGateButtonEffect {
public:
    static void Describe(Fields<OpenUrlButtonEffect>& fields);

    virtual void OpenUrl(const std::string& url, bool useNativeView);
    virtual std::string ProcessJavascript(const std::string& source) const { return source; }

protected:
    bool ArePreconditionsSatisfied() override { return IsInternetReachable(); }
    void OnAgeGateSuccess() override;
    static void TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters = {});

    Configurations::SettingsUrlType _urlType = Configurations::SettingsUrlType::None;
    bool _useNativeWebView = true;
    std::shared_ptr<TextAsset> _javascriptSource;
};

/// A link whose text can also be shown in a dialog of its own.
class UrlAltPopupButtonEffect : public OpenUrlButtonEffect {
public:
    struct FlowActions {
        static constexpr const char* Close = "CLOSE";
    };

    bool IsMessageTextScrollable = true;

    virtual std::string GetTitle() const = 0;
    virtual std::string GetText() const = 0;
    void OpenAlternatePopup();
};

class PrivacyPolicyButtonEffect : public UrlAltPopupButtonEffect {
public:
    std::string GetTitle() const override { return _configuration ? _configuration->GetPrivacyPolicyTitle() : ""; }
    std::string GetText() const override { return _configuration ? _configuration->GetPrivacyPolicy() : ""; }
};

class UserAgreementButtonEffect : public UrlAltPopupButtonEffect {
public:
    std::string GetTitle() const override { return _configuration ? _configuration->GetUserAgreementTitle() : ""; }
    std::string GetText() const override { return _configuration ? _configuration->GetUserAgreement() : ""; }
};

class HelpAndFaqOpenUrlButtonEffect : public UrlAltPopupButtonEffect {
public:
    std::string GetTitle() const override { return _configuration ? _configuration->GetHelpAndFaqTitle() : ""; }
    std::string GetText() const override { return _configuration ? _configuration->GetHelpAndFaq() : ""; }
    /// Tells the help page which device asks, in a script variable of two lines.
    std::string ProcessJavascript(const std::string& source) const override;
    /// A text that a script reads back unchanged between single quotes.
    static std::string EscapeScriptString(std::string_view text);
};

/// The rating board's logo: shown, tappable and gated as the configuration says.
class ESRBButtonEffect : public UrlAltPopupButtonEffect {
public:
    std::string GetTitle() const override { return ""; }
    std::string GetText() const override { return ""; }
    void OnButtonReleased(UI::IKUIButton& button) override;
    void OpenUrl(const std::string& url, bool useNativeView) override;

protected:
    void WhenCreated() override;
};

class MoreAppsButtonEffect : public AgeGateButtonEffect {
protected:
    bool ArePreconditionsSatisfied() override { return IsInternetReachable(); }
    void OnAgeGateSuccess() override;
};

class RateThisAppButtonEffect : public AgeGateButtonEffect {
protected:
    bool ArePreconditionsSatisfied() override { return IsInternetReachable(); }
    void OnAgeGateSuccess() override;
};

}
