/*
 * Turns a JSON document into the settings of the age gates and keeps one shared configuration for
 * the running application. Before the first scene the initializer loads that configuration and
 * subscribes to its updates, which it passes on to its own listeners; at engine stop it drops both
 * the configuration and the listeners. A separate asset opens a gate that asks for the access code
 * and hands the caller's callback to the gate builder.
 */
#include "framework/gates/agegates/AgeGateConfiguration.h"

#include "engine/core/TypeName.h"
#include "framework/gates/agegates/AgeGateBuilder.h"

namespace Kelto::AgeGates::Configurations {

REGISTER_TYPE(AgeGateConfiguration, FilterableConfiguration);
REGISTER_TYPE(AccessCodeAgeGate, Asset);

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& AgeGateConfiguration::Defaults::ExitGateImages() {
    static const std::vector<std::string> images{"APPLE", "CLOUD",    "FLOWER", "HEART", "HOUSE",
                                                 "LEAF",  "AIRPLANE", "STAR",   "SUN"};
    return images;
}

// The fallback is the member AgeGateChallengeType, which shares its name with the enum. A location
// without an entry therefore gets the configured default kind.
AgeGateChallengeType AgeGateConfiguration::GetLocationOverride(const std::string& location) const {
    const auto found = _overridenChallengeLocations.find(location);
    return found == _overridenChallengeLocations.end() ? AgeGateChallengeType : found->second;
}

namespace {

/// A declared name, or a number taken as the position in the declaration; then narrowed to the kinds that a
/// document may name.
std::optional<AgeGates::AgeGateChallengeType> ReadChallengeType(const JsonValue& value) {
    std::optional<AgeGates::AgeGateChallengeType> type;
    if (const std::string* text = value.AsText())
        type = ParseEnum<AgeGates::AgeGateChallengeType>(*text);
    else if (const double* number = value.AsNumber()) {
        const auto values = EnumValues<AgeGates::AgeGateChallengeType>();
        // Only whole numbers inside the declaration count: 2 selects the third value, while -1,
        // 2.5 or the number of values itself leaves the type unset. The range test comes before
        // the cast, so the index is in bounds.
        if (*number >= 0 && *number < static_cast<double>(values.size()) && *number == std::floor(*number))
            type = values[static_cast<size_t>(*number)];
    }
    if (!type) return std::nullopt;
    return GetChallengeType(EnumName(*type));
}

}

void AgeGateConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // An empty document leaves every field as it was. In any other document, a missing key puts
    // its setting back to the default, except for the location overrides.
    if (values.empty()) return;
    MaximumAge = GetValue(values, Keys::MaximumAge, Defaults::MaximumAge);
    MinimumAge = GetValue(values, Keys::MinimumAge, Defaults::MinimumAge);
    ShowCloseButton = GetValue(values, Keys::ShowCloseButton, Defaults::ShowCloseButton);
    AgeEnteredDelay = GetValue(values, Keys::AgeEnteredDelay, Defaults::AgeEnteredDelay);
    FullScreenCloseButtonEnabled =
        GetValue(values, Keys::FullScreenCloseButtonEnabled, Defaults::FullScreenCloseButtonEnabled);

    AgeGateChallengeType = Defaults::ChallengeType;
    if (const JsonValue* type = FindValue(values, Keys::DefaultAgeGateChallengeType))
        AgeGateChallengeType = ReadChallengeType(*type).value_or(Defaults::ChallengeType);

    _showESRBLogoInExitGate = GetValue(values, Keys::ShowESRBLogoInExitGate, Defaults::ShowESRBLogoInExitGate);

    _exitGateImages = Defaults::ExitGateImages();
    if (const ArrayList* images = FindList(values, Keys::ExitGateImages)) {
        // A list replaces the default pictures as a whole instead of adding to them, so an empty
        // list leaves no names here.
        _exitGateImages.clear();
        for (const JsonValue& image : *images)
            _exitGateImages.push_back(image.AsText() ? *image.AsText() : image.ToString());
    }

    // Without this table the overrides from an earlier load stay; with it they are all replaced.
    // Types are taken as text only, so a number is not read as a position here, unlike for the
    // default type.
    if (const Hashtable* overrides = FindTable(values, Keys::AgeGateOverrides)) {
        _overridenChallengeLocations.clear();
        for (const auto& [location, type] : *overrides)
            _overridenChallengeLocations[location] = GetChallengeType(type.AsText() ? *type.AsText() : "");
    }
}

}

namespace Kelto::AgeGates::Configurations {

void AccessCodeAgeGate::Describe(Fields<AccessCodeAgeGate>& fields) {
    fields.Required("accessCode", &AccessCodeAgeGate::_accessCode);
}

void AccessCodeAgeGate::Show(Callback<> onSuccess) {
    // The request lives in the gate's callbacks until the gate has closed.
    AgeGateBuilder builder;
    builder.ShowLeavingAgeGate = false;
    builder.ChallengeType = AgeGates::AgeGateChallengeType::AccessCode;
    builder.ForceBuilderChallengeType = true;
    builder.Succeeded.Add(std::move(onSuccess));
    builder.ShowAgeGate();
}

}

namespace Kelto::AgeGates::Initialization {

using Configurations::AgeGateConfiguration;

REGISTER_HOOK(BEFORE_FIRST_SCENE, AgeGateInitializer::OnApplicationLaunch);
REGISTER_HOOK(ENGINE_STOP, AgeGateInitializer::Reset);

// Starts from the resource at the path, named after the file without folder or extension, or else
// from a new instance named after its type. Either way the instance's own Load then runs with the
// same path.
template <class T>
std::shared_ptr<T> AgeGateInitializer::Load(const std::string& path) {
    std::shared_ptr<T> configuration = Resources::Load<T>(path);
    if (configuration)
        configuration->SetName(std::filesystem::path(path).stem().string());
    else {
        configuration = DynamicConfiguration::Create<T>();
        configuration->SetName(SimpleTypeName(typeid(T)));
    }
    configuration->Load(path);
    return configuration;
}

void AgeGateInitializer::OnApplicationLaunch() {
    s_Configuration = Load<AgeGateConfiguration>("AgeGate");
    // Subscribed after Load has returned, so an update raised while loading does not reach the
    // listeners.
    if (s_Configuration) s_Configuration->Updated.Add(&AgeGateInitializer::OnConfigurationUpdated);
}

void AgeGateInitializer::Reset() {
    s_Configuration.reset();
    ConfigurationUpdated.Clear();
}

void AgeGateInitializer::OnConfigurationUpdated(DynamicConfiguration& configuration) {
    if (ConfigurationUpdated.IsEmpty()) return;
    auto* gateConfiguration = dynamic_cast<AgeGateConfiguration*>(&configuration);
    // Listeners share ownership of the configuration through shared_from_this, which needs the
    // object to be held by a shared_ptr already. They get null when the updated object is of
    // another type.
    ConfigurationUpdated(gateConfiguration
                             ? std::static_pointer_cast<AgeGateConfiguration>(gateConfiguration->shared_from_this())
                             : nullptr);
}

}
