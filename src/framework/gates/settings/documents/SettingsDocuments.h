#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/flow/localization/configurations/UserPreferences.h"

namespace Kelto::Settings::LocalizedTextFile {

/// A text in several languages, one member per locale id: {"en": {"Content": ["line", ...]}, ...}.
class LocalizedTextFileConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* DebugTag = "LocalizedTextFileConfiguration";
    static constexpr const char* DefaultLanguageCode = "en";
    static constexpr const char* ContentKey = "Content";

    /// The localized title; empty without its text.
    std::string GetTitle() const;
    /// The text of the current language, else the English one.
    std::string GetText() const;

    virtual std::string GetTitleLocalizationKey() const = 0;

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    OrderedMap<std::string, std::string> _content;
};

class PrivacyPolicyConfiguration : public LocalizedTextFileConfiguration {
public:
    std::string GetKey() const override { return "PrivacyPolicy"; }
    std::string GetTitleLocalizationKey() const override { return "SETTINGS_PRIVACY_POLICY_BUTTON"; }
};

class UserAgreementConfiguration : public LocalizedTextFileConfiguration {
public:
    std::string GetKey() const override { return "UserAgreement"; }
    std::string GetTitleLocalizationKey() const override { return "SETTINGS_USER_AGREEMENT_BUTTON"; }
};

class HelpAndFaqConfiguration : public LocalizedTextFileConfiguration {
public:
    std::string GetKey() const override { return "HelpAndFaq"; }
    std::string GetTitleLocalizationKey() const override { return "SETTINGS_HELP_BUTTON"; }
};

}

namespace Kelto::Settings::Help {

/// One how-to-play question, and the platforms it is for.
struct QuestionAnswerPair {
    explicit QuestionAnswerPair(const Hashtable& object);

    std::vector<std::string> Platforms;
    std::string Answer;
    std::string Question;
};

/// The how-to-play questions of this platform, and the help page.
class HelpConfiguration : public FilterableConfiguration {
public:
    static const std::vector<std::string>& GetPlatformKeywords();

    std::string GetKey() const override { return "Help"; }

    /// Question key to answer key, in the document's order.
    const OrderedMap<std::string, std::string>& GetHowToPlay() const { return _howToPlay; }
    std::string GetHelpAndFaqUrl() const { return GetSharedHelpAndFaqUrl().GetUrl(); }
    /// Every help document fills this one map, so the last one loaded is what all read.
    static Localization::LocalizedUrl& GetSharedHelpAndFaqUrl();

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    OrderedMap<std::string, std::string> _howToPlay;
};

}

namespace Kelto::Settings::Credits {

/// Who made the app: {"Credits": [{"Name": ..., "Entries": [...], "Children": [...]}, ...]}.
class CreditsConfiguration : public FilterableConfiguration {
public:
    struct CreditsNode {
        std::string Name;
        std::vector<CreditsNode> Children;
        std::vector<std::string> Entries;
    };

    std::string GetKey() const override { return "Credits"; }

    const std::string& GetContent() const { return _content; }
    static void Parse(std::string& builder, const std::vector<CreditsNode>& nodes);

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    std::string _content;
};

}
