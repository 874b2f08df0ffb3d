/*
 * Exercises loading sounds and videos from bundle files in four ways: directly, through
 * synchronous addressable keys, as a voiceover in the current language, and as a video chosen by
 * platform. The tests write their bundles into the persistent data folder from the bytes of
 * existing test content, then load them through the class in question. Where a bundle has to go
 * away, they check that it can no longer be found among the loaded ones. Expected failures are
 * counted through the log.
 */
#include "engine/audio/AudioClip.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "engine/video/VideoClip.h"
#include "framework/audio/addressables/SyncAddressables.h"
#include "framework/audio/video/AssetBundleVideoResource.h"
#include "framework/audio/voiceovers/VoiceoversInitializer.h"
#include "framework/audio/voiceovers/assets/AssetBundleVoiceover.h"
#include "framework/flow/localization/LocalizationService.h"
#include "support/EngineTest.h"

namespace Kelto::Audio {

using namespace Addressables;
using Voiceovers::AssetBundleVoiceover;

/// Bundles written into the data folder, of the test content's sounds and pictures.
class AssetBundles : public Testing::EngineTest {
protected:
    static std::string Bytes(const char* name) { return Content::Find(name)->ReadAll(); }

    // Returns the full path for tests that load the file by name. The voiceover and video tests
    // ignore it, since those classes work out the path themselves.
    static std::string WriteBundle(const std::string& relativePath, const AssetBundle::Entries& entries) {
        const std::string path = Paths::Combine(DataFolders::GetPersistent(), relativePath);
        AssetBundle::WriteFile(path, entries);
        return path;
    }
};

TEST_F(AssetBundles, ABundleFilePutsItsResourcesInReachUntilItIsUnloaded) {
    const std::string path = WriteBundle("Sounds.bundle", {{"Ding.ogg", Bytes("resources/Audio/SFX/Ding.ogg")},
                                                           {"Chimes/Low.ogg", Bytes("resources/Audio/SFX/Ding.ogg")}});
    const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetName(), "Sounds.bundle");
    EXPECT_THAT(AssetBundle::GetAllLoadedAssetBundles(), testing::Contains(bundle));
    // Resources are asked for without their extension, so "Ding" finds Ding.ogg.
    const std::shared_ptr<AudioClip> clip = bundle->Load<AudioClip>("Ding");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->GetLength(), 0);
    // No entry is called Chimes itself. The name stands for a folder, and the one result is
    // Chimes/Low.ogg.
    EXPECT_EQ(bundle->LoadAssetWithSubAssets("Chimes", WantedType::Of<AudioClip>()).size(), 1u);

    // The shared pointer keeps the bundle object alive after this, but it must then answer as if
    // it were empty and be gone from the global list.
    bundle->Unload(true);
    EXPECT_FALSE(bundle->Contains("Ding"));
    EXPECT_FALSE(bundle->Load<AudioClip>("Ding"));
    EXPECT_THAT(AssetBundle::GetAllLoadedAssetBundles(), testing::Not(testing::Contains(bundle)));

    // The heading is well formed and the size 4 matches the four bytes of "ding", so the name that
    // climbs out of the folder is what gets the file refused.
    FileSystem::Write(path, "KELTO BUNDLE 1\n4 ../Out.ogg\n\nding");
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << "a name that leaves its folder";
    EXPECT_FALSE(AssetBundle::LoadFromFile(path + ".missing"));
    EXPECT_EQ(TakeLog("is no asset bundle"), 1);
    EXPECT_EQ(TakeLog("cannot be read"), 1);
    // An absolute name is refused when writing too, here with an exception instead of a log entry.
    EXPECT_THROW(AssetBundle::WriteFile(path, {{"/etc/Out.ogg", ""}}), ArgumentError);
}

TEST_F(AssetBundles, SynchronousProvidersLoadFromBundlesAndSayWhatWentWrong) {
    SyncAddressables::Initialize();
    const std::string path = WriteBundle("Voices.bundle", {{"Hello.ogg", Bytes("resources/Audio/SFX/Ding.ogg")},
                                                           {"Hello/Again.ogg", Bytes("resources/Audio/SFX/Ding.ogg")}});
    // A location pairs a name with the locations it depends on. The bundle's location holds a file
    // path and depends on nothing, while the asset's location holds the name inside the bundle and
    // depends on that bundle.
    const auto bundle = std::make_shared<ResourceLocation>(ResourceLocation{path, {}});
    SyncAddressables::AddLocation("Voice/Hello",
                                  std::make_shared<ResourceLocation>(ResourceLocation{"Hello", {bundle}}));
    const auto clip = SyncAddressables::LoadAsset<AudioClip>("Voice/Hello");
    ASSERT_TRUE(clip);
    EXPECT_EQ(SyncAddressables::LoadAsset<AudioClip>("Voice/Hello"), clip) << "one handle for the key";
    SyncAddressables::AddLocation("Voice/All", std::make_shared<ResourceLocation>(ResourceLocation{"Hello", {bundle}}));
    // The name "Hello" matches Hello.ogg and also the entry below it, Hello/Again.ogg, which makes
    // two.
    EXPECT_EQ(SyncAddressables::LoadAssets<AudioClip>("Voice/All").size(), 2u) << "with the sub-assets";
    // Both keys depend on the same bundle, so the list of loaded bundles is checked only after
    // both are released. The third key was never added, and releasing it must do no harm.
    SyncAddressables::Release("Voice/Hello");
    SyncAddressables::Release("Voice/All");
    SyncAddressables::Release("Voice/Never");
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << "releasing a key unloads its bundle";

    const auto missing = std::make_shared<ResourceLocation>(ResourceLocation{path + ".gone", {}});
    SyncAddressables::AddLocation("Voice/Lost",
                                  std::make_shared<ResourceLocation>(ResourceLocation{"Hello", {missing}}));
    // One failed load leaves three messages, each counted once below: the file that cannot be
    // read, the bundle that failed, and the asset that lacks its bundle.
    EXPECT_FALSE(SyncAddressables::LoadAsset<AudioClip>("Voice/Lost"));
    EXPECT_EQ(TakeLog("the bundle failed " + path + ".gone"), 1);
    EXPECT_EQ(TakeLog("Unable to load dependent bundle from location Hello"), 1);
    EXPECT_EQ(TakeLog("cannot be read"), 1);
    // The key can still be released after its load failed, and the missing bundle is then reported
    // instead of unloaded.
    SyncAddressables::Release("Voice/Lost");
    EXPECT_EQ(TakeLog("Releasing null asset bundle from location " + path +
                      ".gone.  This is an indication that the bundle failed to load."),
              1);
}

