/*
 * Drives the desktop's plug-in classes through `Bridge`, by class name, and checks what comes
 * back. Answers reach the tests in three ways: as return values, as messages that `PluginListener`
 * keeps, and as proxy calls that `Plugins` notes in `Calls`. `SettingsFile` steers many of the
 * answers, and those that wait for a frame need a `Step`. Analytics are written on a background
 * thread, so `BackgroundWork::Finish` comes before a look at the disk, except where a pause has to
 * write them by itself.
 */
#include "device/DesktopDevice.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/BridgeProxy.h"
#include "engine/platform/SettingsFile.h"
#include "engine/reflection/Fields.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "support/EngineTest.h"

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace DesktopDevice {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

class PluginListener : public Component {
public:
    // Messages find their method by these names. The tests pass "OnPermission" themselves, while
    // "InternetIsReachableCallback" is the plug-in's own choice, so it has to match here exactly.
    // Both lead to `Hear`, which puts them in one list in order of arrival.
    static void Describe(Fields<PluginListener>& fields) {
        for (const char* name : {"InternetIsReachableCallback", "OnPermission"})
            fields.Method(name, &PluginListener::Hear);
    }

    void Hear(const std::string& text) { Heard.push_back(text); }

    std::vector<std::string> Heard;
};

REGISTER_TYPE(PluginListener, Component);

class Plugins : public Testing::EngineTest {
protected:
    // Gives a reference to the component's own list, so messages that arrive later show in it. A
    // test that copied it would see it stay empty.
    static std::vector<std::string>& AddListener() {
        return SceneObject::Create("Listener")->AddComponent<PluginListener>()->Heard;
    }

    /// Makes the proxy note calls of these methods in `Calls`.
    BridgeHandle Noting(std::initializer_list<const char*> methods) {
        // The lambda copies the pointer, not the text. That holds because the names passed in are
        // string literals, which outlive the list that carries them.
        for (const char* method : methods)
            Proxy.Define(method, [this, method] { Calls.push_back(method); });
        return Proxy.GetHandle();
    }

    BridgeProxy Proxy{"test.Proxy"};
    std::vector<std::string> Calls;
};

TEST_F(Plugins, ReachabilityIsReportedAtFirstAndAtEachChange) {
    const auto& heard = AddListener();
    Bridge::GetClass("com.kelto.networking.NetworkReachability")->Call("InitializeReachabilityWrapper", "Listener");
    // Four settings give three messages: "none" gives false, "local" gives true, "carrier" is
    // still reachable and so gives nothing, and the last "none" gives false again.
    for (const char* status : {"none", "local", "carrier", "none"}) {
        SettingsFile::Set("network.status", status);
        Step(3);
    }
    EXPECT_THAT(heard, ElementsAre("false", "true", "false"));
}

TEST_F(Plugins, PermissionsAreAnsweredAFrameLaterAsTheSettingsSay) {
    const auto& heard = AddListener();
    SettingsFile::Set("device.unaskedPermissions", "Camera, Storage");
    SettingsFile::Set("device.deniedPermissions", "Mic");
    const BridgeHandle permissions = Bridge::New("com.kelto.permissions.Permissions");
    // Unasked counts as not granted. The same check is true further down, once the request has
    // been answered.
    EXPECT_FALSE(permissions->Call<bool>("CheckPermission", 0));

    permissions->Call("RequestPermission", 0, "Listener", "OnPermission");
    permissions->Call("RequestPermission", 1, "Listener", "OnPermission");
    // Neither answer may arrive inside the request itself; both come with the next step, in the
    // order of the requests.
    EXPECT_THAT(heard, IsEmpty());
    Step();
    EXPECT_THAT(heard, ElementsAre("GRANTED", "DENIED"));
    EXPECT_TRUE(permissions->Call<bool>("CheckPermission", 0));
    EXPECT_FALSE(permissions->Call<bool>("CheckPermission", 7));
}

TEST_F(Plugins, PicturesEndUpInTheGalleryFolder) {
    const std::string picture = GetFolder() / "cake.png";
    FileSystem::Write(picture, "cake");
    const BridgeHandle provider = Bridge::New("com.kelto.images.MediaProvider");
    provider->Call("setProxy", Noting({"OnAddImageSucceeded", "OnAddImageFailed"}));
    provider->Call("addImageToMediaStore", picture);
    // A picture that isn't there is reported through the proxy as well, a frame later like a
    // success, and doesn't disturb the one before it.
    provider->Call("addImageToMediaStore", picture + ".missing");
    EXPECT_THAT(Calls, IsEmpty());
    Step();
    EXPECT_THAT(Calls, ElementsAre("OnAddImageSucceeded", "OnAddImageFailed"));
    EXPECT_EQ(FileSystem::ReadBytes(DataFolders::GetRoot() + "/Pictures/cake.png"), "cake");
}

TEST_F(Plugins, AnInstalledGameUsesTheUsersPicturesFolder) {
    setenv("HOME", GetFolder().c_str(), 1);
    // If set, this variable would take the place of `$HOME/.config` as the folder where
    // `user-dirs.dirs` is looked up, and the file written below would go unread.
    unsetenv("XDG_CONFIG_HOME");
    FileSystem::Write(GetFolder() / ".config/user-dirs.dirs", "# Folders\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    Install(eGallery::USER_PICTURES);
    EXPECT_EQ(Bridge::GetClass("com.kelto.images.NativeImageManager")->Call<std::string>("GetPhotoGalleryPath"),
              GetFolder() / "Bilder/Doughvale");
}

TEST_F(Plugins, TheReferrerClientConnectsOnlyWhenTheStoreHasDetails) {
    const BridgeHandle client = Bridge::New("com.kelto.analytics.GooglePlayInstallReferrerClient",
                                            Noting({"OnServiceConnected", "OnFeatureUnsupported"}));
    for (const std::string details : {"", R"({"InstallReferrer":"friend"})"}) {
        SettingsFile::Set("device.installReferrer", details);
        client->Call("connect");
        // Connecting takes effect with the step, not with the call. The second round can check
        // this too, as the first leaves the client unconnected.
        EXPECT_FALSE(client->Call<bool>("isConnected"));
        Step();
        EXPECT_EQ(client->Call<bool>("isConnected"), !details.empty());
    }
    EXPECT_THAT(Calls, ElementsAre("OnFeatureUnsupported", "OnServiceConnected"));
}

TEST_F(Plugins, TheStoreCountryComesFromItsSettingOrTheLocale) {
    const BridgeHandle store = Bridge::GetClass("com.kelto.purchasing.PurchasingExtensions");
    const BridgeHandle localization = Bridge::GetClass("com.kelto.localization.Localization");
    SettingsFile::Set("device.locale", "zh-Hans-CN");
    EXPECT_EQ(localization->Call<std::string>("getLocaleID"), "zh-Hans-CN");
    // With no store country set yet, it is taken from the locale: the region "CN", not the script
    // "Hans" in the middle.
    EXPECT_EQ(store->Call<std::string>("GetCountryCode"), "CN");
    SettingsFile::Set("device.storeCountry", "GB");
    EXPECT_EQ(store->Call<std::string>("GetCountryCode"), "GB");
    EXPECT_EQ(store->Call<std::string>("FormatCurrencyString", 2.5), "2.50");
    EXPECT_EQ(localization->Call<std::string>("formatCurrency", "en-GB", 2.5), "£2.50");
    // "de" names no country and so no currency, which leaves the bare number with two decimals.
    EXPECT_EQ(localization->Call<std::string>("formatCurrency", "de", 2.5), "2.50");
}

TEST_F(Plugins, AnalyticsAreRecordedInOrderAndPropertiesAddUpOnDisk) {
    const BridgeHandle client = Bridge::GetClass("com.kelto.analytics.AnalyticsClient");
    for (const char* day : {"Monday", "Tuesday"}) {
        client->Call("setUserPropertyOnce", "INSTALL_DATE", day);
        client->Call("addToUserProperty", "SESSIONS", 1);
    }
    client->Call("logEvent", "Baked", R"({"dessert":"pie"})");

    // The records are written in the background, and the calls return at once.
    BackgroundWork::Finish();
    const std::string folder = DataFolders::GetRoot() + "/analytics/";
    // "Monday" stays because the second `setUserPropertyOnce` finds a value already there, while
    // the two additions of 1 make 2.
    EXPECT_EQ(StrictJson::Parse(FileSystem::ReadText(folder + "user-properties.json")).ToString(),
              R"({"INSTALL_DATE":"Monday","SESSIONS":2})");
    // Only the end of the file is compared, so earlier records don't matter. An argument that is
    // JSON text is recorded as an object, not as a quoted string.
    EXPECT_THAT(FileSystem::ReadText(folder + "operations.jsonl"),
                testing::EndsWith(R"({"operation":"addToUserProperty","arguments":["SESSIONS",1]})"
                                  "\n"
                                  R"({"operation":"logEvent","arguments":["Baked",{"dessert":"pie"}]})"
                                  "\n"));
}

TEST_F(Plugins, AnalyticsReachTheDiskOffTheMainThread) {
    // Each record is synced, which can hold a thread for a good part of a second: never the frame's.
    std::mutex lock;
    std::set<std::thread::id> writers;
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string& path) {
        if ((operation == FileSystem::Operation::Write || operation == FileSystem::Operation::Sync) &&
            path.find("/analytics/") != std::string::npos) {
            // The hook runs on whichever thread does the writing, so the set needs the lock.
            const std::scoped_lock held(lock);
            writers.insert(std::this_thread::get_id());
        }
        // False lets the operation go ahead; the full disk below is made by returning true.
        return false;
    });
    const BridgeHandle client = Bridge::GetClass("com.kelto.analytics.AnalyticsClient");
    client->Call("setUserProperties", R"({"LEVEL":3})");
    client->Call("logEvent", "Baked", R"({"dessert":"pie"})");
    BackgroundWork::Finish();
    // The hook refers to this test's locals, so it has to go before they do.
    FileSystem::SetFaultHook({});
    // Without this, the next check would also pass if nothing had been written.
    EXPECT_FALSE(writers.empty());
    EXPECT_FALSE(writers.contains(std::this_thread::get_id()));
}

