/*
 * Runs the recipe step in which one bowl is poured into another. The step object holds the
 * settings read from XML and the ingredient tables needed to undo the pour; the view finds both
 * bowls by id, sets their starting levels and observes the source bowl's controller. Loading comes
 * before starting, because starting only enables the bowls that loading found. From then on
 * notifications drive everything: progress raises the destination's level as the source empties,
 * and completion on the last container ends the step. Variants split the pour over a tray's cups
 * or swap mask shaders and show a hand hint, and a separate mixing bowl starts a powder animation.
 */
#include "game/steps/ingredients/BowlTransferStepView.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/PowderMixAnimation.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/rendering/PostProcessing.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

REGISTER_STEP(BowlTransferRecipeStep);
REGISTER_STEP(CupcakeBowlTransferRecipeStep);
REGISTER_STEP(SmoothieTransferRecipeStep);
// The cupcake and smoothie views derive from the base and not from BowlTransferStepView, so
// behaviour meant for every pour belongs in BowlTransferStepViewBase.
REGISTER_TYPE(BowlTransferStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(BowlTransferStepView, BowlTransferStepViewBase);
REGISTER_TYPE(CupcakeBowlTransferStepView, BowlTransferStepViewBase);
REGISTER_TYPE(SmoothieTransferStepView, BowlTransferStepViewBase);
REGISTER_TYPE(PowderVolumeMixingBowl, VolumeMixingBowl);

using eBowlObjectEvent = BowlTransferController::eBowlObjectEvent;

// The step

void BowlTransferRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, "transferPercentage", m_TransferPercentage);
    RecipeXml::Read(element, "bowlToBeforeFill", m_BowlTo_BeforeFill);
    RecipeXml::Read(element, "bowlFromBeforeFill", m_BowlFrom_BeforeFill);
    RecipeXml::Read(element, "bowlToAfterFill", m_BowlTo_AfterFill);
    RecipeXml::Read(element, "moveToPouringAnchor", m_MoveToPouringAnchor);
    RecipeXml::Read(element, "transferSpecialIngredientsDroppablePath", m_TransferSpecialIngredientsDroppablePath);
    RecipeXml::Read(element, "finalBowlTransferInStep", m_FinalBowlTransferInStep);
    // The bowls come from the step's tagged components, not from attributes of this element; the
    // view later compares these ids with the one it is asked to retrieve.
    m_BowlFrom = RetrieveComponentIDByTag("BowlFrom");
    m_BowlTo = RetrieveComponentIDByTag("BowlTo");
}

// Quantities add up per ingredient: 2 and then 3 of the same type leave 5 in the table. Any table
// value other than the two named ones lands in the food colouring table. Reset hands these tables
// to the bowls so that they can go back to their earlier content.
void BowlTransferRecipeStep::AddIngredient(eTable table, const std::string& ingredientType, float quantity) {
    IngredientQuantities& entries = table == eTable::ADDED_TO_BOWL       ? m_AddedIngredientsToBowl
                                    : table == eTable::REMOVED_FROM_BOWL ? m_RemovedIngredientsFromBowl
                                                                         : m_AddedFoodColoringToBowl;
    entries[ingredientType] += quantity;
}

// Loading

void BowlTransferStepViewBase::Describe(Fields<BowlTransferStepViewBase>& fields) {
    // These fields may be absent from the description. Without a transfer button the view makes
    // the source bowl itself draggable instead, so each use of the button has to test it first.
    fields.Optional("sceneSetups", &BowlTransferStepViewBase::m_SceneSetups);
    fields.Optional("transferButton", &BowlTransferStepViewBase::m_TransferButton);
    fields.Optional("registerBowlToAsRecipeItem", &BowlTransferStepViewBase::m_RegisterBowlToAsRecipeItem);
    fields.Optional("registerBowlFromAsRecipeItem", &BowlTransferStepViewBase::m_RegisterBowlFromAsRecipeItem);
}

// Gives the scene setup as the kind that carries the two bowl anchors. Callers test the result and
// leave out the anchor work when there is none.
Ref<BowlTransferSceneSetup> BowlTransferStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<BowlTransferSceneSetup>();
}

