/*
 * Supplies the common ground of the data tests: a disk with a chosen amount of free space, a
 * configuration that counts its events, and the start-up sequence. Tests call StartConfigurations
 * once per launch and create a MenusConfiguration before or after it, depending on which stage
 * they examine.
 */
#pragma once

#include "framework/data/IDiskSpaceService.h"
#include "framework/data/configuration/ConfigurationsInitializer.h"
#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/foundation/services/CoreServices.h"

namespace Testing {

struct FixedDiskSpace : Kelto::IDiskSpaceService {
    std::int64_t GetAvailableFreeSpace() const override { return FreeBytes; }
    bool HasDiskSpace() const override { return true; }

    // Tests lower this to make the disk look full; HasDiskSpace is independent of it.
    std::int64_t FreeBytes = 1'000'000'000;
};

/// Reads one number from the document "Menus", and counts its events.
class MenusConfiguration : public Kelto::FilterableConfiguration {
public:
    // The handlers are added in the constructor, so the events of the first Load are counted as
    // well.
    MenusConfiguration() {
        Updated.Add(this, [this](auto&) { ++Updates; });
        ServerResponseReceived.Add(this, [this](auto&) { ++Answers; });
        ErrorReceived.Add(this, [this](auto&) { ++Errors; });
    }

    static std::shared_ptr<MenusConfiguration> Loaded() {
        auto configuration = Create<MenusConfiguration>();
        configuration->Load();
        return configuration;
    }

    std::string GetKey() const override { return "Menus"; }

    int Size = 0;
    int Updates = 0;
    int Answers = 0;
    int Errors = 0;
    std::string VersionChanges;

protected:
    // A document without Size falls back to 0, which differs from the sizes used in the tests.
    void LoadFromJsonFile(const Kelto::JsonFile& file) override { Size = Kelto::GetValue(file.GetValues(), "Size", 0); }
    void OnVersionChanged(Engine::Version previous, Engine::Version current) override {
        VersionChanges += previous.ToString() + ">" + current.ToString();
    }
};

/// What start-up does up to the point where requests may leave.
inline void StartConfigurations() {
    using namespace Kelto;
    // The order matters. Saved values and the disk service are in place before the initializer
    // runs, and the last call lifts the hold on requests.
    SaveManager::PrewarmInstance();
    CoreServices::Set<IDiskSpaceService>(std::make_shared<FixedDiskSpace>());
    Asset::Create<ConfigurationsInitializer>()->Initialize();
    DataServerClient::SetABTestingInitialized(true);
}

}
