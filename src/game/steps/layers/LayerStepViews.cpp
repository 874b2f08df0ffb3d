/*
 * Runs three recipe steps on a dessert made of layers: pouring a sauce from a spoon, adding a
 * layer from an ingredient the child picks, and putting together layers held apart. A step class
 * reads its settings from XML, and its view loads the items, registers them at their anchors
 * before the opening sequence, and takes touches once the display is complete. From then on
 * control comes through OnNotify, where spoons, ingredients and controllers report what the child
 * does. Tweens or those reports then lead to OnStepFinish or OnNextStep. The views borrow parts of
 * the dessert for a while (hidden layers, carried pictures), so their WhenDestroyed hands these
 * back.
 */
#include "game/steps/layers/LayerStepViews.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/desserts/AssembleController.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/layers/DessertLayerItem.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/StepItemPositionner.h"

#include <cmath>
#include <limits>

namespace Kelto::Baking {

REGISTER_STEP(AddCoulisLayerRecipeStep);
REGISTER_STEP(AddDessertLayerRecipeStep);
REGISTER_STEP(AssemblingRecipeStep);
REGISTER_TYPE(CoulisSpoon, RecipeItem);
REGISTER_TYPE(AddCoulisLayerStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AddCoulisLayerStepView, AddCoulisLayerStepViewBase);
REGISTER_TYPE(AddDessertLayerStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AddDessertLayerStepView, AddDessertLayerStepViewBase);
REGISTER_TYPE(AssemblingStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AssemblingStepView, AssemblingStepViewBase);

// Null comes back only for a null dessert. A missing piece or a missing layer anchor is logged and
// answered with the dessert's own object, so a wrong index in a recipe still gives the layer a
// place to go, and the step can be played to its end.
Ref<SceneObject> FindLayerAnchor(const Ref<LayeredDessert>& dessert, int pieceIndex, int layerIndex) {
    if (!dessert) return nullptr;
    const Ref<DessertPiece> piece = dessert->GetPiece(pieceIndex);
    if (const Ref<SceneObject> anchor = piece ? piece->GetLayerAnchor(layerIndex) : nullptr) return anchor;
    Log::Error("{} has no layer {} on piece {}; the layer goes on the dessert itself.", dessert->GetObject().GetPath(),
               layerIndex, pieceIndex);
    return &dessert->GetObject();
}

namespace {

// Looks the dessert up by the name that the step carries. The views test the result before use,
// since they go on without a dessert rather than stop.
Ref<LayeredDessert> StepLayeredDessert(const RecipeStep& step) {
    return RecipeManager::Instance()->GetRecipeItem<LayeredDessert>(step.RecipeStepDessert(""),
                                                                    BakingEnums::eComponentTypes::DESSERT);
}

}

// The coulis step

void AddCoulisLayerRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // The two indices are only read here; they are checked against the real dessert later, when
    // FindLayerAnchor looks for the place.
    RecipeXml::Read(element, PIECE_INDEX_ATTRIBUTE, m_PieceIndex);
    RecipeXml::Read(element, LAYER_INDEX_ATTRIBUTE, m_LayerIndex);
}

void CoulisSpoon::Describe(Fields<CoulisSpoon>& fields) {
    fields.Optional("coulis", &CoulisSpoon::m_Coulis);
    fields.Optional("container", &CoulisSpoon::m_Container);
    fields.Optional("dragHint", &CoulisSpoon::m_DragHint);
}

void CoulisSpoon::WhenCreated() {
    RecipeItem::WhenCreated();
    // The search takes in inactive objects because the view switches the spoon's object off while
    // it loads, and a part that is off at creation must still be found.
    m_Collider = GetObject().GetComponentInChildren<Collider>(eSearch::INCLUDE_INACTIVE);
    m_SpoonAnimation = GetObject().GetComponentInChildren<ClipPlayer>(eSearch::INCLUDE_INACTIVE);
}

// Shows how far the spoon is emptied, from 0 (full) to 1 (empty). The look is set outright from
// the ratio, not added to the last one: at 0.25 the sauce has an alpha of 0.75, its container a
// scale of 0.75, and the spoon a quarter of its final tilt. The caller keeps the ratio within 0
// and 1.
void CoulisSpoon::SetDropRatio(float ratio) {
    if (m_Coulis)
        if (const std::shared_ptr<Material>& material = m_Coulis->GetMaterial()) {
            Color color = material->GetColor();
            color.a = 1 - ratio;
            material->SetColor(color);
        }
    if (m_Container) m_Container->SetLocalScale(Vector3(1 - ratio));
    // All three angles are written, so a tilt the spoon had around x or y is lost from the first
    // call on.
    GetObject().SetLocalEulerAngles({0, 0, ratio * FINAL_DROPPING_ANGLE});
}

// Governs whether the spoon can be touched and whether its hint plays. It does not show or hide
// the spoon: that is done on its scene object, and OnDisplayCompleted needs both.
void CoulisSpoon::SetActive(bool activeState) {
    if (m_Collider) m_Collider->SetEnabled(activeState);
    if (!m_DragHint) return;
    if (activeState)
        m_DragHint->StartAnimation();
    else
        m_DragHint->StopAnimation();
}

void AddCoulisLayerStepViewBase::Describe(Fields<AddCoulisLayerStepViewBase>& fields) {
    fields.Optional("dessertAnchor", &AddCoulisLayerStepViewBase::m_DessertAnchor);
    fields.Optional("heldApartDessertAnchor", &AddCoulisLayerStepViewBase::m_HeldApartDessertAnchor);
    fields.Optional("spoon", &AddCoulisLayerStepViewBase::m_Spoon);
    fields.Optional("fillingSpoonOffset", &AddCoulisLayerStepViewBase::m_FillingSpoonOffset);
    fields.Optional("coulisSFX", &AddCoulisLayerStepViewBase::m_CoulisSFX);
}