// A null controller gives a null bowl, so callers can pass m_BowlFrom or m_BowlTo unchecked and
// test only the result.
Ref<Bowl> BowlTransferStepViewBase::BowlOf(const Ref<BowlTransferController>& controller) const {
    return controller ? controller->GetComponent<Bowl>() : nullptr;
}

void BowlTransferStepViewBase::WhenCreated() {
    RecipeStepViewBase::WhenCreated();
    // The button stays hidden until OnStepStarted, so the child cannot pour before the bowls are
    // set up.
    if (m_TransferButton) m_TransferButton->GetObject().SetActive(false);
}

// Fills m_BowlFrom or m_BowlTo, whichever the id stands for in the step. An empty id, or one that
// the recipe does not hold, leaves both fields as they were, while a bowl without a transfer
// controller sets its field to null. The cupcake view extends this to divide the pour.
void BowlTransferStepViewBase::RetrieveBowl(const std::string& bowlId) {
    const Ref<BowlTransferRecipeStep> step = GetStep();
    if (!step || bowlId.empty()) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    if (!manager->GetBowlsInRecipe().contains(bowlId)) return;
    const Ref<Bowl> bowl = manager->GetRecipeItem<Bowl>(bowlId, BakingEnums::eComponentTypes::BOWL);
    const Ref<BowlTransferController> controller = bowl ? bowl->GetBowlTransferController() : nullptr;
    if (bowlId == step->GetBowlFrom()) {
        m_BowlFrom = controller;
        // Set afresh from the step each time the source is retrieved; the cupcake view then
        // replaces it with a value worked out per cup.
        if (m_BowlFrom) m_BowlFrom->SetTransferPercentage(step->GetTransferPercentage());
    }
    if (bowlId == step->GetBowlTo()) m_BowlTo = controller;
}

void BowlTransferStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    const Ref<BowlTransferRecipeStep> step = GetStep();
    if (!step) return;
    // Cleared on each load, so that a step loaded again can end again.
    m_TransferOverHandled = false;
    // The source has to be retrieved before the destination: the cupcake view computes each cup's
    // share while retrieving the destination, and reads the source's transfer percentage to do so.
    RetrieveBowl(step->GetBowlFrom());
    RetrieveBowl(step->GetBowlTo());
    if (!m_BowlFrom || !m_BowlTo)
        Log::Error("The pour of {} needs both its bowls, {} and {}", step->GetStepNickName(), step->GetBowlFrom(),
                   step->GetBowlTo());
    // Only the source is observed, so its controller drives both progress and the end of the step.
    // WhenDestroyed undoes this registration.
    if (m_BowlFrom) m_BowlFrom->RegisterObserver(this);
    if (!step->GetTransferSpecialIngredientsDroppablePath().empty()) CreateSpecialIngredientDroppables();
    if (CustomSceneSetup()) {
        ResgisterBowlTo();
        ResgisterBowlFrom();
    }
    // Runs whether or not there is a scene setup, since the levels depend only on the step and the
    // mixtures.
    SetInitialRatios();
    // The prompt begins with the drag; HandleBowlTransferEvent switches it to the tilt once the
    // bowl is ready to pour.
    step->SetCurrentPromptKey(DRAG);
}

void BowlTransferStepViewBase::ResgisterBowlTo() {
    const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup();
    const Ref<Bowl> bowl = BowlOf(m_BowlTo);
    if (!bowl || !setup || !setup->GetBowlToAnchor() || !m_RegisterBowlToAsRecipeItem) return;
    const Ref<SceneObject> anchor = setup->GetBowlToAnchor();
    // The bowl's own transfer offset is added to the anchor, so bowls of different shapes can
    // share one anchor.
    RegisterRecipeItem(bowl, anchor->GetPosition() + m_BowlTo->GetBowlTransferOffset(), anchor->GetLocalScale(), true,
                       true);
}

