/*
 * Holds the state of the cross-promotion drawer: settings with their defaults, named locations
 * with limits per session, and the apps in display order. CrossPromoConfiguration is filled from a
 * JSON document by LoadFromJsonFile and may be loaded again, which replaces settings and apps but
 * keeps the counters of the locations. Callers reach those counters through the mutable
 * GetLocations, and the tray checks compare them with the limits. CrossPromoImageData stands apart
 * and carries the state of a single download.
 */
#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::KeltoNetwork::Hub {
class KeltoNetworkCreativesConfiguration;
}

namespace Kelto::CrossPromo {

enum class eAdTextPosition { LEFT = 0, RIGHT = 1 };
ENUM_NAMES(eAdTextPosition, LEFT, RIGHT)
/// The screen edge of the drawer's tray.
enum class eScreenPosition { BOTTOM = 0, TOP = 1 };
ENUM_NAMES(eScreenPosition, BOTTOM, TOP)

/// One place where the drawer can be enabled, with the counters that decide how its tray starts.
class CrossPromoLocation {
public:
    enum class FrequencyType { LAUNCHES = 0, GAME_LOOPS = 1 };

    // The texts are the field names expected in the document, so changing one makes its setting
    // fall back to the default. Constant and text can differ: MAX_COUNT_START_OPEN_PER_SESSION
    // reads "MaxCountTrayOpenPerSession".
    struct Keys {
        static constexpr const char* ENABLED = "Enabled";
        static constexpr const char* SKIP_UNTIL_SESSION_COUNT = "SkipUntilSessionCount";
        static constexpr const char* FREQUENCY_COUNT_TYPE = "FrequencyCountType";
        static constexpr const char* TRAY_CLOSED_UNTIL_COUNT = "TrayClosedUntilCount";
        static constexpr const char* TRAY_HIDDEN_UNTIL_COUNT = "TrayHiddenUntilCount";
        static constexpr const char* TRAY_OPEN_FREQUENCY = "TrayOpenFrequency";
        static constexpr const char* MAX_COUNT_START_OPEN_PER_SESSION = "MaxCountTrayOpenPerSession";
        static constexpr const char* MAX_COUNT_AVAILABLE_PER_SESSION = "MaxCountTrayAvailablePerSession";
        static constexpr const char* ALLOW_TRAY_TO_CLOSE = "AllowTrayToClose";
        static constexpr const char* TRAY_ORIENTATION = "TrayOrientation";
        static constexpr const char* DisableStoreTrigger = "DisableStoreTrigger";
    };

    CrossPromoLocation() = default;
    explicit CrossPromoLocation(const Hashtable& table);

    // These defaults are repeated in the constructor that reads a table and have to agree with it.
    bool Enabled = true;
    int SkipUntilSessionCount = 0;
    FrequencyType FrequencyCountType = FrequencyType::LAUNCHES;
    int TrayClosedUntilCount = 0;
    int TrayHiddenUntilCount = 2;
    int TrayOpenFrequency = 1;
    // 0 means no limit, here and for the next field.
    int MaxCountTrayOpenPerSession = 0;
    int MaxCountTrayAvailablePerSession = 0;
    bool AllowTrayToClose = false;
    eScreenPosition TrayOrientation = eScreenPosition::BOTTOM;
    bool DisableStoreTrigger = false;

    // Counted per app run, not read from the document.
    int CurrentCountTrayStartedOpen = 0;
    int CurrentCountTrayWasAvailable = 0;

    // The counter is only compared, not raised. With a limit of 2 the answer is true at counts 0
    // and 1 and false from 2 on; with a limit of 0 it is true at any count.
    bool TrayIsAvailable() const {
        return MaxCountTrayAvailablePerSession == 0 || CurrentCountTrayWasAvailable < MaxCountTrayAvailablePerSession;
    }
    // Works like TrayIsAvailable but on its own counter and limit, so a tray may be available and
    // yet not start open.
    bool TrayCanStartOpen() const {
        return MaxCountTrayOpenPerSession == 0 || CurrentCountTrayStartedOpen < MaxCountTrayOpenPerSession;
    }
};

ENUM_NAMES(CrossPromoLocation::FrequencyType, LAUNCHES, GAME_LOOPS)

/// One app of the drawer. Everything but its code comes from the creatives, looked up anew on every read.
class CrossPromoAppData {
public:
    // Any code is accepted; HasAppMetadata tells whether the creatives know it.
    explicit CrossPromoAppData(std::string appAcronym) : m_AppAcronym(std::move(appAcronym)) {}

