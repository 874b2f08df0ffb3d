#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/foundation/services/ScriptableSingleton.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"

namespace Kelto::AgeGates::Configurations {

/// The remote "AgeGate" document: the kind of challenge, per firing location too, and the bounds of accepted ages.
class AgeGateConfiguration : public FilterableConfiguration {
public:
    struct Defaults {
        static constexpr int MaximumAge = 114;
        static constexpr int MinimumAge = 0;
        static constexpr bool ShowCloseButton = true;
        static constexpr float AgeEnteredDelay = 0;
        static constexpr bool FullScreenCloseButtonEnabled = true;
        static constexpr bool ShowESRBLogoInExitGate = true;
        static constexpr AgeGates::AgeGateChallengeType ChallengeType = AgeGates::AgeGateChallengeType::Default;
        static const std::vector<std::string>& ExitGateImages();
    };

    struct Keys {
        static constexpr const char* MaximumAge = "MaximumAge";
        static constexpr const char* MinimumAge = "MinimumAge";
        static constexpr const char* ShowCloseButton = "ShowCloseButton";
        static constexpr const char* AgeEnteredDelay = "AgeEnteredDelay";
        static constexpr const char* FullScreenCloseButtonEnabled = "FullScreenCloseButtonEnabled";
        static constexpr const char* DefaultAgeGateChallengeType = "DefaultAgeGateChallengeType";
        static constexpr const char* ShowESRBLogoInExitGate = "ShowESRBLogoInExitGate";
        static constexpr const char* ExitGateImages = "ExitGateImages";
        static constexpr const char* AgeGateOverrides = "AgeGateOverrides";
    };

    AgeGateConfiguration() : _exitGateImages(Defaults::ExitGateImages()) {}

    std::string GetKey() const override { return "AgeGate"; }

    /// The kind configured for that location, else the default kind.
    AgeGates::AgeGateChallengeType GetLocationOverride(const std::string& location) const;
    bool GetShowESRBLogoInExitGate() const { return _showESRBLogoInExitGate; }
    const std::vector<std::string>& GetExitGateImages() const { return _exitGateImages; }

    int MaximumAge = Defaults::MaximumAge;
    int MinimumAge = Defaults::MinimumAge;
    /// Kept for the document's sake: the close button follows the request.
    bool ShowCloseButton = Defaults::ShowCloseButton;
    /// Seconds without typing after which the age entry's validate button lights up.
    float AgeEnteredDelay = Defaults::AgeEnteredDelay;
    bool FullScreenCloseButtonEnabled = Defaults::FullScreenCloseButtonEnabled;
    AgeGates::AgeGateChallengeType AgeGateChallengeType = Defaults::ChallengeType;

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    OrderedMap<std::string, AgeGates::AgeGateChallengeType> _overridenChallengeLocations;
    bool _showESRBLogoInExitGate = Defaults::ShowESRBLogoInExitGate;
    std::vector<std::string> _exitGateImages;
};

/// The five-digit code that the access-code challenge expects. It is a setting of the build, never a constant.
class AccessCodeAgeGate : public ScriptableSingleton<AccessCodeAgeGate> {
public:
    static constexpr std::string_view ResourcePath = "Security/AccessCodeAgeGate";

    static void Describe(Fields<AccessCodeAgeGate>& fields);

    const std::string& GetAccessCode() const { return _accessCode; }
    /// Asks for the code, and calls `onSuccess` once it was typed.
    static void Show(Callback<> onSuccess);

private:
    std::string _accessCode;
};

}

namespace Kelto::AgeGates::Initialization {

/// Loads the gate configuration at launch and passes its updates on to the live gates.
class AgeGateInitializer {
public:
    static inline Event<const std::shared_ptr<Configurations::AgeGateConfiguration>&> ConfigurationUpdated;

    /// None when the load produced nothing.
    static const std::shared_ptr<Configurations::AgeGateConfiguration>& GetConfiguration() { return s_Configuration; }

    static void OnApplicationLaunch();
    static void Reset();

    /// The built-in settings asset at the path when there is one, else a new configuration; then loaded by the path.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);

private:
    static void OnConfigurationUpdated(DynamicConfiguration& configuration);

    static inline std::shared_ptr<Configurations::AgeGateConfiguration> s_Configuration;
};

}