void BowlTransferStepViewBase::ResgisterBowlFrom() {
    const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup();
    const Ref<Bowl> bowl = BowlOf(m_BowlFrom);
    if (!bowl || !setup || !setup->GetBowlFromAnchor() || !m_RegisterBowlFromAsRecipeItem) return;
    const Ref<SceneObject> anchor = setup->GetBowlFromAnchor();
    Vector3 position = anchor->GetPosition() + m_BowlFrom->GetBowlTransferOffset();
    // A bowl that is to move to the pouring anchor is registered where it stands now, not at the
    // anchor; OnStepStarted makes the move. Without a destination bowl the anchor's position is
    // kept.
    if (GetStep()->GetMoveToPouringAnchor() && m_BowlTo) position = bowl->GetObject().GetPosition();
    RegisterRecipeItem(bowl, position, anchor->GetLocalScale(), false, true);
}

// Fixes the two levels between which the destination rises during the pour. In the step's settings
// -1 means not given, and the level then comes from the mixture itself. Without a destination
// mixture the stored levels stay untouched.
void BowlTransferStepViewBase::SetInitialRatios() {
    const Ref<BowlTransferRecipeStep> step = GetStep();
    const Ref<DynamicMixture> from = m_BowlFrom ? m_BowlFrom->GetMixtureController() : nullptr;
    if (from && step->GetBowlFrom_BeforeFill() != -1) from->SetLiquidFullRatio(step->GetBowlFrom_BeforeFill());
    const Ref<DynamicMixture> to = m_BowlTo ? m_BowlTo->GetMixtureController() : nullptr;
    if (!to) return;
    if (step->GetBowlTo_BeforeFill() == -1) {
        m_BowlTo_FullRatioBeforeFill = to->GetLiquidFullRatio();
    } else {
        m_BowlTo_FullRatioBeforeFill = step->GetBowlTo_BeforeFill();
        to->SetLiquidFullRatio(m_BowlTo_FullRatioBeforeFill);
    }
    // Read after the starting level has been applied. If both settings are -1, start and end are
    // the same level, and the destination's fill does not move during the pour.
    m_BowlTo_FullRatioAfterFill =
        step->GetBowlTo_AfterFill() == -1 ? to->GetLiquidFullRatio() : step->GetBowlTo_AfterFill();
}

// Starting

void BowlTransferStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    // Without a source there is nothing to pour, so neither the button nor dragging is turned on.
    if (!m_BowlFrom) return;
    if (const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup()) {
        // The source is told which bowl it pours into, while the destination gets null because it
        // pours into none. Both are initialised before the source is asked to move to its transfer
        // anchor.
        if (setup->GetBowlFromAnchor()) m_BowlFrom->InitBowlTransfer(setup->GetBowlFromAnchor(), BowlOf(m_BowlTo));
        if (setup->GetBowlToAnchor() && m_BowlTo) m_BowlTo->InitBowlTransfer(setup->GetBowlToAnchor(), nullptr);
        if (GetStep()->GetMoveToPouringAnchor()) m_BowlFrom->MoveToTransferAnchor(false);
    }
    m_BowlFrom->EnableBowlTransfer(true);
    // The child has one way to start the pour: the button if the view has one, otherwise dragging
    // the bowl. StartClosingSequence turns off the same one.
    if (m_TransferButton)
        m_TransferButton->GetObject().SetActive(true);
    else if (const Ref<BakingTouchableObject> touchable = m_BowlFrom->GetTouchableObject())
        touchable->SetIsDraggable(true);
}

// Play

void BowlTransferStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // Two kinds of message arrive here. One carries a bowl event and only affects the prompt; the
    // other has no payload, comes from a transfer controller and reports progress or completion.
    // Any other payload is ignored.
    RecipeStepViewBase::OnNotify(subject, args);
    if (const auto* event = std::any_cast<eBowlObjectEvent>(&args)) {
        HandleBowlTransferEvent(static_cast<int>(*event));
        return;
    }
    const Ref<BowlTransferController> source = subject.As<BowlTransferController>();
    if (!source || args.has_value()) return;
    if (!source->IsTransferCompleted()) {
        UpdateBowlTo_FullRatio();
        return;
    }
    // A tray is filled container by container, and each one completes on its own. With 6 cups the
    // indexes run from 0 to 5, so only the completion at index 5 passes the test 5 >= 5 and ends
    // the step. A missing destination counts as the last container.
    const Ref<Bowl> destination = BowlOf(m_BowlTo);
    const bool isLastContainer =
        !destination || destination->GetSubContainerIndex() >= destination->GetSubContainerCount() - 1;
    if (!isLastContainer) return;
    OnTransferOver();
    // Progress messages may stop just short of the end, so the destination is set to its exact
    // final level.
    if (const Ref<DynamicMixture> to = m_BowlTo ? m_BowlTo->GetMixtureController() : nullptr)
        to->SetLiquidFullRatio(m_BowlTo_FullRatioAfterFill);
}

