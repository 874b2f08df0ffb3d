#pragma once

#include "framework/audio/AudioManager.h"
#include "support/EngineTest.h"
#include "support/SoundRecorder.h"

namespace Testing {

/// An audio manager whose output is recorded. Sounds are told apart by their pitch.
class AudioManagerFixture : public EngineTest {
protected:
    void SetUp() override {
        Start();
        Audio = Kelto::AudioManager::Instance();
    }

    /// The volume at which a `MakeTone` of this pitch was heard in the last frame.
    float Heard(float hertz) const { return Output.GetLevel(hertz) / 0.2f; }

    Engine::Ref<Kelto::AudioManager> Audio;
    SoundRecorder Output;
};

#define EXPECT_HEARD(hertz, volume) EXPECT_NEAR(Heard(hertz), volume, 0.04)

}
