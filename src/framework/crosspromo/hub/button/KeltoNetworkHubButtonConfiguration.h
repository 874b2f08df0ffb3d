#pragma once

#include "framework/crosspromo/hub/button/KeltoNetworkHubCycle.h"
#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::KeltoNetwork::Hub::Button {

/// One simple animation that the button may play.
struct ButtonType {
    std::string Name;
    bool IsUsed = false;
};

class KeltoNetworkHubButtonConfig {
public:
    /// The button's settings at one location.
    struct LocationEntry {
        static constexpr const char* AppCycleTimeInSecondsKey = "AppCycleTimeInSecs";
        static constexpr const char* CycleStartDelayInSecondsKey = "CycleStartDelayInSecs";
        static constexpr const char* EnabledForFreeUserKey = "EnabledForFreeUser";
        static constexpr const char* EnabledForPaidUserKey = "EnabledForPaidUser";
        static constexpr const char* ButtonOffsetPercentageKey = "ButtonOffsetPercentage";

        static const LocationEntry& Empty();
        /// A field whose value does not convert keeps its `Empty` value.
        static LocationEntry FromHashtable(const Hashtable& table);
        OrderedMap<std::string, JsonValue> ToList() const;

        int AppCycleTimeInSecs = 5;
        int CycleStartDelayInSecs = 10;
        bool EnabledForFreeUser = false;
        bool EnabledForPaidUser = false;
        std::string ButtonOffsetPercentage = "0,0";
        std::vector<std::string> ButtonTypes{"Complex"};

        bool operator==(const LocationEntry&) const = default;
    };
};

/// What the hub button reads from its document: flags, the icons in order, its animations and its locations.
class KeltoNetworkHubButtonConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* ConfigFileName = "KeltoNetworkHubButton";

    std::string GetKey() const override { return ConfigFileName; }
    void LoadFromJsonFile(const JsonFile& jsonFile) override;
    /// A document that empties the location table takes the button away.
    void ApplyOverrides(JsonFile& jsonFile, const Hashtable& overrides) override;

    /// The icons of every app, each followed by the mask and the outline.
    static std::vector<std::string> GetRemoteTextureUris(const std::vector<std::string>& apps,
                                                         const std::string& maskPath, const std::string& outlinePath);
    static std::vector<KeltoNetworkHubButtonConfig::LocationEntry> GetLocationEntries(const Hashtable& hashtable);
    /// Draws the app's icon anew; empty for an app without creatives.
    static std::string ExpandIconName(const std::string& app);
    /// "MainMenu" and "InGame", both without settings of their own.
    static const Hashtable& GetDefaultLocations();

    bool GetShowExitGate() const { return m_ShowExitGate; }
    bool GetUseButtonAgeGate() const { return m_UseButtonAgeGate; }
    int GetStandardImageResolution() const { return m_StandardImageResolution; }
    int GetFetchFromServerInHours() const { return m_FetchFromServerInHours; }
    bool GetReprioritizeInstalledApps() const { return m_ReprioritizeInstalledApps; }
    int GetIconCountToReprioritizeInstalledApps() const { return m_IconCountToReprioritizeInstalledApps; }
    int GetMaxNbIconToShow() const { return m_MaxNbIconToShow; }
    KeltoNetworkHubCycle::eType GetCycleType() const { return KeltoNetworkHubCycle::CycleType(m_CycleType); }
    const std::string& GetMask() const { return m_Mask; }
    const std::string& GetOutline() const { return m_Outline; }
    const std::vector<std::string>& GetApps() const { return m_Apps; }
    const std::optional<Hashtable>& GetLocations() const { return m_Locations; }
    const std::vector<std::string>& GetTextureUris() const { return m_TextureUris; }

    std::vector<ButtonType> SimpleAnimations{{"Icon_Sparkle", false}};

private:
    bool m_ShowExitGate = false;
    bool m_UseButtonAgeGate = false;
    int m_StandardImageResolution = 0;
    int m_FetchFromServerInHours = 0;
    bool m_ReprioritizeInstalledApps = false;
    int m_IconCountToReprioritizeInstalledApps = 0;
    int m_MaxNbIconToShow = 0;
    std::string m_CycleType;
    std::string m_Mask;
    std::string m_Outline;
    std::vector<std::string> m_Apps;
    std::optional<Hashtable> m_Locations;
    std::vector<std::string> m_TextureUris;
};

}
