#include "framework/data/configuration/SaveDataOverrides.h"

#include "framework/data/saving/SaveManager.h"

namespace Kelto::Saving {

void SaveDataOverridesConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    AddRange(m_Values, GetRootObject<Hashtable>(jsonFile, "SaveManagerOverrides"), true);
    m_Values.erase("");
}

SaveDataOverrides::SaveDataOverrides(Ref<SaveManager> manager) : m_Manager(manager) {
    RequireArgument(manager, "manager");
    m_Configuration = DynamicConfiguration::Create<SaveDataOverridesConfiguration>();
    m_Configuration->Load();
}

void SaveDataOverrides::Apply(Ref<SaveManager> manager, const SaveDataOverridesConfiguration& configuration) {
    RequireArgument(manager, "manager");
    AddRange(manager->GetOverrides(), configuration.GetOverrides(), true);
}

}
