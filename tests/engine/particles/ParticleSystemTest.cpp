/*
 * Runs particle systems built from markup through measured stretches of time, then compares the
 * live particles with counts, places and colours that can be worked out by hand. Make wraps a
 * system in an object with optional attributes and children. The tests set it going with Play,
 * with Emit or by moving the object, and Step advances time by a count of frames.
 */
#include "engine/particles/ParticleSystem.h"

#include "support/RenderTest.h"

namespace Testing {

namespace {

class ParticleSystemTest : public RenderTest {
protected:
    Ref<ParticleSystem> Make(std::string_view fields, std::string_view place = "", std::string_view children = "") {
        return Build(fmt::format("<Object {}><ParticleSystem {} />{}</Object>", place, fields, children))
            ->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, ARunWaitsBurstsStreamsAndLetsItsParticlesFinish) {
    const auto system = Make(R"(delay="0.5" duration="1" burst="5" rate="20" lifetime="2")");
    system->Play();
    Step(2, 0.25f);
    EXPECT_EQ(system->GetParticleCount(), 0);
    Step(1, 0.25f);
    // A quarter second past the delay there are 5 from the burst and 0.25 * 20 = 5 from the
    // stream. Playing again during the run must not restart it.
    EXPECT_EQ(system->GetParticleCount(), 10);
    system->Play();
    Step(5, 0.25f);
    // Emission ended at 1.5 s with 5 + 20 = 25, all still alive at 2 s. The last is born at 1.5 s
    // and dies at 3.5 s, so the run is over by 3.75 s.
    EXPECT_EQ(system->GetParticleCount(), 25);
    EXPECT_TRUE(system->IsPlaying());
    Step(7, 0.25f);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildrenAndTheSwitchDoesNot) {
    const auto system = Make(R"(loop="true" rate="4" lifetime="9" maxParticles="6")", "",
                             R"(<Object><ParticleSystem loop="true" burst="2" lifetime="9" /></Object>)");
    const auto child = system->GetObject().GetChild(0)->GetComponent<ParticleSystem>();
    system->SetEmissionEnabled(false);
    system->Play();
    Step(5, 0.25f);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_EQ(child->GetParticleCount(), 4);

    system->SetEmissionEnabled(true);
    Step(2, 0.25f);
    system->Stop();
    Step(8, 0.25f);
    // Half a second at 4 a second; the time spent switched off is not made up.
    EXPECT_EQ(system->GetParticleCount(), 2);
    EXPECT_EQ(child->GetParticleCount(), 4);
    system->Emit(30);
    // Emit works on a stopped system too, but maxParticles cuts the 30 down to 4.
    EXPECT_EQ(system->GetParticleCount(), 6);
    system->Clear();
    EXPECT_FALSE(system->IsPlaying() || child->IsPlaying());
}

TEST_F(ParticleSystemTest, ScaleWidensOnlyTheAreaAndParticlesFallToTheFloor) {
    const auto system =
        Make(R"(area="1 0" direction="270" spread="0" speed="100" gravity="200" lifetime="9" floor="Floor")",
             R"(position="0 300" scale="400 1")", R"(<Object name="Floor" position="0 -250" />)");
    system->Emit(100);
    Step(60);
    for (const Particle& particle : system->GetParticles())
        ASSERT_NEAR(particle.Position.y, 100, 0.1f);
    EXPECT_NEAR(system->GetBounds().Size.x, 415, 15);
    Step(12);
    // The floor is a child, so it lies at 300 - 250 = 50; after 1.2 s the particles would be at
    // 36.
    EXPECT_EQ(system->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DistanceLeavesAnEvenTrail) {
    const auto system = Make(R"(playAutomatically="true" loop="true" rateOverDistance="0.125" lifetime="9")");
    Step(5);
    system->GetObject().SetPosition({36, 0, 0});
    Step(5);
    std::vector<float> places;
    for (const Particle& particle : system->GetParticles())
        places.push_back(std::round(particle.Position.x));
    // A rate of 0.125 is one particle every 8 units, and the last 4 of the 36 yield none.
    EXPECT_THAT(places, testing::ElementsAre(8, 16, 24, 32));
}

TEST_F(ParticleSystemTest, DrawsWithItsLiveColourAndItsCurves) {
    AddCamera();
    AddQuad({0, 0, 10}, {1024, 768}, MakeMaterial(BLACK));
    const auto system = Make(R"(size="100" sizeOverLife="1, 3" alphaOverLife="1, 0")", R"(position="200 100")");
    system->Emit(1);
    system->GetParticles()[0].StartColor = GREEN;
    Step(29);
    const ScreenPicture picture = DrawScreen();
    // At half life the size is 200, reaching from x 100 to 300, and the alpha is 0.5 over black.
    EXPECT_THAT(picture.At({290, 190}), IsColor({0, 0.5f, 0}));
    EXPECT_THAT(picture.At({310, 190}), IsColor(BLACK));
}

}

}