TEST_F(Plugins, ABurstOfUserPropertiesIsWrittenOnceAndAPauseWritesThem) {
    std::atomic<int> writes = 0;
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string& path) {
        // The rename is counted because it happens once for each time the file is replaced. The
        // comparison adds 0 or 1.
        writes += operation == FileSystem::Operation::Rename && path.find("user-properties") != std::string::npos;
        return false;
    });
    const BridgeHandle client = Bridge::GetClass("com.kelto.analytics.AnalyticsClient");
    // The background thread is busy while the launch sets its properties one after another.
    std::promise<void> busy;
    // Holds the background thread until `busy` is set, so the changes below pile up behind it. A
    // shared future can be copied, and the lambda with it.
    BackgroundWork::Post([done = busy.get_future().share()] { done.wait(); });
    for (int session = 0; session < 50; ++session)
        client->Call("addToUserProperty", "SESSIONS", 1);
    client->Call("setUserPropertyOnce", "INSTALL_DATE", "Monday");
    // Has to come before `Finish`, which would otherwise wait for work that can't end.
    busy.set_value();
    BackgroundWork::Finish();
    // 50 additions and one property set make 51 changes, but a single replacement of the file.
    EXPECT_EQ(writes, 1);
    const std::string path = DataFolders::GetRoot() + "/analytics/user-properties.json";
    EXPECT_EQ(StrictJson::Parse(FileSystem::ReadText(path)).ToString(), R"({"SESSIONS":50,"INSTALL_DATE":"Monday"})");

    // A change made just before the game goes to rest is on the disk when it rests.
    client->Call("addToUserProperty", "SESSIONS", 1);
    // There is no `Finish` after this on purpose: the pause itself must have the file written by
    // the time it returns.
    Application::SetPaused(true);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(StrictJson::Parse(FileSystem::ReadText(path)).ToString(), R"({"SESSIONS":51,"INSTALL_DATE":"Monday"})");
    FileSystem::SetFaultHook({});
}

