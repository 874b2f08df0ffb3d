/*
 * Holds the typed settings of an ad service and gives read access to them. The members start with
 * usable defaults, LoadFromJsonFile overwrites them from a document and the getters return the
 * current state. After that only AddLocation changes anything, and only the location list. List
 * and text getters hand out references to the members, so their content changes with the next
 * load.
 */
#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::Advertising {

/// The document of one ad service: its switches, first-ad delays, the handler's waits and its locations. A subclass
/// names the document.
class AdWrapperConfiguration : public FilterableConfiguration {
public:
    // These strings are the names used in the documents. Changing one makes existing documents
    // miss that key, and the setting then silently takes its default.
    struct Keys {
        static constexpr const char* Enabled = "Enabled";
        static constexpr const char* SDKPrimaryID = "SDKPrimaryID";
        static constexpr const char* SDKSecondaryID = "SDKSecondaryID";
        static constexpr const char* TestModeEnabled = "TestModeEnabled";
        static constexpr const char* PreloadRequired = "PreloadRequired";
        static constexpr const char* PreloadOnInitialize = "PreloadOnInitialize";
        static constexpr const char* MinutesBeforeFirstAd = "MinutesBeforeFirstAd";
        static constexpr const char* SecondsBeforeFirstAdForSession = "SecondsBeforeFirstAdForSession";
        static constexpr const char* UseAdvertisementButton = "UseAdvertisementButton";
        static constexpr const char* ShowExitGate = "ShowExitGate";
        static constexpr const char* InterstitialsFirstRun = "InterstitialsFirstRun";
        /// The old spelling, still read.
        static constexpr const char* IntersitialsFirstRun = "IntersitialsFirstRun";
        static constexpr const char* AdHandlerWaitTime = "AdHandlerWaitTime";
        static constexpr const char* AdHandlerCleanupTimer = "AdHandlerCleanupTimer";
        // Has no member of its own: it is used only while locations are read, to change their
        // type. A new country list therefore takes effect only in a load that also brings a
        // location list.
        static constexpr const char* ShowStaticInterstitialsOnly = "ShowStaticInterstitialsOnly";
        static constexpr const char* Locations = "Locations";
        static constexpr const char* IgnoreTimeLocations = "IgnoreTimeLocations";
        static constexpr const char* IgnoreFrequencies = "IgnoreFrequencies";
        static constexpr const char* Parameters = "Parameters";
    };

    // Used both as initial member values and as fallbacks during a load, so a setting reads the
    // same before the first load as after a document that omits it.
    struct Defaults {
        static constexpr bool PreloadRequired = true;
        static constexpr bool ShowExitGate = true;
        static constexpr int AdHandlerWaitTime = 10;
        static constexpr int AdHandlerCleanupTimer = 30;
    };

    bool IsCacheEnabled() const override { return false; }

    // The switch of the whole service. Each location has its own Enabled as well, and loading does
    // not combine the two, so a location can read as enabled while the service is off.
    bool GetEnabled() const { return m_Enabled; }
    const std::string& GetSDKPrimaryID() const { return m_SDKPrimaryID; }
    const std::string& GetSDKSecondaryID() const { return m_SDKSecondaryID; }
    bool GetTestModeEnabled() const { return m_TestModeEnabled; }
    bool GetPreloadRequired() const { return m_PreloadRequired; }
    bool GetPreloadOnInitialize() const { return m_PreloadOnInitialize; }
    int GetMinutesBeforeFirstAd() const { return m_MinutesBeforeFirstAd; }
    int GetSecondsBeforeFirstAdForSession() const { return m_SecondsBeforeFirstAdForSession; }
    bool GetUseAdvertisementButton() const { return m_UseAdvertisementButton; }
    bool GetShowExitGate() const { return m_ShowExitGate; }
    bool GetInterstitialsFirstRun() const { return m_InterstitialsFirstRun; }
    int GetAdHandlerWaitTime() const { return m_AdHandlerWaitTime; }
    int GetAdHandlerCleanupTimer() const { return m_AdHandlerCleanupTimer; }
    // Do not keep references to single entries: a load or AddLocation can replace or move them.
    // Copy an entry that must outlive such a call.
    const std::vector<AdConfig::AdEntry>& GetLocations() const { return m_Locations; }
    const std::vector<std::string>& GetIgnoreTimeLocations() const { return m_IgnoreTimeLocations; }
    const std::vector<std::string>& GetIgnoreFrequencies() const { return m_IgnoreFrequencies; }
    const std::vector<std::string>& GetParameters() const { return m_Parameters; }

    /// Adds a location at run time, unless one of that exact name is there. A later document drops it again.
    void AddLocation(const AdConfig::AdEntry& entry);

    // May run repeatedly on the same object, each time on top of the values that are already
    // there.
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    bool m_Enabled = false;
    std::string m_SDKPrimaryID;
    std::string m_SDKSecondaryID;
    bool m_TestModeEnabled = false;
    bool m_PreloadRequired = Defaults::PreloadRequired;
    bool m_PreloadOnInitialize = false;
    int m_MinutesBeforeFirstAd = 0;
    int m_SecondsBeforeFirstAdForSession = 0;
    bool m_UseAdvertisementButton = false;
    // Copied into each entry at load time, so the entries do not follow it afterwards. An entry
    // passed to AddLocation keeps the ShowExitGate that it came with.
    bool m_ShowExitGate = Defaults::ShowExitGate;
    bool m_InterstitialsFirstRun = false;
    int m_AdHandlerWaitTime = Defaults::AdHandlerWaitTime;
    int m_AdHandlerCleanupTimer = Defaults::AdHandlerCleanupTimer;
    // Not empty before the first load: it holds one disabled entry named "Default", and
    // AddLocation would refuse another of that name. A document with an empty location list does
    // leave it empty, so callers must not count on a first element.
    std::vector<AdConfig::AdEntry> m_Locations{AdConfig::AdEntry::Empty()};
    std::vector<std::string> m_IgnoreTimeLocations;
    std::vector<std::string> m_IgnoreFrequencies;
    std::vector<std::string> m_Parameters;
};

}
