/*
 * Checks the start-up step that stops the game when there is no room for its files. Each test sets
 * up the simulated device first, then runs the localization, platform, permission, hardware and
 * storage modules in that order, and looks at the result, the log and the panel on top. A failed
 * check leaves a dialog on the screen that the player can't close.
 */
#include "device/panels/DialogPanel.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/IDiskSpaceService.h"
#include "framework/flow/hardware/HardwareInitializer.h"
#include "framework/flow/localization/LocalizationInitializer.h"
#include "framework/flow/permissions/PermissionsInitializer.h"
#include "framework/flow/platform/PlatformsInitializer.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto {

class StorageCheckTest : public Testing::EngineTest {
protected:
    /// Runs the device modules in their start-up order, and says whether the storage check passed.
    bool RunModules() {
        bool passed = false;
        const auto storage = Asset::Create<StorageInitializer>();
        // The listener is added before any module runs, since an event raised during Initialize
        // would otherwise be missed. A storage check that fails leaves passed at false.
        storage->Succeeded.Add(Unowned([&](ScriptableInitializer&) { passed = true; }));
        for (const std::shared_ptr<ModuleInitializer>& module : std::vector<std::shared_ptr<ModuleInitializer>>{
                 Asset::Create<Localization::LocalizationInitializer>(),
                 Asset::Create<Platforms::PlatformsInitializer>(), Asset::Create<PermissionsInitializer>(),
                 Asset::Create<HardwareInitializer>(), storage})
            module->Initialize();
        Step();
        return passed;
    }
};

TEST_F(StorageCheckTest, PassesWithJustEnoughRoom) {
    // Together with the 49999999 used further down, this fixes the limit to the byte: 50000000
    // free bytes are enough, one fewer is not.
    SettingsFile::Set("device.freeBytes", "50000000");
    EXPECT_TRUE(RunModules());
    EXPECT_FALSE(DesktopDevice::Panel::GetTop());
    EXPECT_TRUE(CoreServices::Get<IDiskSpaceService>()->HasDiskSpace());
}

TEST_F(StorageCheckTest, AFolderThatCannotBeMadeShowsTheDialog) {
    // With the folder gone it has to be made again, and the hook makes every directory creation
    // fail. Free space plays no part here, yet the outcome is the same dialog.
    FileSystem::DeleteDirectory(DataFolders::GetRoot() + "/files");
    FileSystem::SetFaultHook(
        [](FileSystem::Operation operation, auto&) { return operation == FileSystem::Operation::CreateDirectory; });
    EXPECT_FALSE(RunModules());
    // The hook is lifted as soon as the modules have run, so it can't disturb later file work.
    FileSystem::SetFaultHook({});
    EXPECT_EQ(TakeLog("The data folder has no room"), 1) << "said once, however often the folder is asked for";
    EXPECT_EQ(TakeLog("AndroidStorage: there is no room for the game's files."), 1);
    EXPECT_EQ(TakeLog("StorageInitializer: Insufficient disk space."), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<DesktopDevice::DialogPanel>(DesktopDevice::Panel::GetTop()));
}

TEST_F(StorageCheckTest, StopsBehindADialogThatCannotBeDismissed) {
    SettingsFile::Set("device.freeBytes", "49999999");
    // The dialog's text must follow the device: es-MX gets the Spanish strings, which shows that
    // localization is ready before the storage module speaks.
    SettingsFile::Set("device.locale", "es-MX");
    EXPECT_FALSE(RunModules());
    EXPECT_EQ(TakeLog("StorageInitializer: Insufficient disk space."), 1);

    const auto dialog = std::dynamic_pointer_cast<DesktopDevice::DialogPanel>(DesktopDevice::Panel::GetTop());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetContent().Title, "No hay espacio suficiente");
    EXPECT_THAT(dialog->GetContent().Message, testing::StartsWith("Tu dispositivo"));
    // No buttons and not cancellable: the dialog offers no way past it.
    EXPECT_TRUE(dialog->GetContent().Buttons.empty());
    EXPECT_FALSE(dialog->GetContent().IsCancellable);
    Testing::Screenshot("storage-dialog");

    PressKey(eKey::BACK);
    Step(2);
    EXPECT_EQ(DesktopDevice::Panel::GetTop(), dialog) << "the back key does not close it";
}

}
