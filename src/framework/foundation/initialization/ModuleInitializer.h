#pragma once

#include "framework/foundation/initialization/FrameworkSettings.h"
#include "framework/foundation/initialization/ScriptableInitializer.h"

namespace Kelto {

/// The start-up of one library, listed in content/scenes/Initialization.xml.
class ModuleInitializer : public ScriptableInitializer {
public:
    using List = std::vector<std::shared_ptr<ModuleInitializer>>;

    static void Describe(Fields<ModuleInitializer>& fields);

    /// All three pass over null entries.
    static bool IsInitializationComplete(const List& initializers) { return GetUninitialized(initializers).empty(); }
    static List GetUninitialized(const List& initializers);
    static std::vector<std::string> GetTypeNames(const List& initializers);

    /// Modules that must have run before this one. They are checked, never started.
    List Dependencies;

    bool IsInitialized() const override { return ScriptableInitializer::IsInitialized() && IsModuleInitialized(); }
    virtual bool IsEnabled() const { return true; }

    /// An error is logged and counts as a failure.
    void Initialize() override;

protected:
    /// Ends in `OnSuccess` or `OnFailure`, at once or later, or throws.
    virtual void InitializeModule() = 0;
    /// Whether what the module builds is in place.
    virtual bool IsModuleInitialized() const = 0;

    [[noreturn]] void Fail(std::string_view reason) const;

private:
    void AttemptInitialization();
};

/// A module with settings of class `T`: those in `FrameworkSettings`, or else the defaults.
template <class T>
class ModuleInitializerWith : public ModuleInitializer {
public:
    static bool IsModuleEnabled(const std::shared_ptr<T>& settings, bool defaultValue) {
        return settings ? settings->IsEnabled() : defaultValue;
    }

    /// Never null.
    const std::shared_ptr<T>& GetSettings() const {
        if (!_settings && FrameworkSettings::Instance()) _settings = FrameworkSettings::Instance()->template Get<T>();
        if (!_settings) _settings = std::make_shared<T>();
        return _settings;
    }

    bool IsEnabled() const override { return IsModuleEnabled(GetSettings(), true); }

private:
    mutable std::shared_ptr<T> _settings;
};

}
