/*
 * Exercises the path of a configuration from its JSON document to the values the game sees.
 * Documents are found by store variant and parsed into a JsonFile, filters then lay overrides over
 * them, and readers such as the SaveManager take their values from the result. Most tests write a
 * document into the resources or pass JSON straight to LoadFromJsonString, then look at the Size
 * that MenusConfiguration read. The server plays no part here: the built-in documents give the
 * answers.
 */
#include "engine/platform/SettingsFile.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/DataFixtures.h"
#include "framework/data/configuration/ConfigurationManager.h"
#include "framework/data/configuration/SaveDataOverrides.h"
#include "framework/data/configuration/UrlMap.h"
#include "framework/data/configuration/filters/FilterStatusHandler.h"
#include "framework/data/json/JsonFileExtensions.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/project/KeltoProjectSettings.h"
#include "framework/data/project/ProjectMetadata.h"
#include "framework/data/project/VersionXmlFile.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "support/EngineTest.h"

namespace Kelto {
namespace {

using Testing::MenusConfiguration;
using Configurations = Testing::EngineTest;

JsonFile Parsed(const std::string& text) {
    JsonFile file;
    file.ParseFromString(text);
    return file;
}

TEST_F(Configurations, TheStoreVariantOfADocumentComesFirst) {
    WriteContent("resources/Configs/Menus.json", "{}");
    WriteContent("resources/Configs/Menus_GooglePlay.json", R"({"Size":2})");
    // The flag asks for the store variant; without it the plain name is returned even though the
    // variant exists. A key with no file at all gives an empty path.
    EXPECT_EQ(JsonFile::DefaultPathWithKey("Menus", true), "Configs/Menus_GooglePlay");
    EXPECT_EQ(JsonFile::DefaultPathWithKey("Menus", false), "Configs/Menus");
    EXPECT_EQ(JsonFile::DefaultPathWithKey("Nothing", true), "");

    JsonFile file;
    file.Initialize("Configs/Menus_GooglePlay");
    // The store suffix is cut off, so both variants share the key "Menus".
    EXPECT_EQ(file.GetFileKey(), "Menus");
    // Initializing from a missing file keeps the values already read, so Size is still 2.
    file.Initialize(GetFolder() / "missing.json");
    EXPECT_EQ(file.GetIntValue("Size"), 2);

    // A project identifier lengthens the suffix to _GooglePlay_X. No such file exists, and the
    // search then goes to the plain document, not to the _GooglePlay one, and logs this.
    WriteContent("resources/ProjectNaming/UniqueProjectIdentifier.xml",
                 R"(<UniqueProjectIdentifier uniqueIdentifier="X" />)");
    EXPECT_EQ(JsonFile::DefaultPathWithKey("Menus", true), "Configs/Menus");
    EXPECT_EQ(TakeLog("Could not find file for Menus at default path for _GooglePlay_X. Using default. (iOS)."), 1);
}

TEST(JsonFiles, DecodeReferencesAndReadWithoutConverting) {
    const JsonFile file =
        Parsed(R"({"text":"&#39;&#x41;&#128512;&#55357;&#56832;&#zz;&#9999999;&#", "low":-2.9, "high":1e20})");
    // Decimal and hexadecimal references are decoded, and 55357 with 56832 is a surrogate pair
    // that joins into the same character as 128512. What is no number, lies beyond Unicode's last
    // code point 1114111 or is unfinished stays as written.
    EXPECT_EQ(file.GetStringValue("text"), "'A😀😀&#zz;&#9999999;&#");
    // Fractions are cut towards zero, so -2.9 gives -2, and 1e20 is held at the largest int. A
    // number is not turned into a text but throws.
    EXPECT_EQ(file.GetIntValue("low"), -2);
    EXPECT_EQ(file.GetIntValue("high"), 2147483647);
    EXPECT_THROW(file.GetStringValue("low"), InvalidCastError);
    EXPECT_EQ(JsonFile().ToJson(), "");
    // Entries named ":hash" are ignored at every depth, so both sides reduce to the same x. The
    // types count, though: the number 1 differs from the text "1".
    EXPECT_TRUE(
        JsonFileExtensions::IsEqualByValue(Parsed(R"({":hash":"a", "x":[{":hash":"b"}]})"), Parsed(R"({"x":[{}]})")));
    EXPECT_FALSE(JsonFileExtensions::IsEqualByValue(Parsed(R"({"x":[1]})"), Parsed(R"({"x":["1"]})")));
}

TEST(JsonFiles, NestedValuesAreReplacedOnlyWhereTheyExist) {
    Hashtable table =
        Parsed(R"({"a":{"list":[1, 2], "names":[]}, "rows":[{"on":false}, 7, {"on":false}]})").GetValues();
    // The paths are applied in order to one table. The new text takes the type of the old value,
    // so "5" becomes a number and "many" is refused. An index past the end, a missing name and a
    // whole table change nothing. "x,y" becomes a list, but "ArrayList[2]" leaves it alone. A name
    // after a list reaches each table in it and skips the 7.
    for (const auto& [path, value] : {std::pair("a.list[0]", "5"),
                                      {"a.list[1]", "many"},
                                      {"a.list[2]", "6"},
                                      {"a.names", "x,y"},
                                      {"a.names", "ArrayList[2]"},
                                      {"rows.on", "true"},
                                      {"a.missing", "1"},
                                      {"a", "1"}})
        JsonFile::SetNestedValue(path, table, value);
    EXPECT_EQ(KeltoJson::JSONEncode(table),
              R"({"a":{"list":[5, 2], "names":["x", "y"]}, "rows":[{"on":true}, 7, {"on":true}]})");
}

TEST_F(Configurations, OfflineTheBuiltInDocumentIsTheAnswer) {
    struct Sink : IUserProperties {
        // Values are appended, so that the order and number of the calls can be checked: first
        // "local", then "dataServer".
        void Set(const std::string& key, const std::string& value) override { Values[key] += value + " "; }
        std::map<std::string, std::string> Values;
    };
    const auto sink = std::make_shared<Sink>();
    DynamicConfiguration::SetUserProperties(sink);
    WriteContent("resources/Configs/Menus.json", R"({"Size":2, "Metadata":{"Version":"1.2"}})");
    WriteContent("resources/Configs/Configurations_GooglePlay.json", R"({"Speed":"7", "Counts":{"Default":3}})");

    const auto menus = MenusConfiguration::Loaded();
    EXPECT_EQ(menus->Size, 2);
    // Before start-up the manager has no document and returns the fallback 5. Later the text "7"
    // is read as a number.
    EXPECT_EQ(ConfigurationManager::Instance()->GetIntValue("Speed", 5), 5);
    Testing::StartConfigurations();
    // Offline, start-up counts as an answer without an error, and it does not raise a second
    // update.
    EXPECT_EQ(std::tuple(menus->Updates, menus->Answers, menus->Errors), std::tuple(1, 1, 0));
    EXPECT_EQ(sink->Values["CONFIG_MENUS"], "local dataServer ");
    EXPECT_EQ(ConfigurationManager::Instance()->GetIntValue("Speed", 5), 7);
    EXPECT_TRUE(ConfigurationManager::Instance()->GetObjectValue("Counts").AsTable());

    // The empty and the broken document are passed over: Size stays and no update is raised. Only
    // the third counts, which brings Updates from 1 to 2 and reports the change of version.
    for (const char* json : {"{}", "{broken", R"({"Size":3, "Metadata":{"Version":"1.3"}})"})
        menus->LoadFromJsonString(json);
    EXPECT_EQ(std::tuple(menus->Size, menus->Updates, menus->VersionChanges), std::tuple(3, 2, "1.2>1.3"));
    StepSeconds(3);
    EXPECT_EQ(TakeLog("making request"), 0);
}

TEST_F(Configurations, FiltersHoldByDateVersionRegionAndSavedValue) {
    SaveManager::Instance()->Save("LEVEL", 3);
    SaveManager::Instance()->Save("NAME", "Ann");
    DataServerClient::GetLocale().SetCountryCode("CA");
    DataServerClient::GetLocale().SetRegionCode("Quebec");
    // Conditions within an entry must all hold. An impossible start date sets no limit. The device
    // version equals 13, which is lower than "13.0.0" because missing parts rank below zero. The
    // country "*" makes the region irrelevant, and country codes are compared with their case. A
    // ValueType may be a number or a name, the 3 in LEVEL counts as true, and null entries are
    // skipped. Empty lists and an empty version do not hold.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"DateTime", R"("StartTime":"03/11/2024 11:59:59", "EndTime":"03/12/2024 00:00:00")", true},
        {"DateTime", R"("EndTime":"03/11/2024 11:59:59")", false},
        {"DateTime", R"("StartTime":"13/45/2020 00:00:00")", true},
        {"OSVersion", R"("GreaterThanOrEqual":"13", "LessThan":"13.0.0", "AnyOSVersion":[12, 13])", true},
        {"OSVersion", R"("GreaterThan":"13")", false},
        {"OSVersion", R"("LessThanOrEqual":"")", false},
        {"OSVersion", R"("AnyOSVersion":[])", false},
        {"Region", R"("Countries":["*"], "Regions":["Ohio"])", true},
        {"Region", R"("Countries":["CA"], "Regions":["Quebec"])", true},
        {"Region", R"("Countries":["CA"], "Regions":["Yukon"])", false},
        {"Region", R"("Countries":["ca"])", false},
        {"SaveManager", R"("AnyKeyValuePairs":[{"Key":"NONE"}, {"Key":"NAME", "ValueType":3, "ExpectedValue":"Ann"}])",
         true},
        {"SaveManager", R"("AllKeyValuePairs":[null, {"Key":"LEVEL", "ValueType":"Bool", "ExpectedValue":true}])",
         true},
        {"SaveManager", R"("AllKeyValuePairs":[{"Key":"LEVEL", "ExpectedValue":3}, {"Key":"NONE"}])", false},
        {"SaveManager", R"("AnyKeyValuePairs":[])", false},
        {"InternalDevice", "", false},
    };
    const auto menus = DynamicConfiguration::Create<MenusConfiguration>();
    for (const auto& [filter, condition, holds] : cases) {
        // Doubled braces are literal ones in fmt. Each document starts from Size 1 and overrides
        // it with 2, so Size shows whether the filter held.
        menus->LoadFromJsonString(
            fmt::format(R"({{"Size":1, "Filters":{{"{}Filter":{{"Content":[{{{}, "Overrides":{{"Size":2}}}}]}}}}}})",
                        filter, condition));
        EXPECT_EQ(menus->Size, holds ? 2 : 1) << condition;
    }
}

TEST_F(Configurations, TheHighestPriorityAndTheLastEntryWin) {
    const auto menus = DynamicConfiguration::Create<MenusConfiguration>();
    // The unknown filter is skipped in spite of its priority 9, which leaves OSVersionFilter with
    // 5 ahead of the old list form, which has no priority. Its entries have no conditions and all
    // hold, the bare 9 is ignored, and the last one sets Size to 5.
    menus->LoadFromJsonString(R"({"Size":1, "Filters":{
        "OSVersionFilter":{"Priority":5, "Content":[{"Overrides":{"Size":4}}, 9, {"Overrides":{"Size":5}}]},
        "MoonFilter":{"Priority":9, "Content":[{"Overrides":{"Size":9}}]},
        "DateTimeFilter":[{"Overrides":{"Size":2}}]}})");
    EXPECT_EQ(menus->Size, 5);
    EXPECT_EQ(
        TakeLog("The Filter Type 'MoonFilter' could not be found. This filter was requested by the json file 'Menus'."),
        1);
    EXPECT_EQ(TakeLog("Old format of filter detected"), 1);
}

