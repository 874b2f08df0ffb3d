/*
 * Reads the launch notice's remote document and decides from it, the saved confirmations and the
 * local date whether a notice is due. The initializer creates and loads the one shared
 * configuration, and until then the questions about showing a notice answer no. The plain notice
 * is tracked by its message key and the rich one by its notice date, each under its own save key.
 * SaveLastShown writes what the next check compares against, so it must run on confirmation or the
 * notice comes back. Click counts are held in memory only.
 */
#include "framework/gates/legal/LegalPopupConfiguration.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Legal {

REGISTER_TYPE(LegalPopupConfiguration, FilterableConfiguration);
REGISTER_TYPE(LegalInitializer, ModuleInitializer);

namespace {

constexpr const char* NoticeDateKey = "NoticeDate";
constexpr const char* UpdateMessageKeyKey = "UpdateMessageKey";

// Accepts a name, a number written as text or a plain number: "Eula", "2" and 2 all give Eula.
// Anything else gives Undefined instead of an error.
LegalPopupConfiguration::LinkTag ReadTag(const JsonValue* value) {
    using LinkTag = LegalPopupConfiguration::LinkTag;
    if (!value) return LinkTag::Undefined;
    if (const std::string* name = value->AsText()) {
        if (const auto tag = ParseEnum<LinkTag>(*name)) return *tag;
        // The range check keeps the cast within the enum's values, so "3" falls through to
        // Undefined.
        if (const auto number = Strings::ParseInt(*name); number && *number >= 0 && *number <= 2)
            return static_cast<LinkTag>(*number);
        return LinkTag::Undefined;
    }
    // The floor comparison turns away fractions: 2.0 is Eula, while 1.5 is Undefined rather than
    // being cut down to 1.
    if (const auto number = value->AsNumber(); number && *number >= 0 && *number <= 2 && *number == std::floor(*number))
        return static_cast<LinkTag>(static_cast<int>(*number));
    return LinkTag::Undefined;
}

}

const LegalPopupConfiguration::ExternalLogo& LegalPopupConfiguration::GetDefaultESRB() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const ExternalLogo logo{true, true, "https://www.esrb.org/EPCConfirm/", true};
    return logo;
}

LegalPopupConfiguration::PopupItem::PopupItem(const Hashtable& values) {
    _text = GetValue<std::string>(values, "Text", "");
    if (const Hashtable* urls = FindTable(values, "URL")) _urlMap.Load(*urls);
    // An item that says nothing about a gate gets one.
    _useAgeGate = GetValue(values, "UseAgeGate", true);
    _tag = ReadTag(FindValue(values, "LinkTag"));
}

std::vector<LegalPopupConfiguration::PopupItem> LegalPopupConfiguration::LoadItems(const ArrayList* list) {
    std::vector<PopupItem> items;
    if (!list) return items;
    // Entries that are not objects are skipped, so the result can be shorter than the list.
    for (const JsonValue& entry : *list)
        if (const Hashtable* values = entry.AsTable()) items.emplace_back(*values);
    return items;
}

void LegalPopupConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // An empty document leaves the present values alone. Any other resets each field, so a missing
    // key brings back its fallback, not the value of an earlier load.
    if (values.empty()) return;
    _enabled = GetValue(values, "Enabled", false);
    _titleKey = GetValue<std::string>(values, "TitleKey", "");
    _messageKey = GetValue<std::string>(values, "MessageKey", "");
    _modernMessageKey = GetValue<std::string>(values, "ModernMessageKey", "LEGAL_POPUP_FIRST_MESSAGE");
    _showCloseButton = GetValue(values, "ShowCloseButton", false);
    LoadESRB(values);
    _links = LoadItems(FindList(values, "Links"));
    _useAgeGate = GetValue(values, "UseAgeGate", true);
    _linksUseAgeGate = GetValue(values, "LinksUseAgeGate", true);
    _useNewPopup = GetValue(values, "UseNewPopup", false);
    const Hashtable* update = FindTable(values, "Update");
    _update = update ? *update : Hashtable();
}

// The logo arrives as a text that itself holds JSON, so it needs a decode of its own.
void LegalPopupConfiguration::LoadESRB(const Hashtable& values) {
    const JsonValue* value = FindValue(values, "ESRB");
    const std::string* text = value ? value->AsText() : nullptr;
    if (!text) {
        _esrbLogo = GetDefaultESRB();
        return;
    }
    const JsonValue decoded = Json::KeltoJson::JSONDecode(*text);
    // The success flag belongs to the latest decode and must be read before another one runs. The
    // pointer looks into `decoded`, which has to outlive it.
    const Hashtable* logo = Json::KeltoJson::LastDecodeSuccessful() ? decoded.AsTable() : nullptr;
    // An unreadable logo must not cost the rest of the document.
    if (!logo) {
        Log::Error("LegalPopup: the \"ESRB\" text is not a JSON object; the default logo stays.");
        _esrbLogo = GetDefaultESRB();
        return;
    }
    // Once the logo's text reads, missing keys count as off, unlike the default logo: {"Show":
    // true} gives a visible logo that cannot be tapped.
    _esrbLogo = {GetValue(*logo, "Show", false), GetValue(*logo, "CanTap", false),
                 GetValue<std::string>(*logo, "Url", ""), GetValue(*logo, "UseAgeGate", false)};
}

