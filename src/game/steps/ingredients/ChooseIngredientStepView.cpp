/*
 * Runs a step in which one ingredient is picked from several. Loading turns the step's ingredient
 * table into objects and lays a button over the touchable part of them; opening places them on the
 * scene's anchors. A button's press arrives through OnNotify, which records the choice and calls
 * OnNextStep, and that hands the ingredient to the recipe manager before asking it for the next
 * step. The button's id is an index into the ingredient list, so that list must keep its order
 * while buttons exist. From the choice on, the chosen object belongs with the recipe's kept
 * ingredients, and the view's teardown leaves it alone.
 */
#include "game/steps/ingredients/ChooseIngredientStepView.h"

#include "engine/physics/BoxCollider.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/Ingredient.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/StepItemPositionner.h"

#include <ranges>

namespace Kelto::Baking {

REGISTER_STEP(ChooseIngredientRecipeStep);
REGISTER_TYPE(ChooseIngredientStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(ChooseIngredientStepView, ChooseIngredientStepViewBase);

using UI::Components::UIButton;

// The step

void ChooseIngredientRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // Loading again starts from an empty table, so entries of an earlier load can't be taken for
    // repeats below.
    m_ToChooseIngredients.clear();
    const XmlNode* ingredients = element.FindChild("ingredients");
    // A step without an ingredients element is accepted and offers nothing.
    if (!ingredients) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    for (const XmlNode* child : ingredients->FindChildren("ingredient")) {
        const std::string name = RecipeXml::GetText(*child, "name");
        // An undefined name is dropped here with a warning, and the rest of the list still loads.
        if (!manager->FindIngredient(name)) {
            Log::Warning("Can't load the ingredient {}. It isn't defined.", name);
            continue;
        }
        if (m_ToChooseIngredients.contains(name)) {
            // One object per name: a second entry would take the first one's place among the choices.
            Log::Warning("The ingredient {} is offered twice; the repeat is left out", name);
            continue;
        }
        const XmlNode* quantity = child->FindChild("quantity");
        // The value stays text at this point. An ingredient with no quantity element gets an empty
        // value and the unit UNIT.
        const std::string value = quantity ? RecipeXml::GetText(*quantity, "value") : std::string();
        eIngredientUnit unit = eIngredientUnit::UNIT;
        if (quantity) {
            const std::string unitText = RecipeXml::GetText(*quantity, "type");
            const std::optional<eIngredientUnit> parsed = ParseEnum<eIngredientUnit>(unitText);
            // The next line dereferences the parsed unit, so this relies on Fail not returning.
            if (!parsed) quantity->Fail(fmt::format("\"{}\" is no unit of quantity", unitText));
            unit = *parsed;
        }
        m_ToChooseIngredients[name] = RecipeIngredient(name, value, unit);
    }
}

// The screen

void ChooseIngredientStepViewBase::Describe(Fields<ChooseIngredientStepViewBase>& fields) {
    // All of these may be absent from the scene's data, which is why the sound and the hint are
    // tested for null wherever they are used.
    fields.Optional("sceneSetups", &ChooseIngredientStepViewBase::m_SceneSetups);
    fields.Optional("displayIngredientOnRight", &ChooseIngredientStepViewBase::m_DisplayIngredientOnRight);
    fields.Optional("chooseSFX", &ChooseIngredientStepViewBase::m_ChooseSFX);
    fields.Optional("tapHint", &ChooseIngredientStepViewBase::m_TapHint);
}

Ref<ChooseIngredientSceneSetup> ChooseIngredientStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<ChooseIngredientSceneSetup>();
}

void ChooseIngredientStepViewBase::WhenCreated() {
    RecipeStepViewBase::WhenCreated();
    if (m_ItemPositionner) m_ItemPositionner->SetItemMovementVelocity(ITEM_ANIMATION_VELOCITY);
}

// Loading

void ChooseIngredientStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    const Ref<ChooseIngredientRecipeStep> step = GetStep();
    if (!step) return;
    const std::string bowlId = step->RecipeStepBowl("");
    if (!bowlId.empty()) {
        RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
        // The bowl is optional: with no id, or an id that is not among the recipe's bowls, m_Bowl
        // is left as it was and the opening simply places no bowl.
        if (const auto found = bowls.find(bowlId); found != bowls.end()) m_Bowl = found->second.As<Bowl>();
    }
    for (const auto& [name, ingredient] : step->ToChooseIngredientsList())
        CreateIngredient(name);
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects) {
        // The ingredients themselves take no touch and can't be dragged; the selection buttons
        // laid over them do the listening.
        ingredient->SetIsActive(false);
        if (const Ref<BakingTouchableObject> touchable = ingredient->GetTouchableObject())
            touchable->SetIsDraggable(false);
    }
    // Must follow the creation loop, since there is one pass over the finished ingredient list and
    // the indices become button ids.
    CreateSelectors();
}

void ChooseIngredientStepViewBase::CreateIngredient(const std::string& name) { LoadIngredients(name); }

void ChooseIngredientStepViewBase::LoadIngredients(const std::string& name) {
    const Ref<IngredientObject> ingredient = RecipeAssetsLoader::LoadAssetItem<IngredientObject>(name);
    if (!ingredient) {
        Log::Error("The ingredient {} has no object and is not offered", name);
        return;
    }
    const ChooseIngredientRecipeStep::IngredientTable& table = GetStep()->ToChooseIngredientsList();
    // Gives the object the quantity and unit read from the recipe, which OnNextStep later passes
    // on through GetRecipeIngredient.
    if (const auto found = table.find(name); found != table.end()) ingredient->InitIngredient(found->second);
    ingredient->GetObject().SetParent(&GetObject(), eKeep::LOCAL_POSE);
    ingredient->GetObject().SetLocalPosition(Vector3(0));
    m_IngredientObjects.push_back(ingredient);
}

void ChooseIngredientStepViewBase::CreateSelectors() {
    // An ingredient that can't be touched gets no button, so the two lists may differ in length.
    // With three ingredients and nothing to touch on the second, the buttons carry the ids 0 and
    // 2, and m_UIButtons[1] belongs to the third ingredient.
    for (size_t index = 0; index < m_IngredientObjects.size(); ++index) {
        const Ref<BakingTouchableObject> touchable = m_IngredientObjects[index]->GetTouchableObject();
        if (!touchable) {
            Log::Error("The ingredient {} has nothing to touch and cannot be chosen",
                       m_IngredientObjects[index]->GetIngredientType());
            continue;
        }
        const Ref<SceneObject> object = SceneObject::Create(SELECTION_BUTTON_NAME, &touchable->GetObject());
        // Smaller z is nearer here, so the button lies just in front of the part it covers.
        object->SetLocalPosition(Vector3(0, 0, -1));
        const Ref<BoxCollider> collider = object->AddComponent<BoxCollider>();
        // Copying the size and centre makes the button answer over the same area as the
        // ingredient. Without a box to copy, the new collider keeps its default shape.
        if (const Ref<BoxCollider> shape = touchable->GetObject().GetComponent<BoxCollider>()) {
            collider->SetSize(shape->GetSize());
            collider->SetCenter(shape->GetCenter());
        }
        const Ref<UIButton> button = object->AddComponent<UIButton>();
        button->UIButtonID = static_cast<int>(index);
        button->SetSwallowsTouches(true);
        button->SetTouchPriority(touchable->GetTouchPriority());
        button->RegisterObserver(this);
        m_UIButtons.push_back(button);
    }
}

// Opening and starting