TEST_F(Configurations, FiltersRunAgainWhenTheDeviceTurnsOutToBeInternal) {
    // Changing IsInternal alone tells nobody; Refresh raises the event on which the filters run
    // again.
    struct Authentication : IAuthenticationService {
        bool IsAuthenticated() const override { return IsInternal; }
        void Refresh() override { Updated(*this); }
        bool IsInternal = false;
    };
    const auto service = std::make_shared<Authentication>();
    CoreServices::Set<IAuthenticationService>(service);
    WriteContent("resources/Configs/Menus.json",
                 R"({"Size":1, "Filters":{"InternalDeviceFilter":{"Content":[{"Overrides":{"Size":2}}]}}})");
    Testing::StartConfigurations();
    const auto menus = MenusConfiguration::Loaded();

    service->IsInternal = true;
    service->Refresh();
    EXPECT_EQ(menus->Size, 2);
    // The debug copy holds the document after its overrides, indented by four spaces.
    EXPECT_THAT(FileSystem::ReadText(DataServerClient::GetDebugFilePath("Menus")),
                testing::HasSubstr("\n    \"Size\": 2,"));

    service->IsInternal = false;
    service->Refresh();
    // The override is undone, so the filters must start from the original document and not from
    // the last result.
    EXPECT_EQ(menus->Size, 1);
    service->IsInternal = true;
    // Here the flag changed without an event, and the direct call has to pick it up.
    FilterStatusHandler::UpdateFilterStatuses();
    EXPECT_EQ(std::pair(menus->Size, menus->Updates), std::pair(2, 3));
}