// Pauses the prompt while the child is dragging or pouring and resumes it when the bowl waits for
// the next move.
void BowlTransferStepViewBase::HandleBowlTransferEvent(int event) {
    switch (static_cast<eBowlObjectEvent>(event)) {
    case eBowlObjectEvent::DRAG_BEGAN:
    case eBowlObjectEvent::POURING_DONE:
    case eBowlObjectEvent::POURING_STARTED: PausePrompt(); break;
    case eBowlObjectEvent::READY_TO_POUR:
        // The key changes before the prompt resumes, so that it comes back asking for a tilt and
        // not for a drag.
        if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(TILT);
        ResumePrompt();
        break;
    case eBowlObjectEvent::BACK_TO_IDLE:
    case eBowlObjectEvent::POURING_STOPPED: ResumePrompt(); break;
    default: break;
    }
}

// Moves the destination's level in step with what has left the source. From 0.2 to 0.8, with a
// quarter of the source left, it is 0.2 + 0.75 * 0.6 = 0.65. Both mixtures are needed; if either
// is missing, the falling pieces do not play either.
void BowlTransferStepViewBase::UpdateBowlTo_FullRatio() {
    const Ref<DynamicMixture> to = m_BowlTo ? m_BowlTo->GetMixtureController() : nullptr;
    const Ref<DynamicMixture> from = m_BowlFrom ? m_BowlFrom->GetMixtureController() : nullptr;
    if (!to || !from) return;
    const float ratio = from->GetCurrentMixtureRatio();
    to->SetLiquidFullRatio(m_BowlTo_FullRatioBeforeFill +
                           (1 - ratio) * (m_BowlTo_FullRatioAfterFill - m_BowlTo_FullRatioBeforeFill));
    // The order of the two tests matters: the flag is set only once the ratio has dropped to
    // DROPPABLES_RATIO. The other way round, the first progress message would set it and the
    // effects would never play.
    if (ratio > DROPPABLES_RATIO || std::exchange(m_DroppablesPlayed, true)) return;
    for (const Ref<ParticleSystem>& effect : m_SpecialIngredientDroppables)
        if (effect) effect->Play();
}

void BowlTransferStepViewBase::OnTransferOver() {
    // Tested before the flag is taken, so a completion that arrives while the child is going back
    // neither ends the step nor uses up its one ending.
    if (m_StepState == eStepState::GOING_TO_PREVIOUS) return;
    // The source says so again once it is back on its anchor; the step ends once.
    if (std::exchange(m_TransferOverHandled, true)) return;
    OnStepFinish();
}

// The copy runs from the destination to the source, against the direction of the pour, and needs
// both bowls.
void BowlTransferStepViewBase::CopyBowlContent() {
    const Ref<Bowl> from = BowlOf(m_BowlFrom);
    const Ref<Bowl> to = BowlOf(m_BowlTo);
    if (from && to) from->CopyContentFrom(*to);
}

// The pieces that follow a pour

