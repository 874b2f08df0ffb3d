/*
 * Plays a pour from a source bowl into the glass a slush machine currently offers. RetrieveBowl
 * finds the machine and makes that glass's transfer controller the destination, LoadStep places
 * the machine itself in the scene, and OnTransferOver holds back the base class's ending for the
 * recipe's exit delay. OnStepFinish moves the machine to its next glass, so the destination must
 * be read before that.
 */
#include "game/steps/ingredients/SlushBowlTransferStepView.h"

#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/props/Shadow.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

REGISTER_STEP(SlushBowlTransferRecipeStep);
REGISTER_TYPE(SlushBowlTransferStepView, BowlTransferStepViewBase);

void SlushBowlTransferRecipeStep::LoadStep(const XmlNode& element) {
    BowlTransferRecipeStep::LoadStep(element);
    RecipeXml::Read(element, EXIT_DELAY_TIME_KEY, m_ExitDelayTime);
}

void SlushBowlTransferStepView::LoadStep() {
    const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup();
    const Ref<SceneObject> anchor = setup ? setup->GetBowlToAnchor() : nullptr;
    // The machine is placed here, by its glass, rather than as a destination bowl.
    m_RegisterBowlToAsRecipeItem = false;
    // Cleared before the base load, so that a view loaded again can wait and advance the machine
    // afresh.
    m_ExitStarted = m_MovedToNextGlass = false;
    BowlTransferStepViewBase::LoadStep();
    if (m_SlushMachineBowl && anchor) {
        const Vector3 offset = m_SlushMachineBowl->GetContainerOffset();
        const Vector3 place = anchor->GetPosition();
        // With the anchor at y 300 and a container offset of 40, the machine goes to y 240 (300 +
        // 40 - 100); the offset's x is ignored.
        RegisterRecipeItem(m_SlushMachineBowl, {place.x, place.y + offset.y - MACHINE_DROP, place.z + offset.z},
                           anchor->GetLocalScale(), true, true);
    }
    SetInitialRatios();
    // The jug waits still until the child takes it.
    if (const Ref<DynamicMixture> source = m_BowlFrom ? m_BowlFrom->GetMixtureController() : nullptr)
        source->NextSubContainer({});
}

void SlushBowlTransferStepView::RetrieveBowl(const std::string& bowlId) {
    BowlTransferStepViewBase::RetrieveBowl(bowlId);
    const Ref<SlushBowlTransferRecipeStep> step = GetTypedStep();
    if (!step || bowlId.empty()) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    if (bowlId == step->GetBowlTo()) {
        m_SlushMachineBowl = manager->GetRecipeItem<SlushMachineBowl>(bowlId, BakingEnums::eComponentTypes::BOWL);
        if (!m_SlushMachineBowl) {
            Log::Error("The slush pour {} goes into {}, which is not a slush machine.", step->GetStepNickName(),
                       bowlId);
            return;
        }
        const Ref<Bowl> glass = m_SlushMachineBowl->GetSlushBowl();
        m_BowlTo = glass ? glass->GetBowlTransferController() : nullptr;
    }
    if (bowlId == step->GetBowlFrom() && m_BowlFrom) {
        m_BowlFrom->SetTransferPercentage(step->GetTransferPercentage());
        if (const Ref<Bowl> source = BowlOf(m_BowlFrom); source && source->GetShadow())
            source->GetShadow()->GetObject().SetActive(false);
    }
}

void SlushBowlTransferStepView::OnTransferOver() {
    if (m_BowlFrom) m_BowlFrom->EnableBowlTransfer(false);
    if (std::exchange(m_ExitStarted, true)) return;
    m_ExitRoutine = StartRoutine(ExitDelayRoutine());
}

Routine SlushBowlTransferStepView::ExitDelayRoutine() {
    co_await NextFrame();
    // The frame already waited counts towards the delay: 0.5 s with a 0.02 s frame leaves 0.48 s,
    // and a delay no longer than the frame adds no wait.
    const float delay = GetTypedStep() ? GetTypedStep()->GetExitDelayTime() - Time::Delta() : 0;
    if (delay > 0) co_await WaitSeconds(delay);
    // Dropped before the base call, so a WhenDestroyed reached from it would not stop the routine
    // that is still running.
    m_ExitRoutine = {};
    BowlTransferStepViewBase::OnTransferOver();
}

void SlushBowlTransferStepView::OnStepFinish() {
    // The flag is tested second, so it is set only when there is a machine to move.
    if (m_SlushMachineBowl && !std::exchange(m_MovedToNextGlass, true)) m_SlushMachineBowl->IncrementBowlIndex();
    BowlTransferStepViewBase::OnStepFinish();
}

void SlushBowlTransferStepView::WhenDestroyed() {
    BowlTransferStepViewBase::WhenDestroyed();
    m_ExitRoutine.Stop();
    m_SlushMachineBowl = nullptr;
}

}
