#include "game/steps/slicing/SlicingStepView.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/cameras/CameraManager.h"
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
        if (*cut == CuttingTool::eCuttingEvents::ToolTouchBegan) {
            // Where it waited, also when it is taken further along the cut, where a hand drew it.
            if (!m_KnifeWaitingPlace && m_CuttingTool && subject.As<CuttingTool>() == m_CuttingTool)
                m_KnifeWaitingPlace.emplace(m_CuttingTool->GetStartPosition(),
                                            m_CuttingTool->GetObject().GetEulerAngles());
            OnToolTouchBegan();
        }
    }
}

void SlicingStepView::OnSequenceFinished() {
    PutKnifeAway();
    OnStepFinish();
}

void SlicingStepView::PutKnifeAway() {
    // The knife is taken on to the cut before its entrance ends, so it may never count as shown: what matters is that
    // it is in the scene and not on its way out.
    if (!m_CuttingTool || !m_KnifeWaitingPlace || !m_CuttingTool->GetObject().IsActiveInHierarchy() ||
        m_CuttingTool->GetItemState() == RecipeItem::eItemState::HIDDEN || m_CuttingTool->GetMarkedAsHiding())
        return;
    // A pan's knife waits in the slab and is lifted out of it by the pan's own sequence; from there it goes on up and
    // off the screen, rather than standing on in the air over the cut slab while the step ends.
    if (m_SlicingSequence.As<PanSlicingSequence>()) {
        constexpr float LEAVING_TIME = 0.5f;
        SceneObject& knife = m_CuttingTool->GetObject();
        const Ref<Camera> camera = CameraManager::FindMainCamera();
        const float height = camera ? 2 * camera->GetOrthographicSize() : 768;
        Tween::Move(&knife, knife.GetPosition() + Vector3(0, height, 0), LEAVING_TIME).Ease(eEase::IN_QUAD);
        return;
    }
    // Its last cut done, the knife does not stay lying across the dessert: it goes back to where it waited for the
    // child, as the dessert's pieces wait for what comes next.
    constexpr float PUT_AWAY_TIME = 0.4f;
    KeepKnife();
    SceneObject& knife = m_CuttingTool->GetObject();
    Tween::Move(&knife, m_KnifeWaitingPlace->first, PUT_AWAY_TIME).Ease(eEase::IN_OUT_QUAD);
    // The short way round, as a hand turns it.
    Vector3 rest = m_KnifeWaitingPlace->second;
    const float now = knife.GetEulerAngles().z;
    while (rest.z - now > 180)
        rest.z -= 360;
    while (rest.z - now < -180)
        rest.z += 360;
    Tween::Turn(&knife, rest, PUT_AWAY_TIME).Ease(eEase::IN_OUT_QUAD);
    // It leaves on the side of the dessert where it now lies, ahead of the dessert going the same way, and not across
    // the front of it going the other.
    if (m_Sliceable)
        m_CuttingTool->SetDisplayFromLeftSide(m_KnifeWaitingPlace->first.x <= m_Sliceable->GetObject().GetPosition().x);
}

void SlicingStepView::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepView::ReplaceAppliance(appliance);
    if (m_CuttingTool) m_CuttingTool->UnregisterObserver(this);
    m_CuttingTool = CuttingTool::TakeOverFrom(m_CuttingTool, appliance, &GetObject(), GetObject());
    m_KnifeWaitingPlace.reset();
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
