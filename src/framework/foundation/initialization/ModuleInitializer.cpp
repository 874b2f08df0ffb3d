/*
 * Starts a module behind a fixed series of checks: its dependencies, whether it is initialized
 * already, and whether it is enabled. A failed check throws, as the module itself may, and a
 * single catch block logs the error and reports the failure. When nothing is thrown, the module
 * reports its own outcome.
 */
#include "framework/foundation/initialization/ModuleInitializer.h"

#include "engine/core/Strings.h"
#include "engine/core/TypeName.h"

namespace Kelto {

REGISTER_TYPE(ModuleInitializer, ScriptableInitializer);

void ModuleInitializer::Describe(Fields<ModuleInitializer>& fields) {
    fields.Optional("dependencies", &ModuleInitializer::Dependencies);
}

ModuleInitializer::List ModuleInitializer::GetUninitialized(const List& initializers) {
    List waiting = initializers;
    // A disabled dependency fails its own start-up, so it stays in this list and the modules that
    // need it fail as well.
    std::erase_if(waiting, [](const auto& initializer) { return !initializer || initializer->IsInitialized(); });
    return waiting;
}

std::vector<std::string> ModuleInitializer::GetTypeNames(const List& initializers) {
    std::vector<std::string> names;
    for (const auto& initializer : initializers)
        if (const ModuleInitializer* module = initializer.get()) names.push_back(SimpleTypeName(typeid(*module)));
    return names;
}

void ModuleInitializer::Initialize() {
    try {
        AttemptInitialization();
    } catch (const std::exception& error) {
        if (GetHaltOnFailure())
            Log::Exception(error);
        else
            Log::Warning("{}", error.what());
        OnFailure();
    }
}

void ModuleInitializer::Fail(std::string_view reason) const {
    const std::string name = SimpleTypeName(typeid(*this));
    throw Error(reason.empty() ? name : fmt::format("{}: {}", name, reason));
}

void ModuleInitializer::AttemptInitialization() {
    if (!IsInitializationComplete(Dependencies))
        Fail("Uninitialized dependencies (" + Strings::Join(GetTypeNames(GetUninitialized(Dependencies)), ", ") + ").");
    // Comes before the enabled check, so a module that is already in place reports success even if
    // its settings have since been disabled, and nothing is built twice.
    if (IsInitialized()) return OnSuccess();
    if (!IsEnabled()) Fail("Module is disabled.");
    InitializeModule();
}

}
