/*
 * Checks the services that wrap a device: dialogs, system version, hardware registry, sensors,
 * display, stylus, store pages and permissions. The device is simulated through SettingsFile
 * entries and through Bridge objects that take the place of Java ones. Settings for the platform
 * and the sensors are made before the HardwareService is created, as it looks for its devices
 * then. Sensor readings, button presses and permission answers arrive with the frames, so tests
 * call Step before they look at them.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/Window.h"
#include "engine/storage/FileSystem.h"
#include "framework/flow/hardware/Devices.h"
#include "framework/flow/hardware/GenericDisplay.h"
#include "framework/flow/hardware/HardwareService.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/flow/permissions/Permissions.h"
#include "framework/flow/platform/AndroidPlatformService.h"
#include "framework/flow/platform/android/DeviceHooks.h"
#include "support/EngineTest.h"

#include <numbers>

namespace Kelto {

using testing::ElementsAre;

class DeviceServicesTest : public Testing::EngineTest {};

/// Stands in for the device's dialog class, and writes down what it is told.
class DialogRecorder : public DeviceServicesTest {
protected:
    void SetUp() override {
        DeviceServicesTest::SetUp();
        // Each dialog made through the bridge becomes a recorder whose calls end up in Calls as
        // text, in order. The handlers hold a pointer to this fixture, so a dialog must not be
        // used after the test.
        Bridge::DefineClass(Platforms::AndroidNativeDialog::JavaClassName).Define(Bridge::Constructor, [this] {
            auto dialog = std::make_shared<BridgeObject>("dialog");
            // Copied into each handler below, because the handlers outlive this constructor call.
            const auto note = [this](std::string call) { Calls.push_back(std::move(call)); };
            // Kept but not noted, so the expected lists have no entry for it.
            dialog->Define("setProxy", [this](const BridgeHandle& proxy) { Proxy = proxy; });
            dialog->Define("setCancelable", [note](bool value) { note(value ? "cancelable" : "fixed"); });
            dialog->Define("setMessage", [note](const std::optional<std::string>& text) {
                note("message " + text.value_or("<none>"));
            });
            dialog->Define("setTitle", [note](const std::optional<std::string>& text) {
                note("title " + text.value_or("<none>"));
            });
            dialog->Define("setDismissable", [note](bool value) { note(value ? "dismissable" : "stays"); });
            dialog->Define("setButtons", [note](const std::string& labels, const std::string& delimiter) {
                note("buttons " + labels + " " + delimiter);
            });
            dialog->Define("run", [note] { note("run"); });
            return BridgeHandle(dialog);
        });
    }

    std::vector<std::string> Calls;
    BridgeHandle Proxy;
};

TEST_F(DialogRecorder, ShowsButtonsInIndexOrderAndRunsAPressOnTheMainThreadLater) {
    Platforms::AndroidNativeDialog dialog;
    std::vector<std::string> pressed;
    dialog.SetTitle("Title");
    dialog.SetMessage("Message");
    // Added out of order on purpose. The second button with index 0 replaces the first, the one
    // without a label is left out, and sorting by index gives "OK:Cancel".
    dialog.AddButton({2, "Cancel", Unowned([&] { pressed.push_back("cancel"); })});
    dialog.AddButton({0, "Wrong", {}});
    dialog.AddButton({0, "OK", Unowned([&] { pressed.push_back("ok"); })});
    dialog.AddButton({1, std::nullopt, {}});
    dialog.Show();
    // A dialog left at its defaults sends neither a cancelable nor a dismissable call.
    EXPECT_THAT(Calls, ElementsAre("message Message", "title Title", "buttons OK:Cancel :", "run"));

    // The presses come from another thread. Joining it first means the empty list below shows that
    // they are waiting, not that they haven't happened yet.
    std::thread([&] {
        dialog.OnButtonPressed(2);
        // No button has index 7, so this press is dropped and doesn't disturb the ones around it.
        dialog.OnButtonPressed(7);
        dialog.OnButtonPressed(0);
    }).join();
    EXPECT_TRUE(pressed.empty());
    // Runs the waiting presses on the main thread, in the order in which they were made: Cancel,
    // then OK.
    Step();
    EXPECT_THAT(pressed, ElementsAre("cancel", "ok"));
}

TEST_F(DialogRecorder, ALocalizedDialogWithoutButtonsStaysAndPassesMissingTextsAsNone) {
    WriteContent("resources/Configs/Localization/en/strings.json", R"({"TITLE_KEY": "Hello"})");
    CoreServices::Set<Localization::ILocalizationService>(std::make_shared<Localization::LocalizationService>());
    Platforms::AndroidNativeDialog dialog;
    dialog.SetLocalized(true);
    dialog.SetTitle("TITLE_KEY");
    dialog.SetMessage("MISSING_KEY");
    dialog.SetCancellable(false);
    dialog.Show();
    // MISSING_KEY has no translation and is passed on as no text, unlike in DialogView, which
    // shows the key. With no buttons to send, the dialog is told to stay instead.
    EXPECT_THAT(Calls, ElementsAre("fixed", "message <none>", "title Hello", "stays", "run"));
}

TEST_F(DeviceServicesTest, ReadsTheSystemReleaseAsAVersion) {
    // A release needs at least a major and a minor number: "14.2" is a version, while "13" and a
    // plain word give none.
    const std::vector<std::pair<std::string, std::optional<Version>>> cases = {
        {"8.1.0", Version(8, 1, 0)}, {"13", std::nullopt}, {"14.2", Version(14, 2)}, {"Tiramisu", std::nullopt}};
    const Platforms::AndroidPlatformService platform;
    for (const auto& [release, version] : cases) {
        // The platform object was made before the loop, so GetVersion has to read the setting on
        // each call; a value kept from the first case would fail the second.
        SettingsFile::Set("device.osRelease", release);
        EXPECT_EQ(platform.GetVersion(), version) << release;
    }
}

TEST_F(DeviceServicesTest, TheRegistryGrowsWhereDevicesAreAdded) {
    const auto service = HardwareService::Create<HardwareService>(std::make_shared<PermissionsService>());
    const auto stylus = std::make_shared<Platforms::Android::AndroidStylus>();
    service->AddDevice<IStylus>(stylus);
    // Adding the same object again changes nothing, so the count stays at 1.
    service->AddDevice<IStylus>(stylus);
    EXPECT_EQ(service->GetDevices<IStylus>().size(), 1u);

    // A copy taken before the next device is added. It shows that a device added by hand goes
    // behind the detected ones and doesn't replace them.
    const auto detected = service->GetDevices<IStorage>();
    ASSERT_EQ(detected.size(), FileSystem::GetDrives().size()) << "one for each drive";
    const auto added = std::make_shared<GenericStorage>("/");
    service->AddDevice<IStorage>(added);
    auto expected = detected;
    expected.push_back(added);
    EXPECT_EQ(service->GetDevices<IStorage>(), expected);

    // A negative index is an error, but one past the end simply finds no device, as does asking
    // for a camera when there is none.
    EXPECT_THROW(service->GetDevice<IDisplay>(-1), ArgumentOutOfRangeError);
    EXPECT_FALSE(service->GetDevice<IDisplay>(5));
    EXPECT_FALSE(service->GetDevice<ICamera>());
    EXPECT_TRUE(service->GetDevices<IMicrophone>().empty());
    // A negative size is stored as 0.
    service->SetSystemMemorySize(-1);
    EXPECT_EQ(service->GetSystemMemorySize(), 0);
}

TEST_F(DeviceServicesTest, ANewDisplayStartsAfreshWhileTheOldOneServesItsListeners) {
    const auto service = HardwareService::Create<HardwareService>(std::make_shared<PermissionsService>());
    const auto old = service->GetDevice<IDisplay>();
    const auto profile = std::make_shared<ScreenAspectProfile>("wide", std::vector<ScreenOrientation>(), 1.2f, 3);
    old->SetMinAspectRatio(1.2f);
    old->SetMaxAspectRatio(2);
    old->AddProfile(profile);
    int changes = 0;
    old->AspectRatioChanged.Add(Unowned([&](IDisplay&) { ++changes; }));

    // Makes the service replace its display. Limits and profiles aren't carried over, so whoever
    // set them has to set them again on the new one.
    Screen::DisplaysUpdated();
    const auto current = std::dynamic_pointer_cast<GenericDisplay>(service->GetDevice<IDisplay>());
    ASSERT_NE(current, old);
    EXPECT_EQ(current->GetMinAspectRatio(), 0);
    // The largest float stands for no upper limit.
    EXPECT_EQ(current->GetMaxAspectRatio(), std::numeric_limits<float>::max());
    EXPECT_TRUE(current->GetProfiles().empty());
    EXPECT_EQ(old->GetMinAspectRatio(), 1.2f);

    Step();
    Window::Resize({1000, 400});
    // Three frames with the same size must give one report, not one for each frame.
    Step(3);
    EXPECT_EQ(changes, 1) << "the old display still reports to those who listen to it, once the size has held";
}

TEST_F(DeviceServicesTest, FindsTheSensorsThatTheDeviceHas) {
    struct Case {
        const char* Platform;
        const char* Sensors;
        // The loop below unpacks the members by position, so their order matters.
        size_t Accelerometers, Compasses, Gyroscopes;
    };
    // In these cases the compass goes with the accelerometer, not with the gyroscope:
    // "accelerometer" alone gives one compass, "gyroscope" alone gives none.
    for (const auto& [platform, sensors, accelerometers, compasses, gyroscopes] :
         {Case{"Android", "accelerometer, gyroscope", 1, 1, 1}, Case{"iOS", "accelerometer", 1, 1, 0},
          Case{"WindowsPlayer", "", 0, 0, 0}, Case{"OSXEditor", "gyroscope", 0, 0, 1}}) {
        SettingsFile::Set("device.platform", platform);
        SettingsFile::Set("device.sensors", sensors);
        // Created anew for each case, after the settings, so that it finds that case's sensors.
        const auto service = HardwareService::Create<HardwareService>(std::make_shared<PermissionsService>());
        EXPECT_EQ(service->GetDevices<IAccelerometer>().size(), accelerometers) << platform;
        EXPECT_EQ(service->GetDevices<ICompass>().size(), compasses) << platform;
        EXPECT_EQ(service->GetDevices<IGyroscope>().size(), gyroscopes) << platform;
        EXPECT_TRUE(service->GetDevices<ICamera>().empty());
        EXPECT_TRUE(service->GetDevices<IMicrophone>().empty());
        EXPECT_TRUE(service->GetDevices<ICpu>().empty()) << "nothing looks for processors";
    }
}

TEST_F(DeviceServicesTest, TheSensorsReadAtTheirOwnRateAndHoldStill) {
    SettingsFile::Set("device.sensors", "accelerometer, gyroscope");
    const GenericAccelerometer accelerometer;
    // Two readings in a thirtieth of a second make 60 a second. The eight frames of 1/120 further
    // down last 1/15 of a second together and so hold 4, with some frames having none.
    Step(1, 1.0f / 30);
    ASSERT_EQ(accelerometer.GetEventCount(), 2) << "a long frame holds two readings";
    // Readings are in order of time, so the last one is also the current value.
    EXPECT_EQ(accelerometer.GetEvent(1).Acceleration, accelerometer.GetAcceleration());
    EXPECT_THROW(accelerometer.GetEvent(2), ArgumentOutOfRangeError);
    int readings = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Step(1, 1.0f / 120);
        readings += accelerometer.GetEventCount();
    }
    EXPECT_EQ(readings, 4) << "short frames share them";

    GenericGyroscope gyroscope(Sensors::GetGyroscope());
    // Reads as zero until it is enabled.
    EXPECT_EQ(gyroscope.GetGravity(), Vector3(0));
    gyroscope.SetEnabled(true);
    // Gravity is a direction of length 1, and a device at rest has no rotation rate.
    EXPECT_FLOAT_EQ(glm::length(gyroscope.GetGravity()), 1);
    EXPECT_EQ(gyroscope.GetRotationRate(), Vector3(0));
    // The sensor comes from Sensors and isn't the test's own, so it is switched off again.
    gyroscope.SetEnabled(false);

    GenericCompass compass(Sensors::GetCompass());
    compass.SetEnabled(true);
    EXPECT_EQ(compass.GetTrueHeading(), 0) << "north";
    // With the device facing north, the raw vector points along positive y.
    EXPECT_GT(compass.GetRawVector().y, 0);
    compass.SetEnabled(false);
    EXPECT_THROW(GenericCompass(nullptr), ArgumentNullError);
    EXPECT_THROW(GenericMicrophone(""), ArgumentNullError);
}

TEST_F(DeviceServicesTest, TheSpeakerFollowsTheEnginesVolume) {
    const GenericSpeaker speaker;
    EXPECT_EQ(speaker.GetVolume(), 1);
    // The speaker was made before this change, so it has to ask the mixer each time instead of
    // keeping a volume.
    AudioMixer::SetMasterVolume(0.25f);
    EXPECT_EQ(speaker.GetVolume(), 0.25f);
    // The volume belongs to the whole engine; left at 0.25 it would reach later tests.
    AudioMixer::SetMasterVolume(1);
}

TEST_F(DeviceServicesTest, TheDisplayFitsItsContentWithinTheAspectLimits) {
    struct Case {
        Vector2 Screen;
        float Min, Max;
        Rect Content;
    };
    // 2400 by 1080 is 2.22 and is held to 2, so the content is 2160 wide with 120 free on each
    // side. 1536 by 2048 is 0.75 and is raised to 1, so a square of 1536 has 256 free above and
    // below. 1024 by 768 is within its limits and fills the screen.
    const std::vector<Case> cases = {{{2400, 1080}, 1.33f, 2.0f, {120, 0, 2160, 1080}},
                                     {{1536, 2048}, 1.0f, 3.0f, {0, 256, 1536, 1536}},
                                     {{1024, 768}, 0, 3.0f, {0, 0, 1024, 768}}};
    for (const Case& test : cases) {
        // The limits are applied here, as GetRectWithAspect only takes the final aspect.
        const float aspect = std::clamp(test.Screen.x / test.Screen.y, test.Min, test.Max);
        const Rect area = GenericDisplay::GetRectWithAspect(aspect, test.Screen);
        EXPECT_NEAR(area.x, test.Content.x, 0.5f);
        EXPECT_NEAR(area.y, test.Content.y, 0.5f);
        EXPECT_NEAR(area.width, test.Content.width, 0.5f);
        EXPECT_NEAR(area.height, test.Content.height, 0.5f);
    }

    // Scales are whole numbers, and not rounded to the nearest: 401 is about 2.46 times 163, yet
    // it gets 3.
    for (const auto& [dpi, scale] : std::vector<std::pair<float, float>>{{163, 1}, {326, 2}, {401, 3}})
        EXPECT_EQ(GenericDisplay::GetDensityScale(dpi), scale) << dpi;

    const auto narrow = std::make_shared<ScreenAspectProfile>("a", std::vector<ScreenOrientation>(), 0, 1.5f);
    const auto wide = std::make_shared<ScreenAspectProfile>("b", std::vector<ScreenOrientation>(), 1.3f, 3);
    // 1.4 lies in both ranges, 0 to 1.5 and 1.3 to 3, so the first profile in the list wins. 3.5
    // lies in neither and gives null.
    EXPECT_EQ(GenericDisplay::TryGetAspectProfile({narrow, wide}, 1.4f), narrow);
    EXPECT_EQ(GenericDisplay::TryGetAspectProfile({narrow, wide}, 2.5f), wide);
    EXPECT_FALSE(GenericDisplay::TryGetAspectProfile({narrow, wide}, 3.5f));

    ScreenAspectProfile stored("c", {ScreenOrientation::Portrait, ScreenOrientation::AutoRotation}, 0, 3);
    // Stores only real orientations: AutoRotation is dropped from the list and Portrait stays.
    stored.OnBeforeSerialize();
    EXPECT_THAT(*stored.GetAutoRotateOrientations(), ElementsAre(ScreenOrientation::Portrait));

    GenericDisplay display;
    // A negative limit is stored as 0.
    display.SetMinAspectRatio(-1);
    EXPECT_EQ(display.GetMinAspectRatio(), 0);
}

TEST_F(DeviceServicesTest, TheStylusTurnsTheActivitysAnglesIntoATilt) {
    using Stylus = Platforms::Android::AndroidStylus;
    constexpr float pi = std::numbers::pi_v<float>;
    // Altitude is the complement of the tilt, so 0.5 gives about 1.07. A tilt of exactly 0 is a
    // case of its own and stays 0, as does an azimuth of 0.
    EXPECT_FLOAT_EQ(Stylus::ToAltitude(0.5f), pi / 2 - 0.5f);
    EXPECT_EQ(Stylus::ToAltitude(0), 0);
    EXPECT_NEAR(Stylus::ToAzimuth(-pi), pi / 2, 1e-5f);
    EXPECT_EQ(Stylus::ToAzimuth(0), 0);

    // An upright stylus, at altitude pi/2, is the centre of the circle, and one lying flat is on
    // its edge. An azimuth of pi/2 gives (0, -1), so y is turned over.
    EXPECT_EQ(Stylus::ToUnitCirclePoint(pi / 2, 0), Vector2(0, 0));
    const Vector2 flat = Stylus::ToUnitCirclePoint(0, pi / 2);
    EXPECT_NEAR(flat.x, 0, 1e-5f);
    EXPECT_NEAR(flat.y, -1, 1e-5f);
    // An altitude can't exceed pi/2, about 1.57, so 2 is refused.
    EXPECT_THROW(Stylus::ToUnitCirclePoint(2, 0), ArgumentOutOfRangeError);

    // The activity holds the raw values; the stylus takes them from there and gives the tilt of
    // 0.5 back as an altitude.
    Bridge::GetCurrentActivity()->Set("mStylusTilt", 0.5f);
    Bridge::GetCurrentActivity()->Set("mStylusPressure", 0.25f);
    const Stylus stylus;
    Step();
    EXPECT_FLOAT_EQ(stylus.GetAltitudeAngle(), pi / 2 - 0.5f);
    EXPECT_EQ(stylus.GetPressure(), 0.25f);
    EXPECT_EQ(Bridge::GetCurrentActivity()->Get<float>("mStylusPressure"), 0) << "read once, then reset";
}

TEST_F(DeviceServicesTest, StorePagesCarryTheirParametersEscaped) {
    Platforms::Android::GoogleDistributionService google;
    // The service sets the product's id itself. The caller's "ID" is dropped although its case
    // differs, so the address has one id only; the space in the referrer becomes %20.
    google.OpenProductPage("com.example.app",
                           Platforms::Android::QueryParameters{{"referrer", {"a b"}}, {"ID", {"old"}}});
    Platforms::Android::AmazonDistributionService amazon;
    amazon.OpenProductPage("com.example.app", std::nullopt);
    EXPECT_THAT(OpenedUrls, ElementsAre("https://" + SettingsFile::GetText("stores.googleHost") +
                                            "/store/apps/details?referrer=a%20b&id=com.example.app",
                                        "https://" + SettingsFile::GetText("stores.amazonHost") +
                                            "/gp/mas/dl/android?p=com.example.app"));

    Platforms::Android::ActivityTouchEventProxy::IsPalmRejectionEnabled = false;
    EXPECT_FALSE(Platforms::Android::ActivityTouchEventProxy::OnTouchCancelled());
}

TEST_F(DeviceServicesTest, PermissionsAreAskedOnlyWhenNotGranted) {
    // Only the camera is still to be asked for; other permissions the service knows, such as the
    // microphone, count as granted.
    SettingsFile::Set("device.unaskedPermissions", "Camera");
    PermissionsService service;
    std::vector<std::string> updates;
    service.Updated.Add(Unowned([&](const Permission& permission) { updates.push_back(permission.GetID()); }));

    EXPECT_TRUE(service.IsAllowed(Permission("Permission.Microphone")));
    // Already granted, so this asks nothing and raises no update, which is why the list below
    // holds the camera alone.
    service.Request(service.GetMicrophone());
    EXPECT_FALSE(service.IsAllowed(service.GetCamera()));
    // An ID the service doesn't know is not allowed, even though it isn't listed as unasked.
    EXPECT_FALSE(service.IsAllowed(Permission("Permission.Other")));
    service.Request(service.GetCamera());
    // The answer comes some frames after the request, and Updated is raised with it.
    Step(2);
    EXPECT_THAT(updates, ElementsAre("Permission.Camera"));
    EXPECT_TRUE(service.IsAllowed(service.GetCamera()));

    // Unknown until a status has been stored for the media type.
    EXPECT_EQ(Permissions::GetKeltoStatus(PermissionMediaType::Photo), PermissionStatusType::Unknown);
    Permissions::SetKeltoStatus(PermissionMediaType::Photo, PermissionStatusType::Denied);
    EXPECT_EQ(Permissions::GetKeltoStatus(PermissionMediaType::Photo), PermissionStatusType::Denied);
}

}
