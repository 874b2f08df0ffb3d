/*
 * Gathers the user's attributes and test groups from the device and the save store, then lets the
 * server's document override them. SetLocalValues subscribes to locale and sign-in updates and
 * restores a saved group; LoadFromJsonFile later applies the attributes that the document names
 * and replaces the groups. Both paths use the same setters, so members and telemetry properties
 * move together, and the new-user and eligibility flags are saved as well. Along the way a running
 * "changed" flag decides whether an update event is due.
 */
#include "framework/telemetry/abtesting/ABTestConfiguration.h"

#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/collections/ValueConversion.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryHooks.h"
#include "framework/telemetry/locale/StoreLocale.h"

namespace Kelto::Analytics {

namespace {

void SaveFlag(const std::string& key, bool value) { SaveManager::Instance()->Save(key, value); }

}

ABTestConfiguration::ABTestConfiguration()
    : _resetPropertiesOnReinstall{"ABTEST_DEVICE_LOCATION",
                                  "ABTEST_IS_INTERNAL",
                                  "ABTEST_IS_USER_ELIGIBLE",
                                  "ABTEST_IS_USER_NEW",
                                  "ABTEST_IS_USER_REINSTALL",
                                  "ABTEST_LANGUAGE",
                                  "ABTEST_NAME",
                                  "ABTEST_STORE_LOCATION",
                                  "ABTEST_VARIANT",
                                  "ABTEST_AFFECTED_CONFIGS"} {}

ABTestConfiguration::~ABTestConfiguration() {
    // The event is static and was given this raw pointer, so a subscription left behind would call
    // into a destroyed object.
    StoreLocalization::LocaleChanged.Remove(this, &ABTestConfiguration::StoreLocalizationChanged);
}

template <class M>
bool ABTestConfiguration::GetValue(const Hashtable& hashtable, const std::string& key, M& output,
                                   const M& defaultValue) {
    const JsonValue* value = FindValue(hashtable, key);
    const std::optional<M> converted = value ? ConvertValue<M>(*value) : std::nullopt;
    // The output is written in every case, but the result is true only for a converted value other
    // than the default. With a default of true, a stored false returns true; a stored true, a
    // missing key and an unconvertible value all return false and output true.
    output = converted.value_or(defaultValue);
    return converted && *converted != defaultValue;
}

// The ID is the currency code of the locale, so the store location is compared and reported as a
// currency.
std::string ABTestConfiguration::GetStoreLocationID(const StoreLocale* locale) {
    RequireArgument(locale, "locale");
    return locale->GetCurrencyCode();
}

void ABTestConfiguration::SetStoreLocation(const std::string& value) {
    _storeLocation = value;
    KeltoTelemetry::SetUserProperty("ABTEST_STORE_LOCATION", value);
}

void ABTestConfiguration::SetLanguage(const std::string& value) {
    _language = value;
    KeltoTelemetry::SetUserProperty("ABTEST_LANGUAGE", value);
}

void ABTestConfiguration::SetIsUserNew(bool value) {
    _isUserNew = value;
    SaveFlag(IsUserNewKey, value);
    KeltoTelemetry::SetUserProperty("ABTEST_IS_USER_NEW", Strings::ToText(value));
}

void ABTestConfiguration::SetIsUserEligible(bool value) {
    _isUserEligible = value;
    SaveFlag(IsUserEligibleKey, value);
    KeltoTelemetry::SetUserProperty("ABTEST_IS_USER_ELIGIBLE", Strings::ToText(value));
}

void ABTestConfiguration::SetIsInternal(bool value) {
    _isInternal = value;
    KeltoTelemetry::SetUserProperty("ABTEST_IS_INTERNAL", Strings::ToText(value));
}

void ABTestConfiguration::SetIsUserReinstall(bool value) {
    _isUserReinstall = value;
    KeltoTelemetry::SetUserProperty("ABTEST_IS_USER_REINSTALL", Strings::ToText(value));
}

// Values read by SetLocalValues are not enough: an authentication update must have arrived as well
// and, outside the editor, a locale change. Only those two callbacks raise their flags.
bool ABTestConfiguration::IsAbInformationAvailable() const {
    return _isLocalValuesSet && _isInternalSet && (_isStoreLocationSet || DeviceFacts::IsEditor());
}

void ABTestConfiguration::SetLocalValues() {
    // Removing first keeps a single subscription when this method runs again.
    StoreLocalization::LocaleChanged.Remove(this, &ABTestConfiguration::StoreLocalizationChanged);
    StoreLocalization::LocaleChanged.Add(this, &ABTestConfiguration::StoreLocalizationChanged);
    SetStoreLocation(GetStoreLocationID(&StoreLocalization::GetLocale()));

    if (const auto localization = CoreServices::Get<ILocalizationService>()) {
        if (const std::optional<Locale>& locale = localization->GetLocale())
            SetLanguage(locale->GetLanguage().GetTag());
    }

    // One install gives reinstall false and a default of new; two give reinstall true and not new.
    // Without a count the user defaults to new and the reinstall flag stays as it was.
    bool newUserDefault = true;
    if (const std::optional<int> installs =
            TelemetryHooks::GetInstallCount ? TelemetryHooks::GetInstallCount() : std::nullopt) {
        SetIsUserReinstall(*installs > 1);
        newUserDefault = *installs < 2;
    }

    const auto saves = SaveManager::Instance();
    saves->AddEncryptedKey(IsUserNewKey);
    // The install count only matters while nothing is saved. The setter writes the answer back, so
    // a user stored as new stays new at later launches until the document or ClearSavedData
    // changes that.
    SetIsUserNew(saves->Load(IsUserNewKey, newUserDefault));
    saves->AddEncryptedKey(IsUserEligibleKey);
    SetIsUserEligible(saves->Load(IsUserEligibleKey, true));

    if (const auto authentication = CoreServices::Get<IAuthenticationService>()) {
        SetIsInternal(_isInternal || authentication->IsAuthenticated());
        authentication->Updated.Remove(this, &ABTestConfiguration::OnDeviceAuthenticationUpdated);
        authentication->Updated.Add(this, &ABTestConfiguration::OnDeviceAuthenticationUpdated);
    }

    if (ABTestUserGroup::HasExistingData()) {
        _userGroups.clear();
        ABTestUserGroup group;
        group.Load();
        // Remembered so that ReadUserGroups can tell a group the user already had from a newly
        // assigned one.
        _existingGroupName = group.GetName();
        SetGroupUserProperties(group);
        _userGroups.push_back(std::move(group));
    }
    _isLocalValuesSet = true;
}

void ABTestConfiguration::SetGroupUserProperties(const ABTestUserGroup& group) const {
    KeltoTelemetry::SetUserProperty("ABTEST_NAME", group.GetName());
    KeltoTelemetry::SetUserProperty("ABTEST_VARIANT", group.GetVariant());
    KeltoTelemetry::SetUserProperty("ABTEST_AFFECTED_CONFIGS", group.GetJoinedConfigs());
}

void ABTestConfiguration::StoreLocalizationChanged(const StoreLocale& locale) {
    SetStoreLocation(GetStoreLocationID(&locale));
    _isStoreLocationSet = true;
}

void ABTestConfiguration::OnDeviceAuthenticationUpdated(IAuthenticationService& service) {
    // Internal is sticky: once true, a later update without authentication does not take it back.
    SetIsInternal(_isInternal || service.IsAuthenticated());
    _isInternalSet = true;
}

// Drops the groups and the saved entries, while the attribute members keep their current values.
void ABTestConfiguration::ClearSavedData() {
    for (ABTestUserGroup& group : _userGroups)
        group.ClearSavedData();
    _userGroups.clear();
    const auto saves = SaveManager::Instance();
    saves->Remove(IsUserNewKey);
    saves->Remove(IsUserEligibleKey);
}

void ABTestConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    KeltoTelemetry::SetUserProperty("ABTEST_DEVICE_LOCATION", DataServerClient::GetClientCountryCode());
    bool changed = false;

