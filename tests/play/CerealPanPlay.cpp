#include "engine/render/Renderer.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "play/RecipePlayer.h"
#include "support/Drawn.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;

namespace {

/// A child pours the crispy squares' small pan of pink cereal into the big saucepan as the recipe has it, and watches
/// the pan tip, empty and go home: at every frame, none of the top of its cereal shows past the pan's rim or beside or
/// under its body. The walls that the cereal's level ran along reached well over the rim, so that the top stood past
/// the pan's mouth as it tipped, a whole half second long; and where the last of the cereal lay in the tipped pan's
/// lowest corner, the top was carried there as it lay and stood out beside the handle as the pan turned back.
class CerealPanPlayer : public RecipePlayer {
public:
    CerealPanPlayer() : RecipePlayer("CrispySquares", false) {}

protected:
    std::string GetShotFolder() const override { return ""; }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        m_Pour = view.As<BowlTransferStepViewBase>();
        RecipePlayer::PlayStep(view, name);
        // The pan may still be on its way home once the step has gone on.
        for (int frame = 0; m_Pour && m_Pour->GetBowlFrom() && frame < 120; ++frame)
            Step();
        m_Pour = nullptr;
    }

    void StepFrame(float delta) override {
        RecipePlayer::StepFrame(delta);
        if (!m_Pour || !m_Pour->GetBowlFrom() || !m_Pour->GetBowlFrom()->GetMixtureController()) return;
        const BowlTransferController& pan = *m_Pour->GetBowlFrom();
        const Ref<Engine::SceneObject> front = pan.GetObject().FindDescendant("Front");
        const Ref<Engine::SceneObject> top = pan.GetObject().FindDescendant("Top");
        if (!front || !top) return;
        const Ref<Engine::Renderer> wall = front->GetComponent<Engine::Renderer>();
        const Ref<Engine::Renderer> cereal = top->GetComponent<Engine::Renderer>();
        if (!wall || !cereal || !IsDrawn(*wall)) return;
        m_Watched += std::abs(std::remainder(front->GetEulerAngles().z, 360.0f)) > 30;
        if (IsDrawn(*cereal))
            m_Worst = std::max(m_Worst, MeasureSurfaceOutsidePan(*cereal, CEREAL_TOP_SHARE, *front, CEREAL_PAN));
    }

    void TestBody() override {
        RecipePlayer::TestBody();
        EXPECT_GT(m_Watched, 20) << "the pan was never seen tipped";
        EXPECT_LT(m_Worst, 1) << "the top of the cereal showed " << m_Worst << " units outside its pan";
    }

private:
    Ref<BowlTransferStepViewBase> m_Pour;
    int m_Watched = 0;
    float m_Worst = 0;
};

const bool s_Registered = [] {
    testing::RegisterTest("CerealPanPlay", "CrispySquares", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> RecipePlayer* { return new CerealPanPlayer(); });
    return true;
}();

}

}
