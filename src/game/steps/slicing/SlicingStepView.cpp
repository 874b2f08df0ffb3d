#include "game/steps/slicing/SlicingStepView.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IngredientObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"

namespace Kelto::Baking {

REGISTER_STEP(SlicingRecipeStep);
REGISTER_TYPE(SlicingSceneSetup, SceneSetup);
REGISTER_TYPE(SliceableDessert, Dessert);
REGISTER_TYPE(SlicingStepView, RecipeStepViewBase);

void SlicingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // A value that is not a boolean leaves it off.
    if (const auto flipped = element.GetAttribute(USE_FLIPPED_KNIFES_ATTRIBUTE)) {
        std::string lower = *flipped;
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        m_UseFlippedKnifes = lower == "true";
    }
}

void SlicingSceneSetup::Describe(Fields<SlicingSceneSetup>& fields) {
    fields.Optional("dessertAnchor", &SlicingSceneSetup::m_DessertAnchor);
}

// The dessert of pieces

void SliceableDessert::Describe(Fields<SliceableDessert>& fields) {
    fields.Optional("pieces", &SliceableDessert::m_Pieces);
}

void SliceableDessert::CancelPiecePreparation() {
    for (const Ref<DessertPiece>& piece : m_Pieces)
        if (piece) Tween::StopAll(&piece->GetObject());
}

void SliceableDessert::PreparePiece(int pieceIndex) {
    if (pieceIndex < 0 || pieceIndex >= std::ssize(m_Pieces)) return;
    CancelPiecePreparation();
    if (m_Pieces.size() < 2) {
        NotifyObservers();
        return;
    }
    const std::vector<Vector3> positions = LayeredDessert::StackedPositions(m_Pieces, pieceIndex, UNSTACK_OFFSET);
    for (size_t i = 0; i < positions.size(); ++i)
        Tween::Move(&m_Pieces[i + 1]->GetObject(), positions[i], PerSecond(STACKING_VELOCITY)).Ease(eEase::LINEAR);
}

void SliceableDessert::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_Pieces.clear();
}

// The screen

void SlicingStepView::Describe(Fields<SlicingStepView>& fields) {
    fields.Optional("sceneSetups", &SlicingStepView::m_SceneSetups);
}

void SlicingStepView::LoadStep() {
    RecipeStepView::LoadStep();
    if (m_RecipeStep && !RecipeManager::IsInstanceNull())
        m_Sliceable = RecipeManager::Instance()->GetRecipeItem(
            m_RecipeStep->RetrieveComponentIDByTag(SlicingRecipeStep::DESSERT_TAG));
    if (m_Sliceable) {
        const Ref<SlicingSceneSetup> setup = GetCustomSceneSetup();
        const Ref<SceneObject> anchor = setup ? setup->GetDessertAnchor() : nullptr;
        if (!anchor) Log::Error("The slicing screen has no place for the dessert {}", m_Sliceable->GetItemID());
        RegisterRecipeItem(m_Sliceable, anchor ? anchor->GetPosition() : Vector3(0),
                           anchor ? anchor->GetLocalScale() : Vector3(1), true, true);
    }
    ShowApplianceSelectionButton();
}

void SlicingStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    if (const Ref<CuttingTool> knife = appliance.As<CuttingTool>()) {
        m_CuttingTool = knife;
        if (const Ref<BakingTouchableObject> touchable = knife->GetTouchableObject()) touchable->SetIsActive(false);
        knife->RegisterObserver(this);
        SceneObject& object = knife->GetObject();
        const Vector3 position = object.GetPosition();
        object.SetPosition({position.x, position.y, CUTTING_TOOL_INITIAL_DEPTH});
        RegisterRecipeItem(knife, object.GetPosition(), object.GetLocalScale(), false, true);
        InitializeApplianceToolSelectionButton(knife);
    }
    RecipeStepView::InitAppliance(appliance);
}

void SlicingStepView::OnDisplayCompleted() {
    if (m_Sliceable && !m_SlicingSequence) {
        m_SlicingSequence = m_Sliceable->GetObject().GetComponentInChildren<SlicingSequence>();
        if (m_SlicingSequence) m_SlicingSequence->RegisterObserver(this);
    }
    if (m_SlicingSequence) {
        // A dessert that was made in the steps before keeps its cut lines hidden until it is to be cut.
        for (const Ref<SliceSection>& section : m_SlicingSequence->GetSliceSections())
            if (const Ref<Renderer> guide = section ? section->GetOverlayLayer() : nullptr)
                guide->GetObject().SetActive(true);
        m_SlicingSequence->DisplayCompleted();
    }
    RecipeStepView::OnDisplayCompleted();
}

void SlicingStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    if (m_SlicingSequence) m_SlicingSequence->SetTool(m_CuttingTool);
}

void SlicingStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    if (const auto* event = std::any_cast<SlicingSequence::eSlicingEvent>(&args)) {
        if (*event == SlicingSequence::eSlicingEvent::SEQUENCE_FINISHED &&
            subject.As<SlicingSequence>() == m_SlicingSequence)
            OnSequenceFinished();
    } else if (const auto* cut = std::any_cast<CuttingTool::eCuttingEvents>(&args)) {
        if (*cut == CuttingTool::eCuttingEvents::ToolTouchBegan) OnToolTouchBegan();
        // The last cut done, the knife goes on its way out at once, with the piece that slides away.
        if (*cut == CuttingTool::eCuttingEvents::TargetReached && subject.As<CuttingTool>() == m_CuttingTool &&
            m_SlicingSequence && !m_SlicingSequence.As<PanSlicingSequence>() && IsLastCut())
            PutKnifeAway();
    }
}

bool SlicingStepView::IsLastCut() const {
    const std::vector<Ref<SliceSection>>& sections = m_SlicingSequence->GetSliceSections();
    return m_SlicingSequence->IsSequenceDone() ||
           (!sections.empty() && m_SlicingSequence->GetCurrentSliceSection() == sections.back());
}

namespace {

/// The longest way across what the knife draws now.
float KnifeLength(const SceneObject& knife) {
    const std::optional<Bounds> drawn = FindDrawnBox(knife);
    return drawn ? std::max(drawn->Size.x, drawn->Size.y) : 0;
}

}

void SlicingStepView::OnSequenceFinished() {
    PutKnifeAway();
    OnStepFinish();
}

void SlicingStepView::PutKnifeAway() {
    // The knife is taken on to the cut before its entrance ends, so it may never count as shown: what matters is that
    // it is in the scene and not on its way out.
    if (m_KnifePutAway || !m_CuttingTool || !m_CuttingTool->GetObject().IsActiveInHierarchy() ||
        m_CuttingTool->GetItemState() == RecipeItem::eItemState::HIDDEN || m_CuttingTool->GetMarkedAsHiding())
        return;
    m_KnifePutAway = true;
    // A pan's knife waits in the slab and is lifted out of it by the pan's own sequence; from there it goes on up and
    // off the screen. Any other is drawn on out of its last cut the way it went, and off the screen: it neither lies
    // across the dessert nor stands in the air beside it while the step ends.
    Vector2 way(0, 1);
    if (!m_SlicingSequence.As<PanSlicingSequence>()) {
        const Ref<SliceSection> last = m_SlicingSequence ? m_SlicingSequence->GetPreviousSliceSection() : nullptr;
        const Vector2 along = last && last->GetCurrentTip() && last->GetEndTip()
                                  ? Vector2(last->GetEndTip()->GetPosition() - last->GetCurrentTip()->GetPosition())
                                  : Vector2(1, 0);
        way = glm::length(along) > 0 ? glm::normalize(along) : Vector2(1, 0);
    }
    constexpr float LEAVING_TIME = 0.5f;
    KeepKnife();
    SceneObject& knife = m_CuttingTool->GetObject();
    // Far enough to leave a screen of any width from anywhere on it, the knife's own length with it.
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    const float height = camera ? 2 * camera->GetOrthographicSize() : 768;
    const float width = camera ? height * camera->GetAspect() : 1664;
    const float reach = std::abs(way.x) * width + std::abs(way.y) * height + KnifeLength(knife);
    Tween::Move(&knife, knife.GetPosition() + Vector3(way * reach, 0), LEAVING_TIME).Ease(eEase::IN_QUAD);
    // Gone off one side, it does not cross the screen again as the step's items leave.
    if (way.x != 0) m_CuttingTool->SetDisplayFromLeftSide(way.x < 0);
}

void SlicingStepView::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepView::ReplaceAppliance(appliance);
    if (m_CuttingTool) m_CuttingTool->UnregisterObserver(this);
    m_CuttingTool = CuttingTool::TakeOverFrom(m_CuttingTool, appliance, &GetObject(), GetObject());
    m_KnifePutAway = false;
    if (m_CuttingTool) m_CuttingTool->RegisterObserver(this);
    if (m_SlicingSequence) m_SlicingSequence->SetTool(m_CuttingTool);
    if (m_Sliceable) m_Sliceable->Reset();
}

void SlicingStepView::KeepKnife() {
    if (m_CuttingTool) m_CuttingTool->GetObject().SetParent(&GetObject());
}

void SlicingStepView::OnStepChanged() {
    RecipeStepView::OnStepChanged();
    KeepKnife();
}

void SlicingStepView::OnPreviousStep() {
    KeepKnife();
    RecipeStepView::OnPreviousStep();
}

void SlicingStepView::OnQuit() {
    KeepKnife();
    RecipeStepView::OnQuit();
}

void SlicingStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    if (m_SlicingSequence) m_SlicingSequence->UnregisterObserver(this);
    if (m_CuttingTool) m_CuttingTool->UnregisterObserver(this);
    m_SlicingSequence = nullptr;
    m_CuttingTool = nullptr;
    m_Sliceable = nullptr;
}

}
