/*
 * Runs the save manager's load as a start-up step, and counts as done once the manager's instance
 * exists.
 */
#include "framework/data/saving/SavingInitializer.h"

#include "framework/data/saving/SaveManager.h"

namespace Kelto::Saving {

REGISTER_TYPE(SavingInitializer, ModuleInitializer);

void SavingInitializer::InitializeModule() {
    SaveManager::Instance()->Load();
    OnSuccess();
}

bool SavingInitializer::IsModuleInitialized() const { return !SaveManager::IsInstanceNull(); }

}