void AddCoulisLayerStepViewBase::WhenStarted() {
    // Touches are shut off from the start, and come on again only at the end of
    // OnDisplayCompleted.
    if (m_Spoon) m_Spoon->SetActive(false);
    RecipeStepViewBase::WhenStarted();
}

void AddCoulisLayerStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    // A dessert that is already set is kept; only an empty reference is looked up from the step.
    if (!m_Dessert) m_Dessert = StepLayeredDessert(*m_RecipeStep);
    m_CoulisLayer = RecipeAssetsLoader::LoadAssetItem<CoulisLayer>(COULIS_TEMPLATE_NAME, COULIS_TEMPLATE_PATH);
    // Hidden until OnDisplayCompleted, where the spoon appears already hovering over its place.
    if (m_Spoon) m_Spoon->GetObject().SetActive(false);
}

void AddCoulisLayerStepViewBase::StartOpeningSequence() {
    // Asked once, before anything is put aside: the answer depends on the layer being active, and
    // would turn false as soon as the block below hides it.
    const bool holdsALayerApart = WaitsWithALayerHeldApart();
    const Ref<SceneObject> stand =
        holdsALayerApart && m_HeldApartDessertAnchor ? m_HeldApartDessertAnchor : m_DessertAnchor;
    if (holdsALayerApart) {
        const Ref<AssembleController> assemble = m_Dessert->GetAssembleController();
        // Kept so that WhenDestroyed can show the layer again. While set, it also tells the later
        // steps of the pour that this is a filling under a held layer: it picks the spoon's offset
        // and how the spoon ends.
        m_LayerPutAside = assemble->GetTopLayer();
        m_LayerPutAside->SetActive(false);
        // A layer that waits on the counter goes aside with its shadow.
        if (const Ref<Shadow> shadow = assemble->GetWaitingShadow(); shadow && shadow->GetObject().IsActiveSelf()) {
            m_ShadowPutAside = &shadow->GetObject();
            m_ShadowPutAside->SetActive(false);
        }
    }
    if (m_Dessert && m_RecipeStep)
        m_LayerAnchor = FindLayerAnchor(m_Dessert, GetStep()->PieceIndex(), GetStep()->LayerIndex());
    if (m_Spoon) {
        // The spoon hovers over the place on the dessert where the sauce goes, once the dessert stands in its place.
        Vector3 sauce = m_CoulisLayer ? m_CoulisLayer->GetObject().GetPosition() : Vector3(0);
        // The dessert may not stand at its anchor yet, so the place is worked out ahead: the
        // layer's position in the dessert's own frame, scaled as the stand is, then added to the
        // stand's position. With a stand at (100, 0, 0) of scale 2 and a layer at (0, 30, 0) in
        // the dessert, the sauce is at (100, 60, 0). Rotation of the stand is not counted.
        if (m_Dessert && m_LayerAnchor && stand)
            sauce = stand->GetPosition() +
                    m_Dessert->GetObject().InverseTransformPoint(m_LayerAnchor->GetPosition()) * stand->GetLocalScale();
        RegisterRecipeItem(m_Spoon, sauce + (m_LayerPutAside ? m_FillingSpoonOffset : SPOON_OFFSET_FROM_COULIS),
                           m_Spoon->GetObject().GetLocalScale(), false, true);
    }
    if (m_Dessert && stand) RegisterRecipeItem(m_Dessert, stand->GetPosition(), stand->GetLocalScale(), true, true);
    RecipeStepViewBase::StartOpeningSequence();
}

// True while the dessert has a top layer that is shown and not yet assembled. A non-null layer
// implies a non-null controller, which is why the last line can use it without a test of its own.
// Once StartOpeningSequence has hidden the layer this gives false, so later code looks at
// m_LayerPutAside instead.
bool AddCoulisLayerStepViewBase::WaitsWithALayerHeldApart() const {
    const Ref<AssembleController> assemble = m_Dessert ? m_Dessert->GetAssembleController() : nullptr;
    const Ref<SceneObject> layer = assemble ? assemble->GetTopLayer() : nullptr;
    return layer && layer->IsActiveSelf() && !assemble->IsAssembled();
}

void AddCoulisLayerStepViewBase::OnDisplayCompleted() {
    RecipeStepViewBase::OnDisplayCompleted();
    if (m_CoulisLayer && m_LayerAnchor) {
        // The sauce lies on its layer's place, wherever the dessert stands.
        SceneObject& layer = m_CoulisLayer->GetObject();
        // Keeping the world pose holds the sauce's size and turn as they were under its old
        // parent; the next line then changes its position alone.
        layer.SetParent(m_LayerAnchor, eKeep::WORLD_POSE);
        layer.SetLocalPosition(Vector3(0));
    }
    if (!m_Spoon) return;
    SceneObject& spoon = m_Spoon->GetObject();
    // The holder takes the spoon's old parent and position, and the spoon goes under it with its
    // local position at the holder's origin. A clip that writes local positions thus plays around
    // the place where the spoon was set, instead of pulling it to the origin of the old parent.
    const Ref<SceneObject> holder = SceneObject::Create("SpoonAnimation", spoon.GetParent());
    holder->SetPosition(spoon.GetPosition());
    spoon.SetParent(holder, eKeep::WORLD_POSE);
    spoon.SetActive(true);
    if (const Ref<ClipPlayer> clip = m_Spoon->SpoonAnimation()) clip->Play(SPOON_HOVERING_CLIP);
    // Comes last, so that a touch can start the pour only when the spoon is in its holder and
    // visible.
    m_Spoon->SetActive(true);
}

