#include "engine/resources/HeapReturn.h"

#include "engine/core/BackgroundWork.h"
#include "engine/render/Shader.h"
#include "support/RenderTest.h"

#include <fstream>
#include <sstream>

namespace Testing {

namespace {

using HeapReturnTest = RenderTest;

/// The bytes resident of the code of the software renderer's compiler library, or none when it is not loaded.
std::optional<long> GetCompilerCodeResident() {
    std::ifstream smaps("/proc/self/smaps");
    std::optional<long> kilobytes;
    bool isCompilerCode = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        std::string second;
        fields >> first >> second;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            isCompilerCode = second == "r-xp" && line.find("/libLLVM") != std::string::npos;
            if (isCompilerCode && !kilobytes) kilobytes = 0;
        } else if (isCompilerCode && first == "Rss:") {
            *kilobytes += std::stol(second);
        }
    }
    return kilobytes;
}

TEST_F(HeapReturnTest, TheCompilersCodeGoesBackOnceAScreenHasSettledAndWhatItRunsAgainComesBack) {
    AddCamera()->SetBackgroundColor(GREEN);
    AddQuad({0, 0, 0}, {200, 200}, MakeMaterial(RED));
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(RED));
    const std::optional<long> before = GetCompilerCodeResident();
    if (!before) GTEST_SKIP() << "the renderer has no compiler library here";

    HeapReturn::GiveBackSoon();
    StepSeconds(3);
    BackgroundWork::Finish();
    EXPECT_LT(*GetCompilerCodeResident(), *before / 4) << "of " << *before << " KiB";
    // A new drawing program, compiled with the pages let go of.
    AddQuad({300, 0, 0}, {100, 100}, MakeMaterial(BLUE.WithAlpha(0.5f)));
    const ScreenPicture screen = DrawScreen();
    EXPECT_THAT(screen.At({0, 0}), IsColor(RED));
    EXPECT_THAT(screen.At({300, 0}), IsColor({0, 0.5f, 0.5f, 1}));
}

TEST_F(HeapReturnTest, TheMenusReturnHandsBackTheProgramsOfShadersNotDrawnSinceAndKeepsThoseCompiledAgain) {
    AddCamera()->SetBackgroundColor(GREEN);
    AddQuad({-200, 0, 0}, {100, 100}, MakeMaterial(RED));
    const auto tinted = AddQuad({200, 0, 0}, {100, 100}, MakeMaterial(BLUE, "Engine/Tinted"));
    DrawScreen();
    const int compiled = Shader::CountPrograms();
    tinted->GetObject().SetActive(false);

    // A screen that comes before the menu's return is due keeps them, as it may lead back to what drew them.
    HeapReturn::GiveBackWithProgramsSoon();
    HeapReturn::GiveBackWithPicturesSoon();
    DrawScreen();
    StepSeconds(3);
    EXPECT_EQ(Shader::CountPrograms(), compiled);

    HeapReturn::GiveBackWithProgramsSoon();
    DrawScreen();
    StepSeconds(3);
    EXPECT_EQ(Shader::CountPrograms(), compiled - 1) << "only the tinted quad's program goes";
    tinted->GetObject().SetActive(true);
    const ScreenPicture screen = DrawScreen();
    EXPECT_THAT(screen.At({200, 0}), IsColor(BLUE));
    EXPECT_THAT(screen.At({-200, 0}), IsColor(RED));
    EXPECT_EQ(Shader::CountPrograms(), compiled);

    // Compiled again, it is one that several screens draw: the next return keeps it.
    tinted->GetObject().SetActive(false);
    HeapReturn::GiveBackWithProgramsSoon();
    DrawScreen();
    StepSeconds(3);
    EXPECT_EQ(Shader::CountPrograms(), compiled);
}

TEST_F(HeapReturnTest, AScreenThatStaysHandsTheHeapBackOnceMoreAWhileAfterItsReturnWithNoFingerDown) {
    HeapReturn::GiveBackSoon();
    EXPECT_TRUE(HeapReturn::IsDue());
    StepSeconds(3);
    EXPECT_FALSE(HeapReturn::IsDue()) << "a plain return has nothing after it";

    HeapReturn::GiveBackWithPicturesSoon();
    StepSeconds(3);
    EXPECT_TRUE(HeapReturn::IsDue()) << "what the screen lets go of after its return has yet to go back";
    Press({0, 0});
    StepSeconds(7);
    EXPECT_TRUE(HeapReturn::IsDue()) << "not while a finger is down";
    Release();
    Step(1);
    EXPECT_FALSE(HeapReturn::IsDue());

    // A return asked for meanwhile takes the heap back itself.
    HeapReturn::GiveBackWithPicturesSoon();
    StepSeconds(3);
    HeapReturn::GiveBackSoon();
    StepSeconds(3);
    EXPECT_FALSE(HeapReturn::IsDue());
    BackgroundWork::Finish();
}

TEST_F(HeapReturnTest, WhatIsLetGoOfStaysUntilTheMemoryGoesBackWithNoFingerDown) {
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watched = held;
    HeapReturn::LetGoWhenDue(std::move(held));
    HeapReturn::LetGoWhenDue(nullptr);
    EXPECT_EQ(HeapReturn::CountHeld(), 1);
    Step(10);
    EXPECT_FALSE(watched.expired()) << "let go of in the frames just after";

    // A finger on the screen puts it off: those frames matter most.
    Press({0, 0});
    StepSeconds(3);
    EXPECT_FALSE(watched.expired());
    Release();
    Step(1);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(HeapReturn::CountHeld(), 0);
}

}

}
