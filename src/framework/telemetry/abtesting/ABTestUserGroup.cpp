/*
 * Moves one group between memory and three encrypted save entries, the configuration names being
 * packed into one text. Constructing a group registers the keys, so they are marked as encrypted
 * before that object loads or saves.
 */
#include "framework/telemetry/abtesting/ABTestUserGroup.h"

#include "engine/core/Strings.h"
#include "framework/data/saving/SaveManager.h"

namespace Kelto::Analytics {

ABTestUserGroup::ABTestUserGroup() { RegisterKeys(); }

ABTestUserGroup::ABTestUserGroup(std::string name, std::string variant, std::vector<std::string> configsAffected)
    : Name(std::move(name)), Variant(std::move(variant)), ConfigsAffected(std::move(configsAffected)) {
    RegisterKeys();
}

void ABTestUserGroup::RegisterKeys() {
    const auto saves = SaveManager::Instance();
    for (const char* key : {NameKey, VariantKey, ConfigsKey})
        saves->AddEncryptedKey(key);
}

bool ABTestUserGroup::HasExistingData() {
    const auto saves = SaveManager::Instance();
    return std::ranges::all_of(std::array{NameKey, VariantKey, ConfigsKey},
                               [&](const char* key) { return saves->ContainsEncryptedKey(key); });
}

// {"shop", "ads"} becomes "shop,ads", which Load splits at the commas, so a name must not contain
// one.
std::string ABTestUserGroup::GetJoinedConfigs() const { return Strings::Join(ConfigsAffected, ","); }

void ABTestUserGroup::Load() {
    const auto saves = SaveManager::Instance();
    Name = saves->Load(NameKey, "");
    Variant = saves->Load(VariantKey, "");
    const std::string configs = saves->Load(ConfigsKey, "");
    // Empty text is handled apart to give a list with no entries, which IsComplete relies on.
    ConfigsAffected = configs.empty() ? std::vector<std::string>() : Strings::Split(configs, ',');
}

void ABTestUserGroup::Save() const {
    const auto saves = SaveManager::Instance();
    saves->Save(NameKey, Name);
    saves->Save(VariantKey, Variant);
    saves->Save(ConfigsKey, GetJoinedConfigs());
}

void ABTestUserGroup::ClearSavedData() {
    const auto saves = SaveManager::Instance();
    for (const char* key : {NameKey, VariantKey, ConfigsKey})
        saves->Remove(key);
    RegisterKeys();
    // With the entries gone, loading falls back to empty texts and so empties this object too.
    Load();
}

}
