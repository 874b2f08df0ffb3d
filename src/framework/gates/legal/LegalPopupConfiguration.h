#pragma once

#include "engine/core/DateTime.h"
#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/flow/localization/configurations/UserPreferences.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Legal {

/// What the launch notice shows and when: the plain message or the rich text with links, its gate and its links.
/// The remote document "LegalPopup".
class LegalPopupConfiguration : public FilterableConfiguration {
public:
    /// What a link opens.
    enum class LinkTag { Undefined = 0, PrivacyPolicy = 1, Eula = 2 };

    /// The rating board's logo on the notice.
    struct ExternalLogo {
        bool Show = true;
        bool CanTap = true;
        std::string Url;
        bool UseAgeGate = true;
    };

    /// One link of the notice. Its text key is also the id of the link inside the rich text.
    class PopupItem {
    public:
        PopupItem() = default;
        explicit PopupItem(const Hashtable& values);

        const std::string& GetTextKey() const { return _text; }
        const Localization::LocalizedUrl& GetUrlMap() const { return _urlMap; }
        bool GetUseAgeGate() const { return _useAgeGate; }
        LinkTag GetTag() const { return _tag; }

    private:
        std::string _text;
        Localization::LocalizedUrl _urlMap;
        bool _useAgeGate = true;
        LinkTag _tag = LinkTag::Undefined;
    };

    static const ExternalLogo& GetDefaultESRB();

    std::string GetKey() const override { return "LegalPopup"; }

    /// The object entries of the list, in order.
    static std::vector<PopupItem> LoadItems(const ArrayList* list);
    /// The "NoticeDate" of the update; the earliest date when it does not read, and yesterday when there is none.
    DateTime UpdateNoticeDate() const;
    std::optional<std::string> GetUpdateMessageKey() const;
    /// "Update-" and the notice date's text, or empty without one.
    std::string GetCurrentUpdateSaveKey() const;

    bool IsEnabled() const { return _enabled; }
    const std::string& GetTitleKey() const { return _titleKey; }
    const std::string& GetMessageKey() const { return _messageKey; }
    const std::string& GetModernMessageKey() const { return _modernMessageKey; }
    bool GetShowCloseButton() const { return _showCloseButton; }
    const ExternalLogo& GetEsrbLogo() const { return _esrbLogo; }
    const std::vector<PopupItem>& GetLinks() const { return _links; }
    const Hashtable& GetUpdate() const { return _update; }
    bool GetUseAgeGate() const { return _useAgeGate; }
    bool GetLinksUseAgeGate() const { return _linksUseAgeGate; }
    bool GetUseNewPopup() const { return _useNewPopup; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    void LoadESRB(const Hashtable& values);
    const std::string* FindNoticeDate() const;

    bool _enabled = false;
    std::string _titleKey;
    std::string _messageKey;
    std::string _modernMessageKey = "LEGAL_POPUP_FIRST_MESSAGE";
    bool _showCloseButton = false;
    ExternalLogo _esrbLogo = GetDefaultESRB();
    std::vector<PopupItem> _links;
    bool _useAgeGate = true;
    bool _linksUseAgeGate = true;
    bool _useNewPopup = false;
    Hashtable _update;
};

ENUM_NAMES(LegalPopupConfiguration::LinkTag, Undefined, PrivacyPolicy, Eula)

/// Decides whether the notice is due and remembers each confirmation.
class LegalRequirementsManager {
public:
    using LinkTag = LegalPopupConfiguration::LinkTag;

    struct Keys {
        static constexpr const char* LastShownAppVersion = "LastShownAppVersion";
        static constexpr const char* LastShownConfigKey = "LastShownConfigKey";
    };

    static void Initialize();
    static const std::shared_ptr<LegalPopupConfiguration>& GetConfiguration() { return s_Configuration; }

    static bool HasSeenLegalPrompt();
    static bool HasSeenLegalPromptForThisVersion();
    static void SaveLastShown();
    /// The plain notice: shown again whenever its message key changes.
    static bool ShouldShowPopup();
    static bool ShouldShowCurrentPopup();
    /// The rich notice: shown once for each notice date, from that day on.
    static bool ShouldShowUpdate();
    static bool HasSeenUpdate();
    static bool IsUpdateAvailable();
    /// The key has a text of its own in the current language.
    static bool HasLocalizedString(const std::string& key);
    static std::string GetLocalizedText(const std::string& key, const std::string& defaultValue);
    /// Links opened in this run, by kind; not kept.
    static void AddClick(LinkTag tag);
    static int TimesLinkWasClicked(LinkTag tag);

private:
    static inline std::shared_ptr<LegalPopupConfiguration> s_Configuration;
    static inline std::map<LinkTag, int> s_LinksClickedTracker;
};

/// The notice's own telemetry events.
struct LegalPopupTelemetry {
    static constexpr const char* PopupShown = "LegalPopup.PopupShown";
    static constexpr const char* ConfirmPressed = "LegalPopup.ConfirmPressed";

    static void LogEvent(const std::string& eventName, const OrderedMap<std::string, std::string>& parameters = {});
};

class LegalInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return true; }
};

}