    std::string storeLocation;
    // "XX" is the default here, so a document that says "XX" leaves the known location alone. The
    // language below is applied whenever its key is present, even as "XX".
    if (values.contains("StoreLocation") && GetValue<std::string>(values, "StoreLocation", storeLocation, "XX")) {
        // Each comparison has to precede its setter, which overwrites the old value.
        changed = storeLocation != _storeLocation;
        SetStoreLocation(storeLocation);
    }
    std::string language;
    if (values.contains("Language")) {
        GetValue<std::string>(values, "Language", language, "XX");
        changed = changed || language != _language;
        SetLanguage(language);
    }
    bool isUserNew = true;
    if (values.contains("IsUserNew")) {
        GetValue(values, "IsUserNew", isUserNew, true);
        changed = changed || isUserNew != _isUserNew;
        SetIsUserNew(isUserNew);
    }
    bool isUserEligible = true;
    // The document can only withdraw eligibility. GetValue is true just for a false value, so a
    // true one leaves the member untouched, and it counts as a change only if the user was
    // eligible until now.
    if (values.contains("IsUserEligible") && GetValue(values, "IsUserEligible", isUserEligible, true)) {
        changed = changed || _isUserEligible;
        SetIsUserEligible(false);
    }
    bool isInternal = false;
    // The mirror case: the document can turn internal on but not off.
    if (values.contains("IsInternal") && GetValue(values, "IsInternal", isInternal, false)) {
        changed = changed || !_isInternal;
        SetIsInternal(true);
    }
    // Read after the attributes, because joining a group is judged by the eligibility this
    // document has just set. Without a list the current groups stay.
    if (const ArrayList* groups = FindList(values, "UserGroups")) ReadUserGroups(*groups, changed);