void BowlTransferStepViewBase::CreateSpecialIngredientDroppables() {
    const Ref<Bowl> source = BowlOf(m_BowlFrom);
    const Ref<BowlContentController> content = source ? source->GetBowlContentController() : nullptr;
    if (!content) return;
    float depth = 0;
    Ref<SceneObject> parent;
    // The effects take their parent and depth from the first content's transfer animation, so that
    // they fall along with the pour. The count guards front(), which must not be called on an
    // empty list. With no animation they get depth 0 and no parent.
    if (content->GetSubContainerCount() > 0)
        if (const Ref<DynamicMixture> first = content->GetBowlContents().front().As<DynamicMixture>())
            if (const Ref<BaseBowlTransferAnimation> animation = first->GetTransferAnimation()) {
                depth = animation->GetObject().GetLocalPosition().z;
                parent = animation->GetObject().GetParent();
            }
    const std::string& path = GetStep()->GetTransferSpecialIngredientsDroppablePath();
    for (const auto& [key, pieces] : content->GetSpecialIngredients()) {
        // The first piece speaks for all pieces of its kind.
        if (pieces.empty() || !pieces.front() || !pieces.front()->CanTransferBowls()) continue;
        // An ingredient with no effect of its own pours without one.
        if (!Resources::Exists(path + key)) continue;
        const Ref<SceneObject> effectTemplate = Resources::Load<SceneObject>(path + key);
        if (!effectTemplate) continue;
        const Ref<SceneObject> effect = Instantiate(effectTemplate);
        if (parent) effect->SetParent(parent, eKeep::LOCAL_POSE);
        // Set after the parent, since the position is relative to it: centred on the parent, at
        // the animation's depth.
        effect->SetLocalPosition({0, 0, depth});
        effect->SetLocalScale(Vector3(1));
        // Only effects with a particle system can be played and are kept in the list. An object
        // without one is destroyed at once, as nothing else would hold on to it for later removal.
        if (const Ref<ParticleSystem> particles = effect->GetComponent<ParticleSystem>())
            m_SpecialIngredientDroppables.push_back(particles);
        else
            effect->Destroy();
    }
}

// Destroys the whole scene object of each effect, not just its particle system, and empties the
// list so that a late progress message finds nothing to play.
void BowlTransferStepViewBase::DestroySpecialIngredientDroppables() {
    for (const Ref<ParticleSystem>& effect : m_SpecialIngredientDroppables)
        if (effect) effect->GetObject().Destroy();
    m_SpecialIngredientDroppables.clear();
}

// Going back and closing

void BowlTransferStepViewBase::Reset() {
    RecipeStepViewBase::Reset();
    const Ref<BowlTransferRecipeStep> step = GetStep();
    if (!step) return;
    // Bowls that loading did not find are looked up again, as the recipe may hold them by now.
    if (!m_BowlFrom) RetrieveBowl(step->GetBowlFrom());
    if (!m_BowlTo) RetrieveBowl(step->GetBowlTo());
    const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup();
    if (!setup) return;
    // The destination gets the tables of what was added to it, ingredients and colouring, and the
    // source the table of what was removed. The source has no colouring table, hence the null.
    if (m_BowlTo)
        m_BowlTo->ResetBowl(setup->GetBowlToAnchor(), &step->GetAddedIngredientsToBowl(),
                            &step->GetAddedFoodColoringToBowl());
    if (m_BowlFrom) m_BowlFrom->ResetBowl(setup->GetBowlFromAnchor(), &step->GetRemovedIngredientsFromBowl(), nullptr);
}

void BowlTransferStepViewBase::StartClosingSequence() {
    // A view already closed has nothing left to turn off, so a second call stops here.
    if (GetState() == ViewStateId::Closed) return;
    // Input goes off before the base closes, so the child cannot start another pour while the view
    // is leaving.
    if (m_TransferButton)
        m_TransferButton->GetObject().SetActive(false);
    else if (const Ref<BakingTouchableObject> touchable = m_BowlFrom ? m_BowlFrom->GetTouchableObject() : nullptr)
        touchable->SetIsDraggable(false);
    RecipeStepViewBase::StartClosingSequence();
    if (m_BowlFrom) m_BowlFrom->EnableBowlTransfer(false);
    DestroySpecialIngredientDroppables();
}

void BowlTransferStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    // Has to come before m_BowlFrom is released: the controller would otherwise go on notifying a
    // view that no longer exists.
    if (m_BowlFrom) m_BowlFrom->UnregisterObserver(this);
    m_TransferButton = nullptr;
    m_BowlTo = nullptr;
    m_BowlFrom = nullptr;
    m_SpecialIngredientDroppables.clear();
}