// The pointer looks into _update and holds only until the next load replaces that table.
const std::string* LegalPopupConfiguration::FindNoticeDate() const {
    const JsonValue* value = FindValue(_update, NoticeDateKey);
    return value ? value->AsText() : nullptr;
}

DateTime LegalPopupConfiguration::UpdateNoticeDate() const {
    const std::string* text = FindNoticeDate();
    // Both fallbacks lie in the past, so a missing or unreadable date never holds the update back
    // in IsUpdateAvailable.
    if (!text) return Clock::LocalNow().AddDays(-1);
    return DateTime::TryParse(*text).value_or(DateTime::MinValue());
}

std::optional<std::string> LegalPopupConfiguration::GetUpdateMessageKey() const {
    const JsonValue* value = FindValue(_update, UpdateMessageKeyKey);
    const std::string* text = value ? value->AsText() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string LegalPopupConfiguration::GetCurrentUpdateSaveKey() const {
    const std::string* text = FindNoticeDate();
    // Uses the date's text as written, not the parsed date, so the same day spelled differently
    // counts as a new notice.
    return text ? fmt::format("Update-{}", *text) : "";
}

void LegalRequirementsManager::Initialize() {
    s_Configuration = DynamicConfiguration::Create<LegalPopupConfiguration>();
    s_Configuration->Load();
}

bool LegalRequirementsManager::HasSeenLegalPrompt() {
    const auto& saves = *Saving::SaveManager::Instance();
    // Either key is enough, since the version is saved even when there is no configuration.
    return !saves.Load(Keys::LastShownAppVersion, std::string()).empty() ||
           !saves.Load(Keys::LastShownConfigKey, std::string()).empty();
}

bool LegalRequirementsManager::HasSeenLegalPromptForThisVersion() {
    return Saving::SaveManager::Instance()->Load(Keys::LastShownAppVersion, std::string()) == AppInfo::GetVersion();
}

void LegalRequirementsManager::SaveLastShown() {
    auto& saves = *Saving::SaveManager::Instance();
    saves.Save(Keys::LastShownAppVersion, AppInfo::GetVersion(), true);
    if (!s_Configuration) return;
    saves.Save(Keys::LastShownConfigKey, s_Configuration->GetMessageKey(), true);
    // Only the rich notice marks its date as seen, which is the flag HasSeenUpdate loads.
    if (s_Configuration->GetUseNewPopup()) saves.Save(s_Configuration->GetCurrentUpdateSaveKey(), true);
}

bool LegalRequirementsManager::ShouldShowPopup() {
    // At least one of the two messages must have a text, or the dialog would have nothing to say.
    return s_Configuration && s_Configuration->IsEnabled() &&
           (HasLocalizedString(s_Configuration->GetMessageKey()) ||
            HasLocalizedString(s_Configuration->GetModernMessageKey())) &&
           ShouldShowCurrentPopup();
}

bool LegalRequirementsManager::ShouldShowCurrentPopup() {
    if (!s_Configuration) return false;
    // With "A" saved and "B" configured the notice is due; confirming it saves "B" and the two
    // match from then on.
    return Saving::SaveManager::Instance()->Load(Keys::LastShownConfigKey, std::string()) !=
           s_Configuration->GetMessageKey();
}

bool LegalRequirementsManager::ShouldShowUpdate() {
    return s_Configuration && s_Configuration->IsEnabled() && !HasSeenUpdate() &&
           (HasLocalizedString(s_Configuration->GetMessageKey()) ||
            HasLocalizedString(s_Configuration->GetModernMessageKey())) &&
           IsUpdateAvailable();
}

bool LegalRequirementsManager::HasSeenUpdate() {
    return s_Configuration && Saving::SaveManager::Instance()->Load(s_Configuration->GetCurrentUpdateSaveKey(), false);
}

bool LegalRequirementsManager::IsUpdateAvailable() {
    // Compares whole days, so a notice dated today is due from local midnight, whatever hour its
    // date carries.
    return s_Configuration && Clock::LocalNow().GetDate() >= s_Configuration->UpdateNoticeDate().GetDate();
}

bool LegalRequirementsManager::HasLocalizedString(const std::string& key) {
    if (key.empty()) return false;
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    const std::string text = service ? service->GetText(key) : "";
    // A text equal to its own key counts as untranslated.
    return !text.empty() && text != key;
}

std::string LegalRequirementsManager::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    // The default serves only when there is no service; for an unknown key the service's answer is
    // returned as it is.
    return service ? service->GetText(key) : defaultValue;
}

// A kind not seen before starts at zero, so its first click gives 1.
void LegalRequirementsManager::AddClick(LinkTag tag) { ++s_LinksClickedTracker[tag]; }

int LegalRequirementsManager::TimesLinkWasClicked(LinkTag tag) {
    // Looks up without the index operator, so asking about a kind adds no entry.
    const auto found = s_LinksClickedTracker.find(tag);
    return found == s_LinksClickedTracker.end() ? 0 : found->second;
}

void LegalPopupTelemetry::LogEvent(const std::string& eventName,
                                   const OrderedMap<std::string, std::string>& parameters) {
    KeltoTelemetry::LogEvent(eventName, parameters, false);
}

void LegalInitializer::InitializeModule() {
    LegalRequirementsManager::Initialize();
    // Success is reported right after the load call, without looking at what it brought, so a poor
    // document does not fail the module here.
    OnSuccess();
}

}