// The first touch on the spoon starts the pour, and later ones are refused. m_IsDropping covers
// the pour itself; after it the timer stays above zero, as nothing here sets it back, so the spoon
// cannot be poured twice. Arguments of another type make the cast give null and are left to the
// base class.
void AddCoulisLayerStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    const auto* phase = std::any_cast<TouchableComponentState>(&args);
    if (!phase || *phase != TouchableComponentState::TouchBegan || !subject.As<BakingTouchableObject>() || !m_Spoon ||
        m_IsDropping || m_DroppingTimer > 0)
        return;
    m_Spoon->SetActive(false);
    // The hovering clip is stopped before the tween begins, so that the two do not both move the
    // spoon.
    if (const Ref<ClipPlayer> clip = m_Spoon->SpoonAnimation()) clip->Stop();
    m_IsDropping = true;
    SceneObject& spoon = m_Spoon->GetObject();
    // From here on the spoon's local positions are in the sauce's frame. Both the offset to the
    // right and the place in the cup are given in that frame, so this has to come before the
    // tweens.
    if (m_CoulisLayer) spoon.SetParent(&m_CoulisLayer->GetObject(), eKeep::WORLD_POSE);
    UnregisterRecipeItem(m_Spoon);
    if (m_CoulisSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_CoulisSFX);
    // This move runs alongside the emptying, which EachFrame drives with its own timer from the
    // moment m_IsDropping is set. The tween's end leads to the next move, not the timer's.
    Tween::MoveLocal(&spoon, spoon.GetLocalPosition() + SPOON_RIGHT_OFFSET, MOVE_SPOON_RIGHT_TIME)
        .Ease(eEase::IN_QUAD)
        .Then({this, &AddCoulisLayerStepViewBase::OnMoveSpoonRightCompleted});
}

void AddCoulisLayerStepViewBase::OnMoveSpoonRightCompleted() {
    if (!m_Spoon) return;
    SceneObject& spoon = m_Spoon->GetObject();
    // A cake's filling has no cup for the spoon to stand in: emptied, it stays over the sponge where it poured, where
    // it went down into the cake as into a glass and its bowl showed below the sponge, over the stand.
    if (m_LayerPutAside) {
        // The target is where the spoon already is, so nothing moves: the tween serves as a wait,
        // as long as the dip into the cup takes in the other case, before the step finishes.
        Tween::MoveLocal(&spoon, spoon.GetLocalPosition(), MOVE_SPOON_IN_CUP_TIME)
            .Then({this, &AddCoulisLayerStepViewBase::OnMoveSpoonInCupCompleted});
        return;
    }
    Vector3 inCup = SPOON_CUP_LOCAL_POSITION;
    // Over the dessert's side, the spoon dips into it: from here on it is drawn behind all that the dessert holds and
    // its rim, just in front of the glass or plate at its back, so that it stands in the sundae rather than over it.
    if (const Ref<SceneObject> back = m_Dessert ? m_Dessert->GetPlate() : nullptr) {
        // A larger z lies farther back. Starting from minus infinity lets the first renderer win
        // whatever its depth, and leaves a value that is not finite when the spoon has no
        // renderer; the shift is then skipped and the cup position keeps its own z.
        float farthest = -std::numeric_limits<float>::infinity();
        for (const Ref<Renderer>& part : spoon.GetComponentsInChildren<Renderer>())
            farthest = std::max(farthest, part->GetObject().GetPosition().z);
        if (std::isfinite(farthest)) {
            const Vector3 at = spoon.GetPosition();
            // Shifts the whole spoon so that its rearmost part ends SPOON_BEFORE_BACK in front of
            // the plate. If that constant were 1, with the plate at z 50, the rearmost part at 10
            // and the spoon at 4, the spoon goes to 4 + 50 - 1 - 10 = 43, and its rearmost part to
            // 49.
            spoon.SetPosition({at.x, at.y, at.z + back->GetPosition().z - SPOON_BEFORE_BACK - farthest});
            // The tween's target takes over the new local depth; otherwise the move into the cup
            // would draw the spoon back to the depth in the constant.
            inCup.z = spoon.GetLocalPosition().z;
        }
    }
    Tween::MoveLocal(&spoon, inCup, MOVE_SPOON_IN_CUP_TIME)
        .Ease(eEase::OUT_QUAD)
        .Then({this, &AddCoulisLayerStepViewBase::OnMoveSpoonInCupCompleted});
}

// The step finishes with the spoon's last move, whichever of the two ways it ended.
void AddCoulisLayerStepViewBase::OnMoveSpoonInCupCompleted() { OnStepFinish(); }

// Empties the spoon and fills in the sauce by the same ratio, so the two stay matched. While the
// game is paused the timer stands still and the pour goes on later from where it was.
void AddCoulisLayerStepViewBase::EachFrame() {
    RecipeStepViewBase::EachFrame();
    if (!m_IsDropping || PauseManager::Instance()->IsPaused()) return;
    m_DroppingTimer += Time::Delta();
    // The last frame usually overshoots. If DROPPING_TIME were 2 and the timer stood at 2.03, the
    // ratio is held at 1, so the spoon's scale and alpha do not go below zero.
    const float ratio = std::clamp(m_DroppingTimer / DROPPING_TIME, 0.f, 1.f);
    if (m_Spoon) m_Spoon->SetDropRatio(ratio);
    if (m_CoulisLayer) m_CoulisLayer->SetDropRatio(ratio);
    // Cleared only after the full ratio has been applied, so the pour ends on its exact final
    // look.
    if (m_DroppingTimer >= DROPPING_TIME) m_IsDropping = false;
}

void AddCoulisLayerStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    // The dessert's own layer and shadow were only borrowed, and are shown again here however far
    // the step got. Both are null when no layer was held apart.
    if (m_LayerPutAside) m_LayerPutAside->SetActive(true);
    if (m_ShadowPutAside) m_ShadowPutAside->SetActive(true);
    m_LayerPutAside = nullptr;
    m_ShadowPutAside = nullptr;
    m_CoulisLayer = nullptr;
    m_Spoon = nullptr;
    m_Dessert = nullptr;
    m_LayerAnchor = nullptr;
}

// The dessert-layer step

void AddDessertLayerRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, PIECE_INDEX_ATTRIBUTE, m_PieceIndex);
    RecipeXml::Read(element, LAYER_INDEX_ATTRIBUTE, m_LayerIndex);
    RecipeXml::Read(element, AMMOUNT_ATTRIBUTE, m_Amount);
    // Read only when the attribute is there; without it the member keeps the value it had.
    if (element.FindAttribute(ADD_RECIPE_INGREDIENTS_ATTRIBUTE))
        RecipeXml::ReadLenient(element, ADD_RECIPE_INGREDIENTS_ATTRIBUTE, m_AddToRecipeIngredientList);
    for (const XmlNode* child : element.FindChildren(LAYER_INGREDIENT_ATTRIBUTE)) {
        const std::string name = RecipeXml::GetText(*child, NAME_ATTRIBUTE);
        // Entries without a name are passed over, and for a repeated name the first one counts: a
        // second entry with another localization key changes nothing.
        if (name.empty() || m_IngredientTypes.contains(name)) continue;
        m_IngredientTypes.emplace(name, RecipeXml::GetText(*child, LOCALIZATION_KEY_ATTRIBUTE));
    }
}

// The choice is kept only if the recipe asks for it to join the ingredient list. Otherwise the
// type stays empty, and GetInstruction then gives an empty text.
void AddDessertLayerRecipeStep::SetSelectedLayerIngredientType(std::string type) {
    if (m_AddToRecipeIngredientList) m_SelectedLayerIngredientType = std::move(type);
}

// Puts the chosen layer's localized name, in bold, into the step's text: "Add {}" becomes "Add"
// and the name. The result is empty until a type has been selected, and is the bare name when the
// step has no text of its own.
std::string AddDessertLayerRecipeStep::GetInstruction() const {
    std::string format = RecipeStep::GetInstruction();
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization || m_SelectedLayerIngredientType.empty()) return {};
    std::string layer = SetTextToBold(localization->GetText(m_SelectedLayerIngredientType));
    if (format.empty()) return layer;
    try {
        // The text is known only at run time, so its placeholders cannot be checked by the
        // compiler. A malformed one, such as a lone brace, throws, and the text is then shown as
        // it was written. A text with no placeholder comes through unchanged, without the name.
        return fmt::format(fmt::runtime(format), layer);
    } catch (const fmt::format_error&) {
        return format;
    }
}

void AddDessertLayerStepViewBase::Describe(Fields<AddDessertLayerStepViewBase>& fields) {
    fields.Optional("sceneSetups", &AddDessertLayerStepViewBase::m_SceneSetups);
    fields.Optional("ingredientObjects", &AddDessertLayerStepViewBase::m_IngredientObjects);
    fields.Optional("dragHint", &AddDessertLayerStepViewBase::m_DragHint);
}

// Gives null when the scene setup is of another type, so callers test it before they use its
// anchors.
Ref<AddDessertLayerSceneSetup> AddDessertLayerStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<AddDessertLayerSceneSetup>();
}

void AddDessertLayerStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    if (!m_Dessert) m_Dessert = StepLayeredDessert(*m_RecipeStep);
    for (const auto& [name, key] : GetStep()->IngredientTypes())
        LoadIngredients(name, key);
    // With a single ingredient there is nothing to choose, so it is taken at once. The count is of
    // those that loaded: if two are listed and one fails to load, the other is chosen by itself.
    if (m_LayerIngredients.size() == 1) ChooseLayerIngredient(m_LayerIngredients.front());
}

// Brings one ingredient into the view, hidden, with the view as its observer; its choosing,
// pouring and finishing reach OnNotify that way. An ingredient that cannot be loaded is left out,
// and the step goes on with the others.
void AddDessertLayerStepViewBase::LoadIngredients(const std::string& ingredientName,
                                                  const std::string& ingredientType) {
    const Ref<DessertLayerIngredient> ingredient =
        RecipeAssetsLoader::LoadAssetItem<DessertLayerIngredient>(ingredientName, DESSERT_LAYER_TEMPLATE_PATH);
    if (!ingredient) return;
    SceneObject& object = ingredient->GetObject();
    object.SetParent(&GetObject(), eKeep::LOCAL_POSE);
    object.SetLocalPosition(Vector3(0));
    ingredient->RegisterObserver(this);
    ingredient->SetLayerIngredientType(ingredientType);
    object.SetActive(false);
    m_LayerIngredients.push_back(ingredient);
}

void AddDessertLayerStepViewBase::StartOpeningSequence() {
    if (const Ref<AddDessertLayerSceneSetup> setup = CustomSceneSetup()) {
        const std::vector<Ref<SceneObject>>& anchors = setup->GetIngredientAnchors();
        for (size_t k = 0; k < m_LayerIngredients.size(); ++k) {
            // Tested before an index is taken: with no anchors, size() - 1 would wrap around to a
            // huge unsigned number.
            if (anchors.empty()) {
                Log::Warning("At least one ingredient anchor is required. ({})", GetObject().GetPath());
                continue;
            }
            if (k >= anchors.size()) Log::Warning("More recipe items than anchors! Using previous anchors.");
            // Ingredients beyond the last anchor share it. With three ingredients and two anchors,
            // the indices are 0, 1 and min(2, 1) = 1, so the third stands where the second does.
            const Ref<SceneObject>& anchor = anchors[std::min(k, anchors.size() - 1)];
            RegisterRecipeItem(m_LayerIngredients[k], anchor->GetPosition(), anchor->GetLocalScale(), false, true);
        }
        if (m_Dessert && setup->GetDessertAnchor())
            RegisterRecipeItem(m_Dessert, setup->GetDessertAnchor()->GetPosition(),
                               setup->GetDessertAnchor()->GetLocalScale(), true, true);
    }
    RecipeStepViewBase::StartOpeningSequence();
}

