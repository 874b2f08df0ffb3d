/*
 * Decides from a remote configuration whether to offer an app update, and shows the matching
 * prompt. AppUpdater loads the configuration and stores the verdict each time it is updated; the
 * view reads that verdict when it opens and either closes or shows a dialog. Accepting goes back
 * through AppUpdater to the platform updater, which opens a store page. The verdict rests on the
 * enabled flag, the system version and the start date, while the forced flag only decides which
 * kind of prompt appears.
 */
#include "framework/gates/updates/AppUpdater.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/UrlOpener.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/dialogs/DialogBuilder.h"

#include <climits>

namespace Kelto::Updates {

REGISTER_TYPE(UpdatesConfiguration, FilterableConfiguration);
REGISTER_TYPE(AppUpdater, SingletonComponentBase);
REGISTER_TYPE(UpdatesView, View);
REGISTER_TYPE(UpdatesInitializer, ModuleInitializer);

void UpdatesConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // An empty document changes nothing. In any other document a missing key sets its field back
    // to the default, so earlier values do not linger.
    if (values.empty()) return;
    _isEnabled = GetValue(values, "IsEnabled", false);
    _isForced = GetValue(values, "IsForced", false);
    _minOperatingSystemVersion =
        VersionUtility::TryParseVersion(GetValue<std::string>(values, "MinOperatingSystemVersion", "0.0"));
    const std::string start = GetValue<std::string>(values, "StartDate", "01/01/0001 00:00:00");
    // An unreadable date becomes the earliest possible one, which means no waiting for a start.
    _startDate = DateTime::TryParse(start).value_or(DateTime::MinValue());
}

Version VersionUtility::TryParseVersion(const std::string& version) {
    std::string number = Strings::Trim(version);
    // Commas are dropped before the number is read, so "1,000" is read as 1000.
    std::erase(number, ',');
    // "21.0" reads as the whole number 21 and gives 21.0, while "4.4" is not whole and "4.0.3" is
    // no number, so both go on to the dotted parser. The INT_MAX bound keeps the cast to int from
    // overflowing.
    if (const auto whole = Strings::ParseDouble(number);
        whole && *whole == std::floor(*whole) && std::abs(*whole) <= INT_MAX)
        return Version(static_cast<int>(*whole), 0);
    if (const auto dotted = Version::TryParse(version)) return *dotted;
    Log::Error("Updates: \"{}\" is no version.", version);
    return Version(0, 0);
}

Version AndroidUpdater::GetOperatingSystemVersion() {
    // In the editor the version is as high as it can be, so it meets any minimum and the Android
    // class is not asked.
    if (DeviceFacts::IsEditor()) return Version(INT_MAX, 0);
    try {
        return VersionUtility::TryParseVersion(
            std::to_string(Bridge::GetClass("android.os.Build$VERSION")->Get<int>("SDK_INT")));
    } catch (const std::exception& error) {
        Log::Exception(error, "Updates");
        // As 0.0, an unreadable device version fails any minimum above that, so no update is
        // offered there.
        return Version(0, 0);
    }
}

void AndroidUpdater::RequestUpdate() { UrlOpener::Open(GetStoreUrl()); }

std::string GoogleUpdater::GetStoreUrl() const {
    return "http://play.google.com/store/apps/details?id=" + AppInfo::GetIdentifier();
}

std::string AmazonUpdater::GetStoreUrl() const { return "amzn://apps/android?p=" + AppInfo::GetIdentifier(); }

// All conditions must hold, and the start date must have passed: at exactly that moment the answer
// is still no. With a minimum of 21, a device at level 30 qualifies and one at 19 does not.
bool AppUpdater::GetIsUpdateAvailable(const UpdatesConfiguration& configuration, IUpdater& updater) {
    if (!configuration.IsEnabled()) return false;
    return updater.GetOperatingSystemVersion() >= configuration.GetMinOperatingSystemVersion() &&
           Clock::LocalNow() > configuration.GetStartDate();
}

void AppUpdater::Initialize() {
    SingletonComponent::Initialize();
    // The updater must exist before the configuration loads, because OnConfigurationUpdated
    // dereferences it. The handler is likewise added before Load, so an update raised during
    // loading is not missed.
    _updater = CreateUpdater();
    _configuration = DynamicConfiguration::Create<UpdatesConfiguration>();
    _configuration->Updated.Add(this, &AppUpdater::OnConfigurationUpdated);
    _configuration->Load();
}