TEST_F(AssetBundles, AVoiceoverComesFromTheBundleOfTheCurrentLanguage) {
    // The supported languages are written before the localization service is created, so that it
    // can find them.
    WriteContent("resources/Configs/Localization_GooglePlay.json", R"({"SupportedLocales": ["en", "fr"]})");
    WriteContent("resources/Initialization/FrameworkSettings.xml",
                 "<FrameworkSettings><settings><VoiceoversSettings /></settings></FrameworkSettings>");
    for (const char* language : {"en", "fr"})
        WriteBundle(fmt::format("Bundles/Android/voiceovers.{}.bundle", language),
                    {{"Hello.ogg", Bytes("resources/Audio/SFX/Ding.ogg")}});
    // The device asks for en-US while just en and fr are supported, so the service has to settle
    // on en, as the bundle's name shows below.
    SettingsFile::Set("device.locale", "en-US");
    const auto localization = std::make_shared<Localization::LocalizationService>();
    CoreServices::Set<Localization::ILocalizationService>(localization);
    // The element names neither a language nor a bundle, as both follow from the current locale.
    WriteContent("resources/Voices/Hello.xml", "<AssetBundleVoiceover />");
    const auto voiceover = Resources::Load<AssetBundleVoiceover>("Voices/Hello");

    const std::shared_ptr<AudioClip> english = voiceover->GetAudioClip();
    ASSERT_TRUE(english);
    EXPECT_EQ(AssetBundleVoiceover::GetLoadedBundle()->GetName(), "voiceovers.en.bundle");
    EXPECT_EQ(voiceover->GetAudioClip(), english);

    localization->SetLocale(*Localization::Locale::Parse("fr"));
    // The same voiceover object is asked again after the change of language. Both bundles hold
    // identical bytes, so it is the differing pointer that shows the clip was loaded anew.
    const std::shared_ptr<AudioClip> french = voiceover->GetAudioClip();
    ASSERT_TRUE(french);
    EXPECT_NE(french, english);
    EXPECT_EQ(AssetBundleVoiceover::GetLoadedBundle()->GetName(), "voiceovers.fr.bundle");
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u) << "the English bundle went";

    // Old ids are matched whatever their case, and underscores become hyphens, as in ZH_HANS to
    // zh-hans. Two ids map to something else: es_la becomes es-419, and PT_BR loses its region.
    EXPECT_EQ(AssetBundleVoiceover::ConvertLegacyLocaleID("es_la"), "es-419");
    EXPECT_EQ(AssetBundleVoiceover::ConvertLegacyLocaleID("PT_BR"), "pt");
    EXPECT_EQ(AssetBundleVoiceover::ConvertLegacyLocaleID("ZH_HANS"), "zh-hans");
    EXPECT_THROW(AssetBundleVoiceover::GetAssetBundlePath(nullptr), ArgumentNullError);
}

TEST_F(AssetBundles, AVideoLoadsItsClipOnceFromTheBundleOfItsPlatform) {
    WriteBundle("Movies/Android/Intro.bundle", {{"Intro.webm", Bytes("resources/Videos/RedThenGreen.webm")}});
    // The placeholder in the path must turn into Android for the bundle written above to be found.
    WriteContent(
        "resources/Videos/Bundled.xml",
        R"(<AssetBundleVideoResource assetBundlePath="Movies/${Application.platform}/Intro.bundle" assetKey="Intro" />)");
    const auto video = Resources::Load<Videos::AssetBundleVideoResource>("Videos/Bundled");
    const auto clip = video->GetVideoClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(video->GetVideoClip(), clip);
    // Loaded bundles are looked up by file name without the folder, and case does not matter.
    EXPECT_TRUE(Videos::AssetBundleVideoResource::GetLoadedAssetBundle("INTRO.BUNDLE"));
    // No file was written at this path, so the result is empty.
    EXPECT_FALSE(Videos::AssetBundleVideoResource::GetAssetBundlePath("Movies/Elsewhere.bundle"));

    // Disposing of the video must also unload its bundle, so the lookup that succeeded above now
    // finds nothing.
    video->Dispose();
    EXPECT_FALSE(Videos::AssetBundleVideoResource::GetLoadedAssetBundle("Intro.bundle"));
}

}