TEST_F(Configurations, SmallReadersTakeTheirValuesFromDocuments) {
    WriteContent("resources/Configs/SaveManager_GooglePlay.json", R"({"SaveManagerOverrides":{"LEVEL":9}})");
    SaveManager::PrewarmInstance();
    SaveManager::Instance()->Save("LEVEL", 3);
    Testing::StartConfigurations();
    EXPECT_EQ(SaveManager::Instance()->Load("LEVEL", 0), 9) << "start-up applies the document";
    // The override hides the stored value without replacing it: Load gives 9 while LoadLocal still
    // finds 3.
    EXPECT_EQ(SaveManager::Instance()->LoadLocal("LEVEL", 0), 3);
    SaveDataOverrides(SaveManager::Instance()).Apply();
    EXPECT_EQ(SaveManager::Instance()->Load("LEVEL", 0), 9);

    EXPECT_EQ(PlatformSpecificUrl(Hashtable{{"DEFAULT", "a"}, {"GOOGLEPLAY", "b"}}).GetUrl(), "b");
    // An empty address for the store counts as missing, and DEFAULT is used.
    EXPECT_EQ(PlatformSpecificUrl(Hashtable{{"DEFAULT", "a"}, {"GOOGLEPLAY", ""}}).GetUrl(), "a");
}