void AddDessertLayerStepViewBase::OnDisplayCompleted() {
    InactivityManager* idle = InactivityManager::Instance();
    // The manager is a shared instance, so its list is emptied before this step's ingredients go
    // in.
    idle->ClearList();
    for (const Ref<DessertLayerIngredient>& ingredient : m_LayerIngredients)
        if (ingredient) idle->AddInactivityObject(&ingredient->GetObject());
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(ADDING);
    RecipeStepViewBase::OnDisplayCompleted();
}

void AddDessertLayerStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    InactivityManager::Instance()->StartInactivityObject();
    ResumePrompt();
    StartHandHint();
}

void AddDessertLayerStepViewBase::OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) {
    RecipeStepViewBase::OnSpecialOrderHintHidden(specialOrderItemObj);
    StartHandHint();
}

// Starts the hand afresh from where the carried thing is now, so it is called again whenever that
// changes: at the start, after a choice, after a pour, and after the scoop is let go. Without a
// hint, a scene setup or an anchor on the dessert it does nothing.
void AddDessertLayerStepViewBase::StartHandHint() {
    const Ref<AddDessertLayerSceneSetup> setup = CustomSceneSetup();
    const Ref<SceneObject> target = m_Dessert ? m_Dessert->GetDragHintAnchor() : nullptr;
    if (!m_DragHint || !setup || !target) return;
    // Once an ice cream is chosen, what is carried is its scoop, which stands over the tub.
    const Vector3 start = m_Spoon ? m_Spoon->GetObject().GetPosition() : setup->GetIngredientHintPosition();
    // A child who watched the scoop go over the dessert and reaches for it there takes it, however long it watched.
    m_SpoonCarry.SetKeepsLastPlace(true);
    m_DragHint->SetDraggingPositions(start, {target->GetPosition()});
    m_DragHint->StartAnimation();
}

void AddDessertLayerStepViewBase::OnSpoonTouched(TouchableComponentState phase) {
    if (!m_DragHint) return;
    if (phase == TouchableComponentState::TouchBegan) {
        // Taken where the hand carried its picture, the scoop comes under the finger there.
        if (m_Spoon) m_Spoon->MoveTaken(m_SpoonCarry.TakeWhereDrawn(m_Spoon->LastPosition()));
        m_DragHint->StopAnimation();
        return;
    }
    // Let go away from the dessert, the scoop waits, and the hand shows again where it goes.
    const auto chosen = std::ranges::find_if(m_LayerIngredients, [&](const Ref<DessertLayerIngredient>& layer) {
        return layer && layer.As<IceCreamDessertLayerIngredient>() &&
               layer.As<IceCreamDessertLayerIngredient>()->GetSpoon() == m_Spoon;
    });
    using LayerState = DessertLayerIngredient::eLayerIngredientState;
    // Only a tub still in DRAGGING brings the hand back here. When a pour has begun instead, the
    // POURING notice in OnNotify decides whether the hand shows again.
    if (phase == TouchableComponentState::TouchEnded && chosen != m_LayerIngredients.end() &&
        (*chosen)->CurrentLayerState() == LayerState::DRAGGING && m_StepState == eStepState::PLAYING)
        StartHandHint();
}

void AddDessertLayerStepViewBase::AfterFrame() {
    RecipeStepView<AddDessertLayerRecipeStep>::AfterFrame();
    // After the hand's own move this frame, the scoop's pictures go with it to the dessert, so that the hand reads
    // as carrying the scoop there; held or flying, the scoop is drawn whole where it is. Once the hand has gone from
    // the glass the scoop is back in its tub at once: gliding back all that way it was seen hanging in the air alone.
    // Before a tub is chosen, the hand that presses one carries the scoop that the press would bring out.
    const bool isShowing = m_StepState == eStepState::PLAYING && m_DragHint && m_DragHint->IsAnimating();
    // Three cases: nothing to carry while the hand is not showing, the real scoop once one has
    // been chosen, and before that a copy from the tub that the hand presses, if there is one.
    const Ref<SceneObject> scoop = !isShowing ? nullptr
                                   : m_Spoon  ? Ref<SceneObject>(&m_Spoon->GetObject())
                                              : ShowScoopPicture();
    if (!scoop) {
        // Back in its tub, the scoop is still taken where the hand left it.
        if (m_StepState == eStepState::PLAYING && m_Spoon)
            m_SpoonCarry.PutPicturesBack();
        else
            m_SpoonCarry.PutBack();
        HideScoopPicture();
        return;
    }
    m_SpoonCarry.Follow(m_DragHint.Get(), scoop);
}

