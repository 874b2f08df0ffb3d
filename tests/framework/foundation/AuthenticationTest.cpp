/*
 * Tests how a device is recognized as internal, by the current services for Android and iOS and by
 * the older check. Platform plug-ins are replaced with bridge objects that give fixed answers, and
 * the rest comes from settings, files and a local server. The usual path is to set up the device,
 * refresh the service, then read IsAuthenticated and the number of Updated events.
 */
#include "engine/crypto/Encoding.h"
#include "engine/crypto/RsaKey.h"
#include "engine/platform/Bridge.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "framework/foundation/authentication/AndroidAuthenticationService.h"
#include "framework/foundation/authentication/AuthenticationInitializer.h"
#include "framework/foundation/authentication/legacy/AuthenticationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/Online.h"

namespace Kelto::AuthenticationTests {

namespace Older = Authentication::Legacy;

class InternalDevice : public Testing::EngineTest {
protected:
    // Clears the registered service first, so the result can come only from this run; it stays
    // null on a platform for which the module registers none.
    static std::shared_ptr<IAuthenticationService> RunModule() {
        CoreServices::Set<IAuthenticationService>(nullptr);
        Asset::Create<AuthenticationInitializer>()->Initialize();
        return CoreServices::Get<IAuthenticationService>();
    }

    void CountUpdatesOf(IAuthenticationService& service) {
        service.Updated.Add(Unowned([this](IAuthenticationService&) { ++Updates; }));
    }

    int Updates = 0;
};

TEST_F(InternalDevice, OnAndroidIsOneWithTheAuthenticatorApp) {
    const auto service = RunModule();
    CountUpdatesOf(*service);
    // Package names are split at commas and compared by exact case, so the first row fails on its
    // capital A. The value unknown counts as internal.
    const std::pair<const char*, bool> cases[] = {{"com.kelto.Authenticator", false},
                                                  {"com.other, com.kelto.authenticator", true},
                                                  {"unknown", true},
                                                  {"com.other", false}};
    for (const auto& [packages, isInternal] : cases) {
        SettingsFile::Set("device.installedPackages", packages);
        service->Refresh();
        EXPECT_EQ(service->IsAuthenticated(), isInternal) << packages;
    }
    // Each refresh raises the event, even the third, where the status stays true.
    EXPECT_EQ(Updates, 4);
}

TEST_F(InternalDevice, OtherPlatformsHaveTheirOwnCheckOrNone) {
    SettingsFile::Set("device.platform", "WindowsPlayer");
    EXPECT_FALSE(RunModule());

    BridgeHandle callback;
    BridgeObject& plugIn = Bridge::DefineClass("ios.KeltoAuthenticator");
    plugIn.Define("SetRefreshStatusCallback", [&](BridgeHandle handle) { callback = handle; });
    // The plug-in answers false each time, so the true result further down comes from the app's
    // identifier. The callback has to be set before this runs.
    plugIn.Define("RefreshStatus", [&] { callback->Call("Invoke", false); });
    SettingsFile::Set("device.platform", "iOS");
    EXPECT_FALSE(RunModule()->IsAuthenticated());
    SettingsFile::Set("app.identifier", "com.kelto.enterprise.doughvale");
    EXPECT_TRUE(RunModule()->IsAuthenticated());

    SettingsFile::Set("device.editor", "true");
    EXPECT_TRUE(RunModule()->IsAuthenticated());
}

TEST_F(InternalDevice, TheAuthenticatorIsAskedOnlyWithAValidSignatureFile) {
    BridgeHandle proxy;
    BridgeObject& plugIn = Bridge::DefineClass("com.kelto.authentication.AndroidDeviceAuthenticator");
    plugIn.Define("setProxy", [&](BridgeHandle handle) { proxy = handle; });
    // The authenticator says yes whenever it's asked, so a false status below means that the
    // signature file stopped the question.
    plugIn.Define("refreshStatus", [&] { proxy->Call("OnStatusRefreshed", true); });
    AndroidAuthenticationService service;
    service.Refresh();

    const RsaKey key = RsaKey::Generate(1024);
    for (const std::string& signedText :
         {std::string("something else"), SettingsFile::GetText("internal.signedPayload")}) {
        // This looks at the refresh of the round before. The first pass checks the state without a
        // file, the second the file whose signature covers the wrong text; the right text is
        // checked after the loop.
        EXPECT_FALSE(service.IsAuthenticated());
        // The file is the key's own XML with the signature added as one more element.
        XmlNode file = XmlNode::Parse(key.ToXml());
        file.AddChild("Signature", Encoding::ToBase64(key.Sign(DigestKind::Sha1, signedText)));
        FileSystem::Write(AndroidAuthenticationService::GetSignatureFilePath(), file.ToXml());
        service.Refresh();
    }
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(InternalDevice, TheOlderCheckGoesByNameOrMarkerFile) {
    const Older::AndroidDevice device;
    EXPECT_FALSE(device.IsInternal());
    SettingsFile::Set("device.name", "My KELTO pad");
    // The name matches whatever its case, and it's enough without the marker file, which is still
    // absent here.
    EXPECT_EQ(device.ToString(), R"(AndroidDevice (Name="My KELTO pad", IsInternal=True, InternalFile=False))");
    // The name no longer matches, so the next true result rests on the marker file alone. The
    // device object is the same one, so it looks again when asked.
    SettingsFile::Set("device.name", "Tablet");
    FileSystem::Write(DataFolders::GetShared() + "/.KeltoGameFiles/internaldevice.json", "{}");
    EXPECT_TRUE(device.IsInternal());
}

TEST_F(InternalDevice, TheOlderCheckTrustsOnlyThePinnedHost) {
    Testing::Online servers(*this);
    servers.Content.SetFile("internaldevice.json", "{}");
    // The check is sent to the test's content server, which has the file from the start. What is
    // missing at first is the pinned key.
    SettingsFile::Set("internal.host", SettingsFile::GetText("servers.content"));
    Older::AuthenticationService service;
    CountUpdatesOf(service);
    int answers = 0;
    Older::Device::FileRequestComplete.Add(Unowned([&] { ++answers; }));

    service.Refresh();
    // The request goes over a real connection, so the test waits for the answer itself; a fixed
    // number of steps could end too early.
    ASSERT_TRUE(StepUntilReal([&] { return answers == 1; }));
    EXPECT_FALSE(service.IsAuthenticated());

    SettingsFile::Set("internal.pinnedKey", servers.GetCertificateKey());
    service.Refresh();
    ASSERT_TRUE(StepUntilReal([&] { return answers == 2; }));
    EXPECT_TRUE(service.IsAuthenticated());
    // Two refreshes raise the event once, unlike the current service on Android, which raises it
    // at each refresh.
    EXPECT_EQ(Updates, 1);
}

}