void ChooseIngredientStepViewBase::StartOpeningSequence() {
    if (const Ref<ChooseIngredientSceneSetup> setup = CustomSceneSetup()) {
        const std::vector<Ref<SceneObject>>& anchors = setup->GetIngredientAnchors();
        for (size_t index = 0; index < m_IngredientObjects.size() && !anchors.empty(); ++index) {
            if (index == anchors.size()) Log::Warning("More recipe items than anchors! Using previous anchors.");
            // Surplus ingredients share the last anchor. With five ingredients and three anchors,
            // indices 3 and 4 both use anchor 2, and the warning is logged once, at index 3.
            const Ref<SceneObject>& anchor = anchors[std::min(index, anchors.size() - 1)];
            RegisterRecipeItem(m_IngredientObjects[index], anchor->GetPosition(), anchor->GetLocalScale(),
                               !m_DisplayIngredientOnRight, true);
            m_IngredientObjects[index]->GetObject().SetActive(false);
        }
        if (m_Bowl && setup->GetBowlAnchor())
            RegisterRecipeItem(m_Bowl, setup->GetBowlAnchor()->GetPosition(), setup->GetBowlAnchor()->GetLocalScale(),
                               true, true);
    }
    // The base opening comes last, so the items registered above are already known when it begins.
    RecipeStepViewBase::StartOpeningSequence();
}

void ChooseIngredientStepViewBase::OnDisplayCompleted() {
    RecipeStepViewBase::OnDisplayCompleted();
    InactivityManager* idle = InactivityManager::Instance();
    // Clears what other screens may have left, so the idle prompts concern this step's
    // ingredients. They are listed here and set going in OnStepStarted.
    idle->ClearList();
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects)
        idle->AddInactivityObject(&ingredient->GetObject());
}

void ChooseIngredientStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    InactivityManager::Instance()->StartInactivityObject();
    ShowTapHint();
}

void ChooseIngredientStepViewBase::ShowTapHint() {
    if (!m_TapHint || m_UIButtons.empty() || !m_UIButtons.front()) return;
    // The hand taps the middle of the first ingredient's touch, drawn in front of it.
    Vector3 middle = m_UIButtons.front()->GetObject().GetPosition();
    // The collider's centre can lie away from the object's origin, so the bounds are preferred and
    // the position is a fallback.
    if (const Ref<BoxCollider> shape = m_UIButtons.front()->GetObject().GetComponent<BoxCollider>())
        middle = shape->GetBounds().Center;
    middle.z = Hint::HINT_Z_DEPTH;
    m_TapHint->GetObject().SetPosition(middle);
    m_TapHint->StartAnimation();
}

// Choosing

void ChooseIngredientStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    const Ref<UIButton> button = subject.As<UIButton>();
    // The base class may observe other subjects, so anything that isn't one of this view's buttons
    // stops here.
    if (!button || std::ranges::find(m_UIButtons, button) == m_UIButtons.end()) return;
    // The pointer form of any_cast yields null for an argument of another type instead of
    // throwing.
    const auto* state = std::any_cast<ButtonComponentState>(&args);
    if (!state || *state != ButtonComponentState::ButtonDown) return;
    // A finger that moves over the button presses it again; only the first press chooses.
    if (m_ChoosenIngredient || m_StepState != eStepState::PLAYING) return;
    const int id = button->UIButtonID;
    if (id < 0 || id >= static_cast<int>(m_IngredientObjects.size())) return;
    m_ChoosenIngredient = m_IngredientObjects[id];
    if (m_TapHint) m_TapHint->StopAnimation();
    if (m_ChooseSFX) AudioManager::Instance()->PlaySFX(m_ChooseSFX);
    InactivityManager::Instance()->StopAllInactivityObjects();
    OnNextStep();
}