TEST_F(Plugins, AnalyticsOnAFullDiskWarnOnceAndLeaveWholeLines) {
    const BridgeHandle client = Bridge::GetClass("com.kelto.analytics.AnalyticsClient");
    client->Call("logEvent", "Baked", R"({"dessert":"pie"})");
    BackgroundWork::Finish();
    // Only writes fail, and they fail for every path, until the hook is removed.
    FileSystem::SetFaultHook([](auto operation, auto&) { return operation == FileSystem::Operation::Write; });
    for (int i = 0; i < 200; ++i)
        client->Call("logEvent", "Tapped", R"({"times":1})");
    BackgroundWork::Finish();
    FileSystem::SetFaultHook({});
    // 200 failed records give one warning. The count is told only when a later record succeeds,
    // here the "tart" one.
    EXPECT_EQ(TakeLog("Recording analytics: IoError"), 1);
    client->Call("logEvent", "Baked", R"({"dessert":"tart"})");
    BackgroundWork::Finish();
    EXPECT_EQ(TakeLog("Recording analytics: Done after 200 failures."), 1);

    // Each line has to parse by itself, so a failed write may not leave a partial record for the
    // next one to run into. The empty piece is what follows the last line break.
    for (const std::string& line :
         Strings::Split(FileSystem::ReadText(DataFolders::GetRoot() + "/analytics/operations.jsonl"), '\n'))
        EXPECT_TRUE(line.empty() || StrictJson::TryParse(line)) << line;
}

}
}
