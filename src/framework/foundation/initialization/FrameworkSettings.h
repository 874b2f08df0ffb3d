/*
 * Keeps the settings of the modules in one shared list, from which a module picks its own entry by
 * class.
 */
#pragma once

#include "framework/foundation/initialization/ModuleSettings.h"
#include "framework/foundation/services/ScriptableSingleton.h"

namespace Kelto {

/// The settings of all modules.
class FrameworkSettings : public ScriptableSingleton<FrameworkSettings> {
public:
    using SettingsList = std::vector<std::shared_ptr<ModuleSettings>>;

    static constexpr std::string_view ResourcePath = "Initialization/FrameworkSettings";

    static void Describe(Fields<FrameworkSettings>& fields);

    const SettingsList& GetSettings() const { return _settings; }
    // Replaces the whole list. A module that has already fetched its settings through
    // ModuleInitializerWith keeps the object it has.
    void SetSettings(SettingsList settings) { _settings = std::move(settings); }

    /// The first entry of that class, or null.
    template <class T>
    std::shared_ptr<T> Get() const {
        // The cast also accepts derived classes, so asking for a base class gives the first entry
        // derived from it. Null entries fail the cast and are passed over.
        for (const auto& entry : _settings)
            if (auto settings = std::dynamic_pointer_cast<T>(entry)) return settings;
        return nullptr;
    }

private:
    SettingsList _settings;
};

}
