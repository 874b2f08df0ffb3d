/*
 * Checks the timing of a falling ingredient: particle streams that start in turn, a looping sound
 * after a delay, and one notification when the last stream is over. Make builds the object,
 * registers the observer and calls Init, which has to come before StartDropping because the fall's
 * length follows from the landing point.
 */
#include "game/items/DroppableIngredient.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/audio/AudioManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::DroppableIngredientTests {

class Landed : public Tracked, public IObserver {
public:
    int Count = 0;

    void OnNotify(Ref<ISubject>, const std::any&) override { ++Count; }
};

class DroppableIngredientTest : public Testing::EngineTest {
protected:
    Ref<DroppableIngredient> Make(const std::string& name, float delaySFX) {
        const Ref<DroppableIngredient> drop = Build(fmt::format(R"(
            <Object name="{}" position="0 400 0">
              <DroppableIngredient particleSystems="A, B, C" dropSFX="Audio/SFX/Crunch1" delaySFX="{}" />
              <Object name="A"><ParticleSystem duration="1" size="20" /></Object>
              <Object name="B"><ParticleSystem duration="1" size="20" /></Object>
              <Object name="C"><ParticleSystem duration="1" size="20" /></Object>
            </Object>)",
                                                                name, delaySFX))
                                                  ->GetComponent<DroppableIngredient>();
        drop->RegisterObserver(&m_Landed);
        // Falls from y 400 to y -200, that is 600 units, over a width of 220.
        drop->Init({0, -200, 0}, 220);
        return drop;
    }

    Landed m_Landed;
};

TEST_F(DroppableIngredientTest, RainsForTheFallAndTheLastStreamThenTellsOfIt) {
    AudioManager::Instance();
    const Ref<DroppableIngredient> fruit = Make("Fruit", 0.2f);
    const Ref<ParticleSystem> second = fruit->GetObject().FindChild("B")->GetComponent<ParticleSystem>();
    // The second of three streams starts a third of the way into the 1 s duration. Its particles
    // live 600 / 300 = 2 s, and the emitter's width is 220 less the particle size of 20.
    EXPECT_FLOAT_EQ(second->GetStartDelay(), 1.0f / 3);
    EXPECT_FLOAT_EQ(second->GetStartLifetime(), 2);
    EXPECT_EQ(second->GetObject().GetLocalScale(), Vector3(200, 1, 1));
    // 600 units at 300 a second, then the last stream's second.
    EXPECT_FLOAT_EQ(fruit->GetDropTime(), 3);

    const Ref<DroppableIngredient> crumbs = Make("Crumbs", 0);
    fruit->StartDropping();
    crumbs->StartDropping();
    StepSeconds(0.3f);
    const Ref<AudioManager> audio = AudioManager::Instance();
    // The loop's key begins with the object's name, so the two drops have separate loops and
    // stopping the crumbs leaves the fruit's playing.
    EXPECT_TRUE(audio->IsLoopingSFXPlaying("FruitDroppableIngredient"));
    EXPECT_TRUE(audio->IsLoopingSFXPlaying("CrumbsDroppableIngredient"));
    crumbs->StopDropping();
    EXPECT_TRUE(audio->IsLoopingSFXPlaying("FruitDroppableIngredient"));

    // Brings the time to 2.9 s, just short of the 3 s drop. The count is still 0 although the
    // crumbs were stopped, so StopDropping does not notify.
    StepSeconds(2.6f);
    EXPECT_EQ(m_Landed.Count, 0);
    ASSERT_TRUE(StepUntil([&] { return m_Landed.Count == 1; }, 0.2f));
    EXPECT_FALSE(fruit->IsDropping());
}

TEST_F(DroppableIngredientTest, ADropOverBeforeItsSoundIsDueStaysSilent) {
    AudioManager::Instance();
    const Ref<DroppableIngredient> fruit = Make("Fruit", 5);
    fruit->StartDropping();
    // Runs past both the end of the drop at 3 s and the sound's delay of 5 s, so a sound started
    // late would be caught.
    StepSeconds(6);
    EXPECT_EQ(m_Landed.Count, 1);
    EXPECT_FALSE(AudioManager::Instance()->IsLoopingSFXPlaying("FruitDroppableIngredient"));
}

}