// The cupcake tray

void CupcakeBowlTransferStepView::RetrieveBowl(const std::string& bowlId) {
    BowlTransferStepViewBase::RetrieveBowl(bowlId);
    const Ref<BowlTransferRecipeStep> step = GetStep();
    if (!step || bowlId != step->GetBowlTo() || !m_BowlTo || !m_BowlFrom) return;
    const Ref<Bowl> tray = BowlOf(m_BowlTo);
    const int count = tray ? tray->GetSubContainerCount() : 0;
    if (count <= 0) return;
    // Each cup takes an equal share: the first pour stops once the others' shares are left, and each later pour
    // lowers that mark by one share.
    const float share = m_BowlFrom->GetTransferPercentage() / static_cast<float>(count);
    m_BowlFrom->SetTransferFraction(share);
    // With a percentage of 1 and 4 cups, each share is 0.25 and the first mark is 1 - 0.25 * 3 =
    // 0.25.
    m_BowlFrom->SetTransferPercentage(1 - share * static_cast<float>(count - 1));
}

// Masked glasses

void SmoothieTransferStepView::Describe(Fields<SmoothieTransferStepView>& fields) {
    fields.Optional("dragHint", &SmoothieTransferStepView::m_DragHint);
}

void SmoothieTransferStepView::OnItemDisplayStarted() {
    BowlTransferStepViewBase::OnItemDisplayStarted();
    // The masks must be collected first: SetClipShader works through that list and writes back the
    // liquid height read here.
    RetrieveMasks();
    SetClipShader();
}

// Collects the masks under the source glass, inactive ones included, and remembers the texture and
// liquid height of the first. Those two values are later applied to every mask, so the masks of
// one glass are taken to share them.
void SmoothieTransferStepView::RetrieveMasks() {
    const Ref<Bowl> source = BowlOf(m_BowlFrom);
    m_WorldMasks = source ? source->GetObject().GetComponentsInChildren<WorldSpaceMask>(eSearch::INCLUDE_INACTIVE)
                          : std::vector<Ref<WorldSpaceMask>>{};
    if (m_WorldMasks.empty() || !m_WorldMasks.front()) return;
    m_Texture = m_WorldMasks.front()->GetMaskTexture();
    if (const Ref<Renderer> renderer = m_WorldMasks.front()->GetRenderer())
        m_LiquidHeight = renderer->GetMaterial()->GetFloat(POSITION_MAX);
}

// Replaces the masking with a clip shader for the time of the pour and turns the mask components
// off. The liquid height is written again after the swap, so that the new shader cuts at the same
// level.
void SmoothieTransferStepView::SetClipShader() {
    for (const Ref<WorldSpaceMask>& mask : m_WorldMasks) {
        if (!mask) continue;
        if (const Ref<Renderer> renderer = mask->GetRenderer()) {
            const std::shared_ptr<Material>& material = renderer->GetMaterial();
            material->SetShader(Shader::Find(CLIP_SHADER));
            material->SetFloat(POSITION_MAX, m_LiquidHeight);
        }
        mask->SetEnabled(false);
    }
}

// Undoes SetClipShader: turns the masks on again and gives the mask shader back the texture and
// height that RetrieveMasks saved.
void SmoothieTransferStepView::SetWorldSpaceShader() {
    for (const Ref<WorldSpaceMask>& mask : m_WorldMasks) {
        if (!mask) continue;
        mask->SetEnabled(true);
        if (const Ref<Renderer> renderer = mask->GetRenderer()) {
            const std::shared_ptr<Material>& material = renderer->GetMaterial();
            material->SetShader(Shader::Find(MASK_SHADER));
            material->SetTexture(MASK_TEXTURE, m_Texture);
            material->SetFloat(POSITION_MAX, m_LiquidHeight);
        }
    }
}

void SmoothieTransferStepView::OnPreviousStep() {
    BowlTransferStepViewBase::OnPreviousStep();
    // The earlier step expects the glass with its masks, so they are restored when the child goes
    // back.
    SetWorldSpaceShader();
}

