/*
 * Holds the limits and switches that govern rating requests, together with the store addresses.
 * The settings start from Defaults, and LoadSettings replaces them when a document arrives through
 * LoadFromJsonFile, so the getters give usable values before any load.
 */
#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/data/configuration/UrlMap.h"

namespace Kelto::Ratings::Configurations {

/// The remote "RateThisApp" document: when the app may ask for a store rating, and where the store pages are.
class RateThisAppConfiguration : public FilterableConfiguration {
public:
    // These serve both as the starting values and as the fallback for missing keys in
    // LoadSettings, so loading an empty table into a new object changes nothing.
    struct Defaults {
        static const Hashtable& URL();
        static constexpr bool UseAgeGate = false;
        static constexpr bool ShowToPaid = true;
        static constexpr int MinLoopsSession = 2;
        static constexpr int MinLoopsLifetime = 6;
        static constexpr int MaxPerSession = 1;
    };

    RateThisAppConfiguration() : _platformUrl(Defaults::URL()) {}

    std::string GetKey() const override { return "RateThisApp"; }

    /// The address without its query and without a "{" placeholder.
    static std::string GetBaseUri(const std::string& platformUrl);
    // Worked out anew on each call, so a caller that needs a fixed address has to keep the
    // returned copy.
    std::string GetUrl() const { return GetBaseUri(_platformUrl.GetUrl()); }

    bool GetUseAgeGate() const { return _useAgeGate; }
    bool GetShowToPaid() const { return _showToPaid; }
    int GetMinLoopsSession() const { return _minLoopsSession; }
    int GetMinLoopsLifetime() const { return _minLoopsLifetime; }
    int GetMaxPerSession() const { return _maxPerSession; }

    void LoadSettings(const Hashtable& settings);

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override { LoadSettings(jsonFile.GetValues()); }

private:
    PlatformSpecificUrl _platformUrl;
    bool _useAgeGate = Defaults::UseAgeGate;
    bool _showToPaid = Defaults::ShowToPaid;
    int _minLoopsSession = Defaults::MinLoopsSession;
    int _minLoopsLifetime = Defaults::MinLoopsLifetime;
    int _maxPerSession = Defaults::MaxPerSession;
};

}