// Makes the copy once and gives the same one back until HideScoopPicture removes it. There is none
// after a layer has been chosen, nor when the hand starts outside the usable ice cream tubs.
Ref<SceneObject> AddDessertLayerStepViewBase::ShowScoopPicture() {
    if (m_ScoopPicture) return m_ScoopPicture;
    if (m_CurrentDessertPieceAnchor || !m_DragHint) return nullptr;
    const Vector3 pressed = m_DragHint->GetStartPosition();
    for (const Ref<DessertLayerIngredient>& layer : m_LayerIngredients) {
        const Ref<IceCreamDessertLayerIngredient> tub = layer.As<IceCreamDessertLayerIngredient>();
        const Ref<BoxCollider> area = tub ? tub->GetComponent<BoxCollider>() : nullptr;
        if (!area || !area->IsEnabled() || !tub->GetSpoon() || !tub->GetObject().IsActiveInHierarchy()) continue;
        const Bounds bounds = area->GetBounds();
        // Only x and y count, as the tub's own middle depth stands in for the hand's. A press at
        // (10, 20, -300) on a tub centred at z 5 is tested as (10, 20, 5).
        if (!bounds.Contains({pressed.x, pressed.y, bounds.Center.z})) continue;
        const Ref<SceneObject> spoon = &tub->GetSpoon()->GetObject();
        // A copy of the waiting spoon, where it comes out in the tub, with its pictures only.
        m_ScoopPicture = Instantiate(spoon, {spoon->GetParent()});
        // The copy loses its behaviour and its colliders before it is switched on below, so it can
        // neither act as a second scoop nor catch a touch meant for the tub.
        if (const Ref<IceCreamSpoon> carrier = m_ScoopPicture->GetComponent<IceCreamSpoon>())
            carrier->DestroyComponentNow();
        for (const Ref<Collider>& collider : m_ScoopPicture->GetComponents<Collider>())
            collider->DestroyComponentNow();
        m_ScoopPicture->SetActive(true);
        return m_ScoopPicture;
    }
    return nullptr;
}

void AddDessertLayerStepViewBase::HideScoopPicture() {
    if (!m_ScoopPicture) return;
    // The carry lets go of the pictures before their object is destroyed, so it is not left
    // following something that is gone.
    m_SpoonCarry.PutBack();
    m_ScoopPicture->DestroyNow();
    m_ScoopPicture = nullptr;
}

// Three kinds of notice arrive here: touches on the chosen scoop, states of a layer ingredient,
// and drag events of ingredient objects. The scoop's are handled first and go no further.
void AddDessertLayerStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    using LayerState = DessertLayerIngredient::eLayerIngredientState;
    const Ref<DessertLayerIngredient> layer = subject.As<DessertLayerIngredient>();
    const auto* state = std::any_cast<LayerState>(&args);
    if (m_Spoon && subject == Ref<ISubject>(m_Spoon.Get())) {
        if (const auto* phase = std::any_cast<TouchableComponentState>(&args)) OnSpoonTouched(*phase);
        return;
    }
    if (layer && state) {
        // The layer's present state decides, not the one sent along, which only shows that this is
        // a notice of state. The hint further down goes by the state that was sent.
        switch (layer->CurrentLayerState()) {
        case LayerState::CHOOSING: ChooseLayerIngredient(layer); break;
        case LayerState::POURING: OnPour(layer); break;
        case LayerState::DONE:
            // The hand that the last pour brought back asks for nothing more.
            if (m_DragHint) m_DragHint->StopAnimation();
            OnStepFinish();
            break;
        case LayerState::DRAGGING: break;
        }
    }
    if (!subject.As<IngredientObject>() || !m_DragHint) return;
    using Event = IngredientObject::eIngredientObjectEvent;
    if (const auto* event = std::any_cast<Event>(&args)) {
        if ((*event == Event::DRAG_BEGAN || *event == Event::DRAG_SUCCESSFUL) && CustomSceneSetup())
            m_DragHint->StopAnimation();
    } else if (state && *state == LayerState::POURING) {
        m_DragHint->StopAnimation();
        // Pours remain: once this one has landed, the hand shows the next one carried over.
        if (layer && !layer->IsDone() && m_StepState == eStepState::PLAYING) StartHandHint();
    }
}

// Settles the choice for the whole step. The anchor serves as the mark that a choice was made, so
// later notices of choosing are ignored. The chosen ingredient is told its place, the others are
// hidden, and for an ice cream its scoop becomes the thing that the hand carries.
void AddDessertLayerStepViewBase::ChooseLayerIngredient(Ref<DessertLayerIngredient> layerIngredient) {
    if (m_CurrentDessertPieceAnchor || !layerIngredient || !m_RecipeStep) return;
    const std::shared_ptr<AddDessertLayerRecipeStep> step =
        std::static_pointer_cast<AddDessertLayerRecipeStep>(m_RecipeStep);
    // Set before the ingredient is told of its selection, so that a notice of choosing sent back
    // during that call would find the choice already made.
    m_CurrentDessertPieceAnchor = FindLayerAnchor(m_Dessert, step->PieceIndex(), step->LayerIndex());
    layerIngredient->OnIngredientSelected(step, m_CurrentDessertPieceAnchor);
    for (const Ref<DessertLayerIngredient>& other : m_LayerIngredients)
        if (other && other != layerIngredient && m_ItemPositionner) m_ItemPositionner->HideSingleItem(other);
    step->SetSelectedLayerIngredientType(layerIngredient->LayerIngredientType());
    const std::string& id = layerIngredient->GetItemID();
    // Added once only: when the step already lists this item, playing it again does not count it
    // twice. Ingredients without an identifier are not listed.
    if (!id.empty() && !step->GetAddedItems().contains(id)) AddItem(id, 1);
    // The real scoop takes over from its copy, which must be gone before the hand is started with
    // the new one.
    HideScoopPicture();
    // The touch that chose an ice cream brought out its scoop: the hand now shows the scoop carried over.
    if (const Ref<IceCreamDessertLayerIngredient> iceCream = layerIngredient.As<IceCreamDessertLayerIngredient>();
        iceCream && iceCream->GetSpoon()) {
        m_Spoon = iceCream->GetSpoon();
        m_Spoon->RegisterObserver(this);
        // When the only ingredient is chosen during loading, the step is not yet being played;
        // OnStepStarted then starts the hand.
        if (m_StepState == eStepState::PLAYING) StartHandHint();
    }
}