void SmoothieTransferStepView::OnStepStarted() {
    BowlTransferStepViewBase::OnStepStarted();
    StartHandHint();
}

// Called at the start and again each time the glass comes back unpoured, so it has to bear being
// repeated. Without a hint, a scene setup or either anchor it does nothing.
void SmoothieTransferStepView::StartHandHint() {
    const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !setup->GetBowlFromAnchor() || !setup->GetBowlToAnchor()) return;
    // One hand at a time: the step's shows the way, carrying the jar's pictures, and the jar's own stays hidden.
    if (m_BowlFrom) m_BowlFrom->DisableHint(m_DragHint);
    m_DragHint->SetPathSource({this, &SmoothieTransferStepView::AimHandHint});
    // Aimed once directly as well, so that the hand has a path before its animation starts.
    AimHandHint();
    m_DragHint->StartAnimation();
}

void SmoothieTransferStepView::AimHandHint() {
    const Ref<BowlTransferSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !setup->GetBowlFromAnchor() || !setup->GetBowlToAnchor()) return;
    const Vector3 start = setup->GetBowlFromAnchor()->GetPosition();
    Vector3 end = setup->GetBowlToAnchor()->GetPosition();
    // The hand sets the jar down with its foot on the glass's rim, over its mouth, where a jar let go pours: the
    // glass's own place would sink the jar it carries into the glass.
    if (m_BowlFrom && m_BowlFrom->GetTouchableObject() && m_BowlTo)
        if (const auto lift = BowlTransferController::FindLiftOntoRim(m_BowlFrom->GetTouchableObject()->GetObject(),
                                                                      m_BowlTo->GetObject()))
            end = {start.x + lift->x, start.y + lift->y, start.z};
    // The lift is an offset from the start: from (100, 50, 5) a lift of (200, 80) ends at (300,
    // 130, 5), at the depth of the start. If no lift is found, the hand goes to the destination's
    // anchor.
    m_DragHint->SetDraggingPositions(start, {end});
}

void SmoothieTransferStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    BowlTransferStepViewBase::OnNotify(subject, args);
    // The hand goes once the child takes the glass, and shows the way again once a glass let go short of the
    // other has come back to its place.
    const auto* event = std::any_cast<eBowlObjectEvent>(&args);
    // Progress messages carry no event and end here, as do events from anything but the source
    // bowl.
    if (!event || !m_BowlFrom || subject != Ref<ISubject>(m_BowlFrom.Get()) || !m_DragHint || !CustomSceneSetup())
        return;
    if (*event == eBowlObjectEvent::DRAG_BEGAN || *event == eBowlObjectEvent::DRAG_SUCCESSFUL)
        m_DragHint->StopAnimation();
    else if (*event == eBowlObjectEvent::BACK_TO_IDLE && !m_BowlFrom->IsTransferCompleted())
        StartHandHint();
}

void SmoothieTransferStepView::WhenDestroyed() {
    BowlTransferStepViewBase::WhenDestroyed();
    m_DragHint = nullptr;
    m_WorldMasks.clear();
    m_Texture.reset();
}

// The powder in a mixing bowl

void PowderVolumeMixingBowl::Describe(Fields<PowderVolumeMixingBowl>& fields) {
    fields.Optional("liquidRenderer", &PowderVolumeMixingBowl::m_LiquidRenderer);
    fields.Optional("powderMixture", &PowderVolumeMixingBowl::m_PowderMixture);
}

// Starts the powder's animation once the ratio reaches POWDER_ANIMATION_RATIO, but only while no
// liquid is showing. The base runs first, so the test sees the ratio as that update leaves it. No
// flag is kept here, so the call is made on every update that meets the conditions.
void PowderVolumeMixingBowl::UpdateRatio() {
    VolumeMixingBowl::UpdateRatio();
    if (m_Ratio < POWDER_ANIMATION_RATIO || (m_LiquidRenderer && m_LiquidRenderer->IsEnabled()) || !m_PowderMixture)
        return;
    m_PowderMixture->CreateAnimation();
}

}
