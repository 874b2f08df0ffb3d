/*
 * Exercises the services around the engine's run: settings, device facts, opening addresses, the
 * picture rate and the clock. Tests that need the frame loop call Start themselves, since settings
 * and launches are examined without it. Files in the test's own folder carry input in and results
 * across launches.
 */
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/FileSystem.h"
#include "support/EngineTest.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using Platform = Testing::ManualEngineTest;

TEST_F(Platform, ASettingsFileOverridesTheOfflineDefaultsOrIsRefusedWhole) {
    EXPECT_EQ(Network::GetStatus(), NetworkStatus::NotReachable);
    const std::string path = GetFolder() / "mine.ini";
    FileSystem::Write(path, "[network]\nstatus = carrier\nstaus = local\n");
    EXPECT_THAT([&] { SettingsFile::Load(path); },
                ThrowsMessage<LoadError>(HasSubstr("mine.ini:3: there is no setting")));
    EXPECT_EQ(Network::GetStatus(), NetworkStatus::NotReachable);

    // Windows line ends, stray spaces and a missing last line break are accepted. Only the first =
    // splits a line, and a # within a value belongs to it.
    FileSystem::Write(path, "# Mine\r\n[network]\r\n status=carrier \r\n[device]\r\nsdkLevel = new\r\nmodel = a=b#c");
    SettingsFile::Load(path);
    EXPECT_EQ(Network::GetStatus(), NetworkStatus::CarrierData);
    EXPECT_EQ(DeviceFacts::GetModel(), "a=b#c");
    // A bad value does not stop the file from loading; it fails once it is read.
    EXPECT_THAT([] { DeviceFacts::GetOperatingSystem(); }, ThrowsMessage<FormatError>(HasSubstr("device.sdkLevel")));
}

TEST_F(Platform, TheLocaleComesFromTheEnvironmentAsALanguageTag) {
    SettingsFile::Set("device.locale", "");
    // The encoding and the modifier are cut off and the underscore becomes a hyphen, while the C
    // locale has no language to report.
    for (const auto& [variable, tag] : {std::pair{"de_AT.UTF-8@euro", "de-AT"}, {"fr", "fr"}, {"C.UTF-8", ""}}) {
        setenv("LC_ALL", variable, 1);
        EXPECT_EQ(DeviceFacts::GetLocale(), tag);
    }
}

TEST_F(Platform, TheUniqueIdentifierLastsAcrossRuns) {
    const std::string note = GetFolder() / "identifier";
    RunLaunch([&] { FileSystem::Write(note, DeviceFacts::GetUniqueIdentifier()); });
    // The note holds what the first launch saw, so the second compares against it.
    RunLaunch([&] { EXPECT_EQ(DeviceFacts::GetUniqueIdentifier(), FileSystem::ReadText(note)); });
    EXPECT_THAT(FileSystem::ReadText(note), testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(Platform, OnlyWebAndMailAddressesAreOpened) {
    for (const char* url :
         {"https://a.example/?b", "file:///bin/sh", "--help", "market://details", "mailto:a@b.example"})
        UrlOpener::Open(url);
    EXPECT_THAT(OpenedUrls, testing::ElementsAre("https://a.example/?b", "mailto:a@b.example"));
}

TEST_F(Platform, TheRunDrawsOnePictureForTheStepsThatItIsAskedFor) {
    Start();
    int pictures = 0;
    FrameLoop::Append(ePhase::RENDER, typeid(Platform), Unowned([&] { ++pictures; }));
    // Twelve steps divide evenly by 1, 2 and 3, and 0 behaves like 1.
    for (const auto& [stepsPerPicture, expected] : std::vector<std::pair<int, int>>{{1, 12}, {2, 6}, {3, 4}, {0, 12}}) {
        Application::SetStepsPerPicture(stepsPerPicture);
        pictures = 0;
        // The frame count runs on between rounds, so each end is set from the current frame.
        const int end = Time::Frame() + 12;
        Application::RunUntil([&] { return Time::Frame() >= end; });
        EXPECT_EQ(pictures, expected) << stepsPerPicture << " steps a picture";
    }
    // The callback refers to a local variable and must be gone before the test returns.
    FrameLoop::Remove(ePhase::RENDER, typeid(Platform));
}

TEST_F(Platform, AFixedClockAdvancesWithTheFrames) {
    Clock::Fix(DateTime(2024, 12, 31, 23, 59, 0), TimeSpan(1, 0, 0));
    Start();
    Step(90, 1);
    // 90 steps of one second carry 23:59:00 over midnight and the year's end; local time adds the
    // fixed offset of an hour.
    EXPECT_EQ(Clock::UtcNow(), DateTime(2025, 1, 1, 0, 0, 30));
    EXPECT_EQ(Clock::LocalNow(), DateTime(2025, 1, 1, 1, 0, 30));
}

}
}