void AddDessertLayerStepViewBase::OnPour(Ref<DessertLayerIngredient> layerIngredient) {
    if (layerIngredient && m_CurrentDessertPieceAnchor) layerIngredient->OnPour(m_CurrentDessertPieceAnchor);
}

void AddDessertLayerStepViewBase::StartClosingSequence() {
    for (const Ref<DessertLayerIngredient>& ingredient : m_LayerIngredients)
        if (ingredient) ingredient->SetIsActive(false);
    RecipeStepViewBase::StartClosingSequence();
}

void AddDessertLayerStepViewBase::WhenAppFocused(bool isFocused) {
    // A finger held down as the app loses focus may not report its release, so touches are
    // cancelled rather than left half done. The instance is tested first, as it may be gone while
    // the app shuts down.
    if (!isFocused && !TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void AddDessertLayerStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    for (const Ref<IngredientObject>& object : m_IngredientObjects)
        if (object) object->GetObject().Destroy();
    m_IngredientObjects.clear();
    m_LayerIngredients.clear();
    // The copy goes first, then whatever the carry still holds of the real scoop is put back, and
    // only then is the scoop itself let go.
    HideScoopPicture();
    m_SpoonCarry.PutBack();
    if (m_Spoon) m_Spoon->UnregisterObserver(this);
    m_Spoon = nullptr;
    m_CurrentDessertPieceAnchor = nullptr;
    m_Dessert = nullptr;
}

// The assembling step

void AssemblingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, ASSEMBLING_TYPE_TAG, m_AssemblingType);
}

void AssemblingStepViewBase::Describe(Fields<AssemblingStepViewBase>& fields) {
    fields.Optional("sceneSetups", &AssemblingStepViewBase::m_SceneSetups);
    fields.Optional("hint", &AssemblingStepViewBase::m_Hint);
}

Ref<AssembleSceneSetup> AssemblingStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<AssembleSceneSetup>();
}

// Collects the dessert's controllers whose type equals the step's exactly, inactive ones included.
// The order of the result matters: GetWaitingLayer takes the first that is not assembled, so it is
// also the order in which the hand points them out.
std::vector<Ref<AssembleController>> AssemblingStepViewBase::GetAssembleControllers(const Ref<Dessert>& dessert) const {
    std::vector<Ref<AssembleController>> controllers;
    if (!dessert || !m_RecipeStep) return controllers;
    const std::string& type = GetStep()->AssemblingType();
    for (const Ref<AssembleController>& controller :
         dessert->GetObject().GetComponentsInChildren<AssembleController>(eSearch::INCLUDE_INACTIVE))
        if (controller->GetAssemblingType() == type) controllers.push_back(controller);
    return controllers;
}

void AssemblingStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    const auto& desserts = RecipeManager::Instance()->GetDessertsInRecipe();
    const auto found = desserts.find(m_RecipeStep->RecipeStepDessert(""));
    // Null when the recipe has no dessert of that name or when it is of another kind; the list of
    // controllers is then empty and the step is passed over in OnDisplayCompleted.
    m_Dessert = found != desserts.end() ? found->second.As<Dessert>() : nullptr;
    m_AssembleControllers = GetAssembleControllers(m_Dessert);
    for (const Ref<AssembleController>& controller : m_AssembleControllers)
        controller->RegisterObserver(this);
    // Coming back from a later step, the layers are still in place: they come apart again, to be put on anew.
    m_AssembledCount = 0;
    m_IsComplete = false;
    for (const Ref<AssembleController>& controller : m_AssembleControllers)
        if (controller->IsAssembled() || controller->IsAssembling()) controller->Reset();
    // The layers stay shut off until the display is complete, so none can be moved during the
    // opening.
    SetAssembleControllersActive(false);
}

void AssemblingStepViewBase::StartOpeningSequence() {
    if (const Ref<AssembleSceneSetup> setup = CustomSceneSetup(); setup && setup->GetDessertAnchor() && m_Dessert)
        RegisterRecipeItem(m_Dessert, setup->GetDessertAnchor()->GetPosition(),
                           setup->GetDessertAnchor()->GetLocalScale(), true, true);
    RecipeStepViewBase::StartOpeningSequence();
}

void AssemblingStepViewBase::OnDisplayCompleted() {
    RecipeStepViewBase::OnDisplayCompleted();
    // With no controller, no assembled notice could come and the count would not complete the
    // step, so the view moves on by itself.
    if (m_AssembleControllers.empty()) {
        Log::Warning("{} has nothing to assemble of the type \"{}\"; the recipe goes on.", GetObject().GetPath(),
                     m_RecipeStep ? GetStep()->AssemblingType() : std::string());
        m_IsComplete = true;
        OnNextStep();
        return;
    }
    SetAssembleControllersActive(true);
    SetHintActive(true);
}

void AssemblingStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    const auto* event = std::any_cast<AssembleController::eAssemblingEvent>(&args);
    if (!event || !subject.As<AssembleController>()) return;
    // Any event but ASSEMBLED is taken as a layer on its way, which puts the hint away.
    if (*event == AssembleController::eAssemblingEvent::ASSEMBLED)
        OnAssembleControllerAssembled();
    else
        OnAssembleControllerAssembling();
}

void AssemblingStepViewBase::OnAssembleControllerAssembling() { SetHintActive(false); }

// Counts finished layers and moves on with the last. With three controllers the first two notices
// bring the count to 1 and 2 and return; the third makes it 3 and ends the step. m_IsComplete
// keeps a further notice from sending the event or advancing again.
void AssemblingStepViewBase::OnAssembleControllerAssembled() {
    if (m_IsComplete) return;
    ++m_AssembledCount;
    if (m_AssembledCount != static_cast<int>(m_AssembleControllers.size())) return;
    m_IsComplete = true;
    SendEvent(EVENT_ASSEMBLE_COMPLETE);
    SetAssembleControllersActive(false);
    OnNextStep();
}