TEST_F(Configurations, TheProjectKnowsItsCodeAndItsModulesVersions) {
    EXPECT_FALSE(KeltoProjectSettings::GetProjectShortCode().empty());
    EXPECT_TRUE(ProjectMetadata::Instance()->GetModuleMetadata("configurations")->GetVersion().ToVersion());
    EXPECT_EQ(JsonValue(Metadata::CreateHashtable<MenusConfiguration>()), JsonValue(Hashtable{{"Version", "0"}}));
    // A number alone is padded before a suffix, so "5-dev" becomes 5.0-dev, and what stands before
    // an underscore is dropped. A lone "5" or a suffix that is empty gives 0.0.
    for (const auto& [text, parsed] : {std::pair("1.2.3-dev", "1.2.3-dev"),
                                       {"5-dev", "5.0-dev"},
                                       {"5", "0.0"},
                                       {"2020_1-dev", "1.0-dev"},
                                       {"1.2-", "0.0"}})
        EXPECT_EQ(SerializableVersion::Parse(text).ToString(), parsed);

    const std::string path = GetFolder() / "version.xml";
    VersionXmlFile file;
    FileSystem::Write(path, R"(<module name="Saving" version="1.0" />)");
    file.Load(path);
    file.SetVersion("2.0");
    // A setter changes an attribute that exists but adds none. The module has no SDK version, so
    // it still has none afterwards.
    file.SetSdkVersion("3.0");
    EXPECT_EQ(std::pair(file.GetVersion().value(), file.GetSdkVersion().has_value()),
              std::pair(std::string("2.0"), false));
    FileSystem::Write(path, "<other />");
    // Loading a document without a module element passes; the error comes when a value is asked
    // for.
    file.Load(path);
    EXPECT_THROW(file.GetName(), ArgumentError);
}

}
}