// Also works with nothing chosen: the recipe then moves on with empty parameters and the kept
// ingredients stay as they are.
void ChooseIngredientStepViewBase::OnNextStep() {
    OnStepChanged();
    FlowParameters parameters;
    if (m_ChoosenIngredient) {
        const RecipeIngredient& chosen = m_ChoosenIngredient->GetRecipeIngredient();
        parameters[INGREDIENT_PARAMETER] = chosen;
        RecipeManager::ItemTable& kept = RecipeManager::Instance()->GetPersistantIngredients();
        // The same ingredient chosen on an earlier visit gives way to this one.
        if (const auto found = kept.find(chosen.GetIngredientType()); found != kept.end()) {
            // The reference is copied out first because erasing invalidates the iterator. The
            // comparison below covers the same object being chosen again, which must not be
            // destroyed just before it is stored.
            const Ref<RecipeItem> older = found->second;
            kept.erase(found);
            if (older && older != m_ChoosenIngredient) older->GetObject().Destroy();
        }
        kept[chosen.GetIngredientType()] = m_ChoosenIngredient;
        PrepareChoosenIngredient();
    }
    // The state changes before the manager is called, so a press arriving during the move fails
    // the PLAYING test in OnNotify.
    m_StepState = eStepState::GOING_TO_NEXT;
    RecipeManager::Instance()->GoToNextStep(parameters);
}

// Cuts the chosen ingredient's ties to this view so it can outlive it: out of the view's
// hierarchy, off the positionner's list and no longer observed. It has to happen before the
// manager moves on, or the object would leave with the other items.
void ChooseIngredientStepViewBase::PrepareChoosenIngredient() {
    m_ChoosenIngredient->SetIsActive(false);
    m_ChoosenIngredient->GetObject().SetParent(nullptr);
    // The others slide away past it as the screen closes: they go behind it. The next step sets it at its own depth.
    Vector3 position = m_ChoosenIngredient->GetObject().GetPosition();
    // An ingredient at z 0 goes to -10, in front of neighbours that remain at 0.
    position.z -= CHOSEN_NEARER;
    m_ChoosenIngredient->GetObject().SetPosition(position);
    if (m_ItemPositionner) m_ItemPositionner->UnregisterItem(m_ChoosenIngredient);
    m_ChoosenIngredient->UnregisterObserver(this);
}

// Coming back

void ChooseIngredientStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepViewBase::OnStepViewLoaded(parameters);
    // Only a return from a later step resets the view. The empty default makes a missing
    // navigation key count as a normal arrival.
    if (GetValue<std::string>(parameters, RecipeManager::STEP_NAVIGATION_KEY, "") == RecipeManager::PREVIOUS_STEP)
        Reset();
}

void ChooseIngredientStepViewBase::Reset() {
    // Set before the base reset, so the flag is already off when the base class handles its items.
    if (m_ChoosenIngredient) m_ChoosenIngredient->SetMoveToAnchorOnStart(false);
    RecipeStepViewBase::Reset();
}

// Closing

void ChooseIngredientStepViewBase::StartClosingSequence() {
    if (m_TapHint) m_TapHint->StopAnimation();
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects)
        ingredient->SetIsActive(false);
    RecipeStepViewBase::StartClosingSequence();
}

void ChooseIngredientStepViewBase::OnViewClosed() {
    RecipeStepViewBase::OnViewClosed();
    OnLoadSelectionButtons();
}

// The buttons are children of the ingredients, and the chosen ingredient lives on; without this it
// would carry its selection button into the next step. Observers are removed first, so a button
// being destroyed can't notify this view.
void ChooseIngredientStepViewBase::OnLoadSelectionButtons() {
    for (const Ref<UI::Components::UIButton>& button : std::views::reverse(m_UIButtons)) {
        if (!button) continue;
        button->UnregisterObserver(this);
        button->GetObject().DestroyNow();
    }
    m_UIButtons.clear();
}

void ChooseIngredientStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    // The ingredients that were not chosen end with the view. The chosen one is skipped because
    // the recipe manager's table still holds it.
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects)
        if (ingredient && ingredient != m_ChoosenIngredient) ingredient->GetObject().Destroy();
    m_IngredientObjects.clear();
    m_UIButtons.clear();
    m_ChoosenIngredient = nullptr;
    m_Bowl = nullptr;
    m_TapHint = nullptr;
}

}
