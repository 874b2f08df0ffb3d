/*
 * Records the path of each voice line as it starts, to check that the tilt line plays once and
 * that a locked dessert falls back to the generic line when it has none of its own.
 */
#include "framework/data/saving/SaveManager.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/audio/DoughvaleAudioManager.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Doughvale;

namespace {

class VoiceCuesTest : public FlowTest {
protected:
    void SetUp() override {
        Boot();
        Kelto::Baking::BakingVOController::Instance()->OnStartPlayVO.Add(
            Engine::Unowned([this](const std::string& path) { Started.push_back(path); }));
    }

    std::vector<std::string> Started;
};

TEST_F(VoiceCuesTest, TheTiltLineIsSaidOnceForGood) {
    DoughvaleAudioManager::PlayTiltVO();
    // Asked again before any time passes, so the repeat must be refused at once.
    DoughvaleAudioManager::PlayTiltVO();
    StepSeconds(0.5f);
    EXPECT_EQ(std::ranges::count(Started, "DVQS_FTUX_TiltPour"), 1);
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(Kelto::Saving::SaveManager::Instance()->Load(DoughvaleAudioManager::ONBOARDING_TILT_KEY, false));
    TakeLog("DVQS_FTUX_TiltPour");
}

TEST_F(VoiceCuesTest, ADessertWithoutALineOfItsOwnGetsTheGenericOne) {
    EXPECT_EQ(DoughvaleConstants::GetLockedVOPath("CakePops"), "DVQS_LockedDessert_Generic");
    EXPECT_EQ(DoughvaleConstants::GetLockedVOPath("Doughnuts"), "DVQS_LockedDessert_Doughnuts");
}

}

}