void AppUpdater::OnConfigurationUpdated(DynamicConfiguration&) {
    // The result is stored, not recomputed on reading: a start date that passes while the app runs
    // counts only from the next configuration update.
    _isUpdateAvailable = GetIsUpdateAvailable(*_configuration, *_updater);
}

void AppUpdater::RequestUpdate() {
    if (_updater) _updater->RequestUpdate();
}

std::string UpdatesLocalization::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    return localization ? localization->GetText(key, defaultValue) : defaultValue;
}

namespace {

// Passes the key as its own default, then puts the product name in place of "{0}" in whatever text
// comes back.
std::string WithProductName(const std::string& key) {
    return Strings::Replace(UpdatesLocalization::GetLocalizedText(key, key), "{0}", AppInfo::GetProductName());
}

}

std::string UpdatesLocalization::UpdateRequiredTitle() { return WithProductName("UPDATE_REQUIRED_TITLE"); }
std::string UpdatesLocalization::UpdateRequiredMessage() {
    return GetLocalizedText("UPDATE_REQUIRED_MESSAGE", "UPDATE_REQUIRED_MESSAGE");
}
std::string UpdatesLocalization::UpdateRecommendedTitle() { return WithProductName("UPDATE_RECOMMENDED_TITLE"); }
std::string UpdatesLocalization::UpdateRecommendedMessage() { return WithProductName("UPDATE_RECOMMENDED_MESSAGE"); }
std::string UpdatesLocalization::UpdatePromptAcceptButton() {
    return GetLocalizedText("UPDATE_PROMPT_ACCEPT_BUTTON", "UPDATE_PROMPT_ACCEPT_BUTTON");
}
std::string UpdatesLocalization::UpdatePromptDeferButton() {
    return GetLocalizedText("UPDATE_PROMPT_DEFER_BUTTON", "UPDATE_PROMPT_DEFER_BUTTON");
}

void UpdatesView::ShowPrompt(Callback<> onConfirmed, Callback<>, bool isRequired) {
    UI::DialogBuilder builder;
    // The texts set below are already looked up, so the dialog must not treat them as keys.
    builder.IsLocalized = false;
    if (isRequired) {
        builder.IsBackgroundButtonEnabled = false;
        builder.IsCloseButtonActive = false;
        builder.MessageText = UpdatesLocalization::UpdateRequiredMessage();
        builder.TitleText = UpdatesLocalization::UpdateRequiredTitle();
    } else {
        builder.CancelButtonText = UpdatesLocalization::UpdatePromptDeferButton();
        // Declining and closing both end in the same flow action, so the launch flow moves on
        // either way.
        builder.Cancelled.Add(&UpdatesView::TriggerCloseFlowAction);
        builder.Closed.Add(&UpdatesView::TriggerCloseFlowAction);
        builder.MessageText = UpdatesLocalization::UpdateRecommendedMessage();
        builder.TitleText = UpdatesLocalization::UpdateRecommendedTitle();
    }
    builder.ConfirmButtonText = UpdatesLocalization::UpdatePromptAcceptButton();
    builder.Confirmed.Add(std::move(onConfirmed));
    builder.ShowDialog();
}

void UpdatesView::TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters) {
    // Checked before the manager, so an empty action throws even when there is no flow manager. A
    // missing manager otherwise just means that nothing is triggered.
    if (action.empty()) throw ArgumentError("action");
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->TriggerAction(action, parameters, {}, eLoadMode::ADDITIVE);
}

void UpdatesView::OnViewOpened() {
    View::OnViewOpened();
    const Ref<AppUpdater> updater = AppUpdater::Instance();
    if (!updater->IsUpdateAvailable()) {
        TriggerCloseFlowAction();
        return;
    }
    ShowPrompt(Callback<>([] { AppUpdater::Instance()->RequestUpdate(); }), &UpdatesView::TriggerCloseFlowAction,
               updater->IsUpdateRequired());
}

void UpdatesInitializer::InitializeModule() {
    // The module counts as initialized as soon as the AppUpdater instance exists, so success is
    // reported without checking what the configuration holds.
    AppUpdater::PrewarmInstance();
    OnSuccess();
}

}