    const std::string& GetAppAcronym() const { return m_AppAcronym; }
    bool HasAppMetadata() const;
    std::optional<std::string> GetStoreKey() const;
    std::optional<std::string> GetAppFullTitle() const;
    std::optional<std::string> GetTrayIconImagePath() const;
    bool GetCheckUserInterest() const;
    void CalculateWeightedCreative();

private:
    std::string m_AppAcronym;
};

/// One image download of the drawer.
class CrossPromoImageData {
public:
    enum class eDownloadResult { NONE = 0, SUCCESS = 1, ERROR = 2 };

    CrossPromoImageData(eDownloadResult result, std::string url, std::string filename);

    // Shared ownership lets a user of the texture keep it after this record is gone.
    std::shared_ptr<Texture2D> Image;
    eDownloadResult Result;
    std::string Url;
    std::string Filename;
    bool IsDownloading = false;
    bool IsQueued = false;
};

/// Everything the drawer does, from its remote document: settings, places and the ordered list of apps.
class CrossPromoConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* ConfigFileName = "KeltoNetworkDrawer";
    // The location whose setting GetDisableStoreTrigger reports.
    static constexpr const char* DefaultLocation = "LandingPage";

    struct Keys {
        static constexpr const char* APP_POSITION_SAVE_KEY = "KeltoNetworkDrawerAppPosition";
        static constexpr const char* LOCATIONS = "Locations";
        static constexpr const char* APP_DETAILS = "AppDetails";
    };

    std::string GetKey() const override { return ConfigFileName; }
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

    // The values here apply until a document with content is loaded. LoadFromJsonFile repeats the
    // same defaults for absent keys, so a change belongs in both places.
    bool Enabled = true;
    bool SkipLandingPage = false;
    bool ShowAgeGate = false;
    bool ShowAgeGateImage = true;
    float AgeGateMessageDisplayDelay = 1;
    float AutoOpenTime = 15;
    int StandardImageResolution = 128;
    float CrossPromoSceneFadeInTime = 1;
    std::string AppCampaignToken;
    std::string ProviderToken;
    float TrayTargetAspectRatio = 1.333333f;
    float TrayScaler = 1;
    std::string AdTextLocalizationKey = "AD_WORD";
    std::string AdText = "AD";
    eAdTextPosition AdTextPosition = eAdTextPosition::LEFT;
    bool HideTrayIfNoContent = false;
    float TrayPopUpTime = 0.3f;
    bool DisableAppButtonUntilLoaded = false;
    // Moves installed apps behind the others. It matters only with ShowInstalledApps, since
    // installed apps are otherwise dropped before the ordering.
    bool ReprioritizeInstalledApps = true;
    bool ShowInstalledApps = false;
    // The most apps kept from the document, counted after the filters; 0 keeps all that pass.
    int MaxNbIconInTray = 0;
    bool AutoScrollingEnabled = true;
    // Kept as text and converted to the cycle's enum each time it is needed, both on loading and
    // on saving.
    std::string CycleType = "NoCycle";
    bool SuppressExitGate = true;
    bool DestroyCrossPromoOnDisable = true;
    std::string MaskImagePath;
    std::string HighlightImagePath;

    const OrderedMap<std::string, CrossPromoLocation>& GetLocations() const { return m_Locations; }
    // Changes made through this overload to the two current counters survive a reload; changes to
    // other fields are overwritten when the document lists that location again.
    OrderedMap<std::string, CrossPromoLocation>& GetLocations() { return m_Locations; }
    const OrderedMap<std::string, CrossPromoAppData>& GetAppDetails() const { return m_AppDetails; }
    bool GetDisableStoreTrigger() const;
    /// None for a code that is not listed.
    CrossPromoAppData* Item(const std::string& appCode);
    /// A new list at every call: the icons of the listed apps, then the mask and the highlight.
    std::vector<std::string> GetTextureUris() const;
    // The position in the list before rotation, not in GetAppDetails, where the chosen app has
    // already been moved towards the front.
    int GetAppIndex() const { return m_AppIndex; }
    void SaveAppCycleSettings();

private:
    void AddLocationEntries(const Hashtable& locations);
    // Expects m_AppDetails to be filtered and not empty, and rewrites it in the new order.
    void FilterAppsByCycleType(bool isNewDocument);

    OrderedMap<std::string, CrossPromoLocation> m_Locations;
    // The insertion order is the display order, which is why reordering builds a new map instead
    // of changing entries in place.
    OrderedMap<std::string, CrossPromoAppData> m_AppDetails;
    std::vector<std::string> m_ReorderedAppList;
    // Outlives a load, so that a session cycle can go on from the previous position.
    int m_AppIndex = 0;
    // The encoded text of the last document that still had apps after filtering.
    std::string m_LastCycledDocument;
};

}