    // No update is reported for a group the user already had, nor when there is no group. A change
    // that comes before the launch telemetry only raises a flag, for the event to follow later.
    if (!_isExistingGroup && changed && !_userGroups.empty()) {
        if (_launchTelemetryWasTriggered)
            KeltoTelemetry::LogEvent("ABTest_DetailsUpdated", {}, true);
        else
            _detailsUpdatedEventRequired = true;
    }
    // Replaces only the telemetry properties, including those mirrored a moment ago; members and
    // saved data keep their values.
    if (!_isUserNew && _userGroups.empty()) {
        for (const std::string& key : _resetPropertiesOnReinstall)
            KeltoTelemetry::SetUserProperty(key, "N/A");
    }
}

void ABTestConfiguration::ReadUserGroups(const ArrayList& groups, bool& changed) {
    // Counted before the list is cleared, as the test at the end needs to know whether there was a
    // group before. A group restored from the save store counts too.
    const std::size_t previous = _userGroups.size();
    _userGroups.clear();
    for (const JsonValue& entry : groups) {
        const Hashtable* table = entry.AsTable();
        if (!table) continue;
        // The qualification is needed: inside this class a plain GetValue would find the member
        // template, which takes four arguments.
        ABTestUserGroup group(Kelto::GetValue(*table, "Name", ""), Kelto::GetValue(*table, "Variant", ""),
                              GetArray<std::string>(*table, "Configs"));
        // Entries that are not tables or lack a name, a variant or configurations are skipped and
        // neither saved nor reported.
        if (!group.IsComplete()) continue;
        group.Save();
        SetGroupUserProperties(group);
        for (const std::string& configuration : group.GetConfigsAffected()) {
            const std::string key = "CONFIG_" + Strings::ToUpper(configuration);
            // A configuration named "shop" is reported as "CONFIG_SHOP" once in the life of this
            // object, however many groups or documents name it.
            if (_affectedConfigsLocation.contains(key)) continue;
            _affectedConfigsLocation[key] = Location::AbTest;
            KeltoTelemetry::SetUserProperty(key, "abTest");
        }
        _userGroups.push_back(std::move(group));
    }
    if (!_existingGroupName.empty()) {
        const auto named = [&](const ABTestUserGroup& group) { return group.GetName() == _existingGroupName; };
        if (std::ranges::any_of(_userGroups, named)) _isExistingGroup = true;
    }
    // Only the step from no group to some group counts as a change here. Going from one group to
    // another leaves the flag as the attributes set it.
    if (previous == 0 && !_userGroups.empty()) {
        if (!_isUserEligible) KeltoTelemetry::LogEvent("ABTest_JoinedWhileNotEligible", {}, true);
        changed = true;
    }
}

void ABTestConfiguration::OnServerResponseError(DataServerRequest& request) {
    FilterableConfiguration::OnServerResponseError(request);
    // A failure before the first response makes the user ineligible. The setter saves this, so the
    // next launch starts from false instead of the default true.
    if (!_initialDataServerRequestReceived) SetIsUserEligible(false);
}

}
