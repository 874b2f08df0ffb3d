/*
 * Declares a configuration whose members start at fixed defaults, take the device's values in
 * SetLocalValues and are then overlaid by the server's document in LoadFromJsonFile. The attribute
 * setters do more than assign, so code that changes an attribute should go through them rather
 * than the member. Plain flags carry state between this class and its users, chiefly whether a
 * first response has come and whether an update event is still owed. The provider at the end hands
 * the result to the requests.
 */
#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/data/server/IParameterProvider.h"
#include "framework/telemetry/abtesting/ABTestUserGroup.h"

namespace Kelto {
class IAuthenticationService;
}

namespace Kelto::Analytics {

class StoreLocale;

/// What the device tells the configuration server about the user, and the groups that the server answers with, in
/// the document "ABTest". Every attribute is mirrored as a telemetry user property.
class ABTestConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* IsUserNewKey = "ABTestIsUserNew";
    static constexpr const char* IsUserEligibleKey = "ABTestIsUserEligible";

    ABTestConfiguration();
    ~ABTestConfiguration() override;

    /// Whether `key` is there and converts to `M`; whether what it holds differs from the default.
    template <class M>
    static bool GetValue(const Hashtable& hashtable, const std::string& key, M& output, const M& defaultValue);
    static std::string GetStoreLocationID(const StoreLocale* locale);

    std::string GetKey() const override { return "ABTest"; }
    // What has to outlast the session is stored through the save manager: the two flags named
    // above and the user group.
    bool IsCacheEnabled() const override { return false; }

    const std::string& GetStoreLocation() const { return _storeLocation; }
    void SetStoreLocation(const std::string& value);
    const std::string& GetLanguage() const { return _language; }
    void SetLanguage(const std::string& value);
    bool IsUserNew() const { return _isUserNew; }
    void SetIsUserNew(bool value);
    bool IsUserEligible() const { return _isUserEligible; }
    void SetIsUserEligible(bool value);
    bool IsInternal() const { return _isInternal; }
    void SetIsInternal(bool value);
    bool IsUserReinstall() const { return _isUserReinstall; }
    void SetIsUserReinstall(bool value);

    bool GetInitialDataServerRequestReceived() const { return _initialDataServerRequestReceived; }
    void SetInitialDataServerRequestReceived(bool value) { _initialDataServerRequestReceived = value; }
    bool GetLaunchTelemetryWasTriggered() const { return _launchTelemetryWasTriggered; }
    void SetLaunchTelemetryWasTriggered(bool value) { _launchTelemetryWasTriggered = value; }
    bool GetDetailsUpdatedEventRequired() const { return _detailsUpdatedEventRequired; }
    void SetDetailsUpdatedEventRequired(bool value) { _detailsUpdatedEventRequired = value; }
    const std::vector<ABTestUserGroup>& GetUserGroups() const { return _userGroups; }

    bool IsAbInformationAvailable() const;

    // Can be called again: subscriptions are renewed, not doubled, and saved flags win over the
    // defaults.
    void SetLocalValues();
    void StoreLocalizationChanged(const StoreLocale& locale);
    void OnDeviceAuthenticationUpdated(IAuthenticationService& service);
    void ClearSavedData();

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;
    void OnServerResponseError(DataServerRequest& request) override;

private:
    void ReadUserGroups(const ArrayList& groups, bool& changed);
    void SetGroupUserProperties(const ABTestUserGroup& group) const;

    std::vector<std::string> _resetPropertiesOnReinstall;
    // While false, a failed request makes the user ineligible.
    bool _initialDataServerRequestReceived = false;
    // "XX" holds the place until a value is set, and is the fallback for a document value that
    // does not convert.
    std::string _storeLocation = "XX";
    std::string _language = "XX";
    bool _isUserNew = true;
    bool _isUserEligible = true;
    bool _isInternal = false;
    bool _isUserReinstall = false;
    // Becomes true once the server names the saved group again, and is not reset; from then on
    // this object reports no updated details.
    bool _isExistingGroup = false;
    // Empty when no complete set of group keys was saved, in which case no group counts as
    // existing.
    std::string _existingGroupName;
    std::vector<ABTestUserGroup> _userGroups;
    // This flag and the next two together decide IsAbInformationAvailable.
    bool _isLocalValuesSet = false;
    bool _isInternalSet = false;
    bool _isStoreLocationSet = false;
    // Keys already reported to telemetry. Entries are not removed, even when the groups change.
    OrderedMap<std::string, Location> _affectedConfigsLocation;
    bool _launchTelemetryWasTriggered = false;
    bool _detailsUpdatedEventRequired = false;
};

/// Adds "ab" to every configuration request.
class ABTestParameterProvider : public IParameterProvider {
public:
    std::string GetKey() const override { return "ab"; }
    // Builds the text afresh at each call, from the values of that moment, and needs ABTest to be
    // initialized.
    std::optional<std::string> GetValue() override;
};

}
