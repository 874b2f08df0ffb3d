#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Analytics {

/// A test group that the configuration server assigned. The save store holds one: the last one saved.
class ABTestUserGroup {
public:
    static constexpr const char* NameKey = "ABTestUserGroupName";
    static constexpr const char* VariantKey = "ABTestUserGroupVariant";
    static constexpr const char* ConfigsKey = "ABTestUserGroupConfigs";

    /// Registers the group's save keys as secure ones.
    ABTestUserGroup();
    ABTestUserGroup(std::string name, std::string variant, std::vector<std::string> configsAffected);

    /// Whether all three keys are in the secure save file.
    static bool HasExistingData();

    const std::string& GetName() const { return Name; }
    const std::string& GetVariant() const { return Variant; }
    const std::vector<std::string>& GetConfigsAffected() const { return ConfigsAffected; }
    std::string GetJoinedConfigs() const;
    /// A name, a variant and at least one configuration.
    bool IsComplete() const { return !Name.empty() && !Variant.empty() && !ConfigsAffected.empty(); }

    void Load();
    void Save() const;
    void ClearSavedData();

private:
    static void RegisterKeys();

    std::string Name;
    std::string Variant;
    std::vector<std::string> ConfigsAffected;
};

}