// The first controller that has both a layer and a place for it and is not assembled yet, or null
// when none is left. One being assembled still counts, so AfterFrame tests for that itself.
Ref<AssembleController> AssemblingStepViewBase::GetWaitingLayer() const {
    const auto waiting = std::ranges::find_if(m_AssembleControllers, [](const Ref<AssembleController>& controller) {
        return controller && controller->GetTopLayer() && controller->GetAssembledAnchor() &&
               !controller->IsAssembled();
    });
    return waiting != m_AssembleControllers.end() ? *waiting : nullptr;
}

void AssemblingStepViewBase::AimHint() {
    const Ref<DoughvaleDragHint> hand = m_Hint.As<DoughvaleDragHint>();
    const Ref<AssembleController> waiting = GetWaitingLayer();
    if (!hand || !waiting) return;
    // The hand takes the layer where it waits, not the cake under it, and brings it along its way as far as a finger
    // takes it, from where it goes on by itself; the path is in the hand's own frame when it has one.
    const SceneObject& layer = *waiting->GetTopLayer();
    Vector3 from = GetTouchPoint(layer);
    // By its top, where a finger lands on a layer lying on the counter, and never lower than its middle: taken at its
    // middle low on the screen, the hand had no room under its finger and leant over on its side.
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(layer);
    // The grip is held between the touch point and the top of the touch area. If
    // HINT_GRIP_BELOW_TOP were 20, with a touch point at 50 and an area top at 90, a drawn top of
    // 100 gives 80, one of 60 gives 50, and one of 120 gives 90.
    if (const Ref<BoxCollider> area = layer.GetComponent<BoxCollider>(); drawn && area)
        from.y = std::clamp(drawn->GetMax().y - HINT_GRIP_BELOW_TOP, from.y, area->GetBounds().GetMax().y);
    // The way is measured from the layer's origin but added to the grip, so the hand moves in
    // parallel with the layer. A layer going from (0, 0) to (30, 40), held at (0, 80), takes the
    // hand to (30, 120).
    const Vector3 way = waiting->GetWayEnd() - layer.GetPosition();
    const Vector3 to = from + Vector3(way.x, way.y, 0);
    const Ref<SceneObject> parent = hand->HasLocalPositions() ? hand->GetObject().GetParent() : nullptr;
    // The depth is set in world space first, to the hand's own, and only then is the point turned
    // into the parent's frame; the other way round, a world depth would be mixed into local
    // coordinates.
    const auto place = [&](Vector3 point) {
        point.z = hand->GetObject().GetPosition().z;
        return parent ? parent->InverseTransformPoint(point) : point;
    };
    hand->SetDraggingPositions(place(from), {place(to)});
}

void AssemblingStepViewBase::AfterFrame() {
    RecipeStepView<AssemblingRecipeStep>::AfterFrame();
    // After the hand's own move this frame, so that the layer keeps up with it; taken by the child, it is drawn
    // whole where the finger has it.
    const Ref<AssembleController> waiting = GetWaitingLayer();
    // Once the layer is in the child's hold, or none waits, or the step is not being played, the
    // pictures return to the layer itself.
    if (!waiting || waiting->IsAssembling() || m_StepState != eStepState::PLAYING) {
        m_LayerCarry.PutBack();
        return;
    }
    const HandCarriedPictures::eCarry carry =
        m_LayerCarry.Follow(m_Hint.As<DoughvaleDragHint>().Get(), waiting->GetTopLayer(), 0, nullptr, true);
    // Carried off by the hand, the layer leaves the counter as it does in a child's fingers: the shadow it casts there
    // fades, and comes back once the layer is home.
    if (const Ref<Shadow> shadow = waiting->GetWaitingShadow())
        shadow->SetExpandShadow(carry == HandCarriedPictures::eCarry::NONE ||
                                carry == HandCarriedPictures::eCarry::BACK);
}

// The hand's object is switched on and given its path before the animation starts, so that it does
// not set off along an old one. Switching off goes in reverse.
void AssemblingStepViewBase::SetHintActive(bool enabled) {
    if (!m_Hint) return;
    if (enabled) {
        m_Hint->GetObject().SetActive(true);
        AimHint();
        m_Hint->StartAnimation();
    } else {
        m_Hint->StopAnimation();
        m_Hint->GetObject().SetActive(false);
    }
}

void AssemblingStepViewBase::SetAssembleControllersActive(bool enabled) {
    for (const Ref<AssembleController>& controller : m_AssembleControllers)
        if (controller) controller->SetEnabled(enabled);
}

void AssemblingStepViewBase::OnPreviousStep() {
    RecipeStepViewBase::OnPreviousStep();
    ResetAssembling();
}

// Takes all the layers apart, whatever their state, and makes them movable again. LoadStep, in
// contrast, resets only those assembled or on their way.
void AssemblingStepViewBase::ResetAssembling() {
    if (!m_Dessert) return;
    for (const Ref<AssembleController>& controller : m_AssembleControllers)
        if (controller) controller->Reset();
    SetAssembleControllersActive(true);
}

void AssemblingStepViewBase::WhenAppPaused(bool isPaused) {
    if (isPaused && !TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void AssemblingStepViewBase::WhenDestroyed() {
    // The pictures go back to the layer first, while the view still holds its controllers.
    m_LayerCarry.PutBack();
    RecipeStepViewBase::WhenDestroyed();
    for (const Ref<AssembleController>& controller : m_AssembleControllers)
        if (controller) controller->UnregisterObserver(this);
    m_AssembleControllers.clear();
    m_Dessert = nullptr;
}

}
