#include "game/steps/ingredients/AddIngredientsStepView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/touch/TouchManager.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/StepItemPositionner.h"

namespace Kelto::Baking {

REGISTER_TYPE(AddIngredientsStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AddIngredientsStepView, AddIngredientsStepViewBase);

namespace {

/// How far above an item's pivot the round that its shadow darkens on the counter reaches, measured while the item
/// still waits unseen, before it slides in.
std::optional<float> GetShadowReach(const RecipeItem& item) {
    const Ref<Shadow> shadow = item.GetShadow();
    const Ref<Renderer> round = shadow ? shadow->GetObject().GetComponent<Renderer>() : nullptr;
    if (!round) return std::nullopt;
    const SceneObject& object = round->GetObject();
    return object.GetPosition().y + round->GetLocalBounds().GetMax().y * object.GetWorldScale().y -
           item.GetObject().GetPosition().y;
}

}

void AddIngredientsStepViewBase::Describe(Fields<AddIngredientsStepViewBase>& fields) {
    fields.Optional("sceneSetups", &AddIngredientsStepViewBase::m_SceneSetups);
    fields.Optional("displayIngredientOnRight", &AddIngredientsStepViewBase::m_DisplayIngredientOnRight);
    fields.Optional("registerBowlAsRecipeItem", &AddIngredientsStepViewBase::m_RegisterBowlAsRecipeItem);
    fields.Optional("itemAnimationVelocity", &AddIngredientsStepViewBase::m_ItemAnimationVelocity);
    fields.Optional("ingredientHint", &AddIngredientsStepViewBase::m_IngredientHint);
}

void AddIngredientsStepViewBase::WhenCreated() {
    RecipeStepView::WhenCreated();
    // The ingredients come in quicker than other steps' items: the child waits for them to start.
    if (m_ItemPositionner) m_ItemPositionner->SetItemMovementVelocity(m_ItemAnimationVelocity);
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Add(this, &AddIngredientsStepViewBase::OnFingerLanding);
}

void AddIngredientsStepViewBase::OnFingerLanding(const TouchEvent& touch) {
    if (!m_Bowl || GetStepState() != eStepState::PLAYING || TouchManager::IsInstanceNull()) return;
    const std::optional<Vector3> point = BakingUtils::FindWorldPoint(touch.Position);
    if (!point || !BakingUtils::IsDrawnAt(m_Bowl->GetObject(), *point)) return;
    // An ingredient waiting over the bowl, or drawn there by the hand a moment ago, takes the touch itself.
    SceneObject& bowl = m_Bowl->GetObject();
    const Ref<TouchManager> touches = TouchManager::Instance();
    for (const TouchHit& hit : touches->GetTouchHits(touch))
        if (hit.ColliderTransform && !hit.ColliderTransform->IsInside(bowl) &&
            touches->FindTouchHandler(hit.ColliderTransform))
            return;
    IngredientObject::WobbleWithSound(bowl);
}

Ref<AddIngredientsSceneSetup> AddIngredientsStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<AddIngredientsSceneSetup>();
}

const RecipeIngredient* AddIngredientsStepViewBase::GetParameterIngredient() const {
    if (!m_RecipeStep) return nullptr;
    const FlowParameters& parameters = m_RecipeStep->GetStepParameters();
    const auto found = parameters.find(INGREDIENT_PARAMETER);
    return found == parameters.end() ? nullptr : std::any_cast<RecipeIngredient>(&found->second);
}

void AddIngredientsStepViewBase::FindBowl() {
    if (m_Bowl || !m_RecipeStep) return;
    m_Bowl = RecipeManager::Instance()->GetRecipeItem<Bowl>(m_RecipeStep->RecipeStepBowl(""),
                                                            BakingEnums::eComponentTypes::BOWL);
}

// Loading

void AddIngredientsStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    const Ref<AddIngredientsRecipeStep> step = GetStep();
    if (!step) return;
    FindBowl();
    for (const auto& [name, entries] : step->ToAddIngredientsList())
        for (int index = 0; index < static_cast<int>(entries.size()); ++index)
            CreateIngredientFromXml(name, index);
    LoadIngredientFromParameters();
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects) {
        ingredient->SetIsActive(false);
        ingredient->RegisterObserver(this);
        ingredient->TurnRefused.Add(this, &AddIngredientsStepViewBase::OnTurnRefused);
        if (const Ref<BakingTouchableObject> touchable = ingredient->GetTouchableObject()) {
            touchable->SetIsDraggable(true);
            touchable->SetRefusesTouchAt(
                {this, [this, ingredient](Vector3 at) { return IsTouchForAnother(ingredient, at); }});
        }
    }
}

void AddIngredientsStepViewBase::CreateIngredientFromXml(const std::string& ingredientName, int index) {
    std::vector<RecipeIngredient>& entries = GetStep()->ToAddIngredientsList()[ingredientName];
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    RecipeIngredient& entry = entries[index];
    if (entry.GetQuantityUnit() == eIngredientUnit::UNIT)
        UnitIngredientPositioner(entry);
    else
        LoadIngredients(entry);
}

void AddIngredientsStepViewBase::UnitIngredientPositioner(RecipeIngredient& recipeIngredient) {
    const int count = static_cast<int>(std::ceil(recipeIngredient.GetQuantity()));
    for (int created = 0; created < count; ++created)
        if (!LoadIngredients(recipeIngredient)) return;
}

Ref<IngredientObject> AddIngredientsStepViewBase::LoadIngredients(RecipeIngredient& recipeIngredient) {
    const Ref<IngredientObject> ingredient = RecipeAssetsLoader::LoadAssetItem<IngredientObject>(
        recipeIngredient.GetIngredientType(), GetStep()->IngredientTemplatePath());
    if (!ingredient) {
        // The loader has said which template is missing; the step goes on without it.
        Log::Error("The ingredient {} has no object and is left out of the step", recipeIngredient.GetIngredientType());
        return nullptr;
    }
    ingredient->InitIngredient(recipeIngredient);
    ingredient->GetObject().SetParent(&GetObject(), eKeep::LOCAL_POSE);
    ingredient->GetObject().SetLocalPosition(Vector3(0));
    ingredient->GetObject().SetActive(false);
    SetupIngredient(ingredient);
    return ingredient;
}

void AddIngredientsStepViewBase::SetupIngredient(Ref<IngredientObject> ingredientObject) {
    ingredientObject->SetIngredientParameters(m_Bowl, std::dynamic_pointer_cast<IAddIngredientsStep>(m_RecipeStep),
                                              false);
    m_IngredientObjects.push_back(ingredientObject);
}

void AddIngredientsStepViewBase::LoadIngredientFromParameters() {
    const RecipeIngredient* passed = GetParameterIngredient();
    if (!passed) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    RecipeManager::ItemTable& held = manager->GetPersistantIngredients();
    Ref<IngredientObject> ingredient;
    if (const auto found = held.find(passed->GetIngredientType()); found != held.end())
        ingredient = found->second.As<IngredientObject>();
    if (ingredient) {
        SetupIngredient(ingredient);
    } else {
        RecipeIngredient entry = *passed;
        ingredient = LoadIngredients(entry);
    }
    if (!ingredient) return;

    AddIngredientsRecipeStep::IngredientTable& toAdd = GetStep()->ToAddIngredientsList();
    const bool addsEntry = !toAdd.contains(passed->GetIngredientType());
    GetStep()->SetParameterAddedEntry(addsEntry);
    if (addsEntry) toAdd[passed->GetIngredientType()] = {ingredient->GetRecipeIngredient()};
    manager->AddIngredientToRecipe(passed->GetIngredientType(), ingredient->GetRecipeIngredient().GetQuantity(),
                                   ingredient->GetRecipeIngredient().GetQuantityUnit());
}

// Opening and starting

void AddIngredientsStepViewBase::StartOpeningSequence() {
    if (const Ref<AddIngredientsSceneSetup> setup = CustomSceneSetup()) {
        const std::vector<Ref<SceneObject>>& anchors = setup->GetIngredientAnchors();
        if (anchors.empty() && !m_IngredientObjects.empty())
            Log::Warning("At least one ingredient anchor is required.");
        for (size_t index = 0; index < m_IngredientObjects.size() && !anchors.empty(); ++index) {
            if (index >= anchors.size()) Log::Warning("More recipe items than anchors! Using previous anchors.");
            const Ref<SceneObject>& anchor = anchors[std::min(index, anchors.size() - 1)];
            Vector3 place = anchor->GetPosition();
            // A low item, as a plate of butter, set at a back place would stand on the counter's very edge and be
            // drawn all over the wall: it comes forward until the round of its shadow lies on the wood.
            if (const Ref<SceneObject> edge = setup->GetCounterBackEdge())
                if (const std::optional<float> reach = GetShadowReach(*m_IngredientObjects[index]))
                    place.y = std::min(place.y, edge->GetPosition().y - *reach);
            RegisterRecipeItem(m_IngredientObjects[index], place, anchor->GetLocalScale(), !m_DisplayIngredientOnRight,
                               true);
        }
        if (m_RegisterBowlAsRecipeItem && m_Bowl && setup->GetBowlAnchor())
            RegisterRecipeItem(m_Bowl, setup->GetBowlAnchor()->GetPosition(), setup->GetBowlAnchor()->GetLocalScale(),
                               true, setup->GetSlideBowlInOut());
    }
    RecipeStepViewBase::StartOpeningSequence();
}

void AddIngredientsStepViewBase::OnDisplayCompleted() {
    InactivityManager* idle = InactivityManager::Instance();
    idle->ClearList();
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects)
        idle->AddInactivityObject(&ingredient->GetObject());
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(ADDING);
    RecipeStepViewBase::OnDisplayCompleted();
}

void AddIngredientsStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    if (!m_RecipeStep) return;
    // A step that was left with nothing to add is over as soon as it begins.
    if (m_IngredientObjects.empty()) {
        OnStepFinish();
        return;
    }
    InitIngredients();
    ResumePrompt();
    ShowIngredientHint();
}

void AddIngredientsStepViewBase::InitIngredients() {
    InactivityManager* idle = InactivityManager::Instance();
    idle->StartInactivityObject();
    SetIngredientsActive(true);
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects) {
        if (!ingredient->GetMoveToAnchorOnStart() || !m_Bowl) continue;
        ingredient->SetIsActive(false);
        ingredient->m_OnAnimationOver = {this, &AddIngredientsStepViewBase::OnIngredientAnimationOver};
        ingredient->MoveToAnchorPosition(m_Bowl->GetAddIngredientAnchor());
        idle->StopAllInactivityObjects();
    }
}

// Play

void AddIngredientsStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    if (const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args)) {
        if (const Ref<IngredientObject> ingredient = subject.As<IngredientObject>()) {
            OnIngredientEvent(ingredient, *event);
            return;
        }
    }
    if (const auto* action = std::any_cast<TappableIngredientObject::eTappableIngredientAction>(&args)) {
        if (*action == TappableIngredientObject::eTappableIngredientAction::Tapped) {
            m_RecipeStep->SetCurrentPromptKey(TAPPABLE);
            ResumePrompt();
        } else if (!AllIngredientsAdded()) {
            m_RecipeStep->SetCurrentPromptKey(ADDING);
            ResumePrompt();
        }
        return;
    }
    RecipeStepViewBase::OnNotify(subject, args);
}

void AddIngredientsStepViewBase::OnIngredientEvent(Ref<IngredientObject> ingredient,
                                                   IngredientObject::eIngredientObjectEvent event) {
    using enum IngredientObject::eIngredientObjectEvent;
    const Callback<void(Ref<IngredientObject>)> whenOver{this, &AddIngredientsStepViewBase::OnIngredientAnimationOver};
    switch (event) {
    case DRAG_BEGAN:
        std::erase(m_ArrivalsHeard, ingredient);
        // Taken where the hand carried its picture, it comes under the finger there.
        if (const Ref<BakingTouchableObject> touch = ingredient->GetTouchableObject();
            touch && ingredient == m_HintedIngredient)
            touch->MoveTaken(m_HintCarry.TakeWhereDrawn(touch->GetLastTouchWorldPosition()));
        HideIngredientHint();
        PausePrompt();
        ingredient->m_OnAnimationOver = whenOver;
        if (ingredient->GetTouchableObject() && ingredient->GetTouchableObject()->IsUniqueSelectable())
            OnUniqueIngredientObjectDragged(ingredient);
        InactivityManager::Instance()->StopAllInactivityObjects();
        break;
    case DRAG_SUCCESSFUL:
        SendEvent(EVENT_ON_INGREDIENT_READY_TO_POUR, ingredient);
        if (ingredient.As<TappableIngredientObject>())
            m_RecipeStep->SetCurrentPromptKey(TAPPABLE);
        else if (ingredient.As<TiltableIngredientObject>())
            m_RecipeStep->SetCurrentPromptKey(TILT);
        if (std::ranges::find(m_ArrivalsHeard, ingredient) == m_ArrivalsHeard.end()) {
            m_ArrivalsHeard.push_back(ingredient);
            if (!PlayCustomVO(ingredient->GetItemID())) PlayCustomVO(INGREDIENT_ADDED_CUSTOM_VO_KEY);
        }
        ResumePrompt();
        break;
    case BACK_TO_IDLE:
        std::erase(m_ArrivalsHeard, ingredient);
        ingredient->m_OnAnimationOver = nullptr;
        ResumePrompt();
        ReleaseUniqueSelection(ingredient);
        ShowIngredientHint(ingredient);
        break;
    case SEQUENCE_FINISHED:
        ingredient->m_OnAnimationOver = nullptr;
        if (!AllIngredientsAdded()) {
            m_RecipeStep->SetCurrentPromptKey(ADDING);
            ResumePrompt();
        }
        ReleaseUniqueSelection(ingredient);
        ShowIngredientHint();
        break;
    case ADD_INGREDIENTS_START: SendEvent(EVENT_ON_INGREDIENT_START_TO_POUR, ingredient); break;
    case POUR_INGREDIENT_START:
        SendEvent(EVENT_ON_INGREDIENT_START_TO_POUR,
                  ingredient.As<TiltableIngredientObject>() ? std::any(ingredient) : std::any());
        PausePrompt();
        break;
    case POUR_INGREDIENT_PAUSED: ResumePrompt(); break;
    case DRAG_RELEASE_OUTSIDE_TARGET_ZONE:
    case TAPPED: break;
    }
}

void AddIngredientsStepViewBase::OnTurnRefused() {
    // A child who takes the next ingredient while one waits over the bowl is shown at once what that one waits for.
    if (m_UniqueSelectedIngredientObject) m_UniqueSelectedIngredientObject->ShowWhatItWaitsFor();
}

bool AddIngredientsStepViewBase::IsTouchForAnother(const Ref<IngredientObject>& item, Vector3 at) const {
    if (!item || item != m_HintedIngredient || !item->GetTouchableObject()) return false;
    const SceneObject& touched = item->GetTouchableObject()->GetObject();
    const auto inside = [&](const Ref<BoxCollider>& area, Vector2 by) {
        if (!area || !area->IsEnabled()) return false;
        const Bounds bounds = area->GetBounds();
        return Bounds{bounds.Center + Vector3(by, 0), bounds.Size}.Contains({at.x, at.y, bounds.Center.z});
    };
    // Its own touch area is the first; those that the hand's carry adds come after it.
    const Ref<BoxCollider> own = touched.GetComponent<BoxCollider>();
    const Vector2 drawnBy = m_HintCarry.IsCarrying() ? m_HintCarry.GetOffset() : Vector2(0);
    if (!own || inside(own, Vector2(0)) || inside(own, drawnBy)) return false;
    // Reached for where the hand drew it a moment ago: a child reaches for the middle of what it saw, so an ingredient
    // drawn under the finger now, whose middle is nearer than any middle the carried item had there, is what the child
    // touches, left bare again as the hand went on.
    const std::optional<Bounds> drawn = FindDrawnBox(touched);
    const Vector2 restMiddle = (drawn ? Vector2(drawn->Center) : Vector2(own->GetBounds().Center)) - drawnBy;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [time, by] : m_DrawnLately)
        if (inside(own, by)) nearest = std::min(nearest, glm::distance(restMiddle + by, Vector2(at)));
    return std::ranges::any_of(m_IngredientObjects, [&](const Ref<IngredientObject>& other) {
        const Ref<BakingTouchableObject> touch = other && other != item ? other->GetTouchableObject() : nullptr;
        if (!touch || !touch->IsActive() || !touch->GetObject().IsActiveInHierarchy() ||
            other->GetCurrentState() != IngredientObject::eIngredientObjectState::IDLE ||
            !inside(touch->GetComponent<BoxCollider>(), Vector2(0)))
            return false;
        const std::optional<Bounds> under = FindDrawnBox(touch->GetObject());
        return under && glm::distance(Vector2(under->Center), Vector2(at)) < nearest;
    });
}

void AddIngredientsStepViewBase::ReleaseUniqueSelection(Ref<IngredientObject> ingredient) {
    if (!m_UniqueSelectedIngredientObject || ingredient != m_UniqueSelectedIngredientObject) return;
    for (const Ref<IngredientObject>& other : m_IngredientObjects)
        if (other != ingredient) other->SetWaitsItsTurn(false);
}

void AddIngredientsStepViewBase::ShowIngredientHint(const Ref<IngredientObject>& back) {
    if (!m_IngredientHint || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    const auto canShow = [&](const Ref<IngredientObject>& ingredient) {
        return (ingredient == back ||
                ingredient->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE) &&
               ingredient->IsActive() && ingredient->GetTouchableObject()->IsDraggable() &&
               ingredient->GetTouchableObject()->GetObject().IsActiveInHierarchy();
    };
    // The one just back in its place, tapped or let go short of the bowl, is shown its own way before the others.
    auto waiting = std::ranges::find(m_IngredientObjects, back);
    if (!back || waiting == m_IngredientObjects.end() || !canShow(*waiting))
        waiting = std::ranges::find_if(m_IngredientObjects, canShow);
    if (waiting == m_IngredientObjects.end()) {
        HideIngredientHint();
        return;
    }
    if (m_HintedIngredient != *waiting) m_DrawnLately.clear();
    m_HintedIngredient = *waiting;
    m_IngredientHint->SetPathSource({this, &AddIngredientsStepViewBase::AimIngredientHint});
    // A child who watched the hand hold the ingredient over the bowl and reaches there a while later finds it there
    // until the hand shows again; any ingredient taken meanwhile puts the hand away and that place with it.
    m_HintCarry.SetKeepsLastPlace(true);
    AimIngredientHint();
    m_IngredientHint->StartAnimation();
}

void AddIngredientsStepViewBase::AimIngredientHint() {
    // Aimed again at each showing: where an item waits over the bowl follows what the bowl holds by then.
    const Ref<IngredientObject> item = m_HintedIngredient;
    if (!m_IngredientHint || !m_Bowl || !item || !item->GetTouchableObject()) return;
    // The hand is drawn in front of the ingredients and the bowl it points at.
    const float depth = Hint::HINT_Z_DEPTH;
    Vector3 from = item->GetTouchableObject()->GetObject().GetPosition();
    Vector3 to = FindHintWaitingPlace(*item).value_or(GetHintDropPoint());
    from.z = to.z = depth;
    m_IngredientHint->SetDraggingPositions(from, FindHintWay(*item, from, to));
}

void AddIngredientsStepViewBase::AfterFrame() {
    RecipeStepViewBase::AfterFrame();
    // After the hand's own move this frame, so that the pictures keep up with it.
    CarryIngredientWithHand();
}

namespace {

/// How far behind the bowl's near wall what is carried down into the bowl is drawn, in front of what the bowl holds,
/// and how far in front of the others on the counter what is carried over them.
constexpr float BEHIND_GAP = 0.5f;
/// How far inside its bowl's drop zone the hand sets down an item that waits above the zone.
constexpr float ZONE_INSET = 12;
/// How far down over the top of its bowl the hand sets an item that waits high over it: standing on the rim, not
/// sunk below it.
constexpr float ON_BOWL_OVERLAP = 4;
/// How far beside a tall bowl's near wall the hand lifts an item up to the height where it goes over the wall.
constexpr float BESIDE_WALL = 16;
/// How far over the top of a bowl's near wall the hand carries an item that then goes down into the bowl.
constexpr float OVER_WALL = 8;

/// The picture of a bowl's near wall, when it draws one.
Ref<Renderer> FindNearWall(const Bowl& bowl) {
    const Ref<SceneObject> front = bowl.GetObject().FindDescendant("Front");
    const Ref<Renderer> wall = front ? front->GetComponent<Renderer>() : nullptr;
    return wall && wall->IsEnabled() && front->IsActiveInHierarchy() ? wall : nullptr;
}

/// The depths of the nearest and the farthest pictures that an item draws, leaving out its shadow.
std::optional<std::pair<float, float>> FindDepths(const SceneObject& item) {
    std::optional<std::pair<float, float>> depths;
    for (const Ref<Renderer>& picture : item.GetComponentsInChildren<Renderer>())
        if (picture->IsEnabled() && picture->GetObject().IsActiveInHierarchy() &&
            !picture->GetObject().GetComponentInParent<Shadow>()) {
            const float z = picture->GetObject().GetPosition().z;
            depths = depths ? std::pair(std::min(depths->first, z), std::max(depths->second, z)) : std::pair(z, z);
        }
    return depths;
}

std::optional<float> FindNearestDepth(const SceneObject& item) {
    const auto depths = FindDepths(item);
    return depths ? std::optional(depths->first) : std::nullopt;
}

std::optional<float> FindFarthestDepth(const SceneObject& item) {
    const auto depths = FindDepths(item);
    return depths ? std::optional(depths->second) : std::nullopt;
}

bool Overlap(const Bounds& a, const Bounds& b) {
    return a.GetMin().x < b.GetMax().x && a.GetMax().x > b.GetMin().x && a.GetMin().y < b.GetMax().y &&
           a.GetMax().y > b.GetMin().y;
}

}

void AddIngredientsStepViewBase::CarryIngredientWithHand() {
    const Ref<IngredientObject> item = m_HintedIngredient;
    const Ref<BakingTouchableObject> touch = item ? item->GetTouchableObject() : nullptr;
    // Taken by the child, or on its way, the ingredient is drawn whole where it is.
    const bool idle = item && item->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE;
    if (!touch || m_StepState != eStepState::PLAYING || !idle) {
        m_HintCarry.PutBack();
        ShowShadowOfCarried(idle);
        return;
    }
    // Carried in front of everything on the counter, and down in the bowl behind its near wall.
    if (!m_HintCarry.IsCarrying()) {
        m_CarriedRestDepth = FindNearestDepth(touch->GetObject());
        m_CarriedDepthSpan = m_CarriedRestDepth ? FindFarthestDepth(touch->GetObject()).value_or(*m_CarriedRestDepth) -
                                                      *m_CarriedRestDepth
                                                : 0;
    }
    // Flying home once the hand has gone, they pass in front of the others on their way, as they did while carried:
    // at the depth where they lie, the flour sack slid home behind the sugar box and the butter plate standing nearer.
    const DoughvaleDragHint* hand = IngredientHand();
    if (m_HintCarry.IsCarrying() && !(hand && hand->IsAnimating()) && m_CarriedRestDepth)
        m_HintCarry.SetDrawnAt(FindDepthOnWayHome(*item, *m_CarriedRestDepth, m_CarriedDepthSpan));
    HandCarriedPictures::eCarry carry = m_HintCarry.Follow(hand, &touch->GetObject(), CARRIED_LIFT);
    // Gliding home from over a tall bowl, the pictures would cross the face of that bowl, or of one beside it, as the
    // slush machine's: they are home at once instead. Where they were drawn still takes a finger that lands there a
    // moment later, as the egg's over the bowl.
    if (carry == HandCarriedPictures::eCarry::RETURNING && IsDrawnOverNearWall(touch->GetObject())) {
        m_HintCarry.PutPicturesBack();
        carry = HandCarriedPictures::eCarry::BACK;
    }
    if ((carry == HandCarriedPictures::eCarry::STARTED || carry == HandCarriedPictures::eCarry::CARRYING) &&
        m_CarriedRestDepth) {
        const std::optional<float> depth =
            FindCarriedDepth(*item, *m_CarriedRestDepth - CARRIED_LIFT, m_CarriedDepthSpan);
        if (depth != m_HintCarry.GetDrawnAt()) {
            m_HintCarry.SetDrawnAt(depth);
            m_HintCarry.Follow(hand, &touch->GetObject(), CARRIED_LIFT);
        }
    }
    // Where the pictures were drawn lately, for a finger that lands there after they went on; once they are home, the
    // last of those places stays as long as the carry keeps it.
    const auto newest =
        m_DrawnLately.empty() || m_HintCarry.IsCarrying() ? m_DrawnLately.end() : m_DrawnLately.end() - 1;
    m_DrawnLately.erase(std::remove_if(m_DrawnLately.begin(), newest,
                                       [](const std::pair<float, Vector2>& seen) {
                                           return Time::Now() - seen.first > HandCarriedPictures::REACH_TIME;
                                       }),
                        newest);
    if (m_HintCarry.IsCarrying()) m_DrawnLately.emplace_back(Time::Now(), m_HintCarry.GetOffset());
    // The shadow lies on the counter beside the item, not under its pictures: it fades while the hand carries them
    // away, so that no shadow is left on an empty counter, and comes back once they are home.
    if (carry == HandCarriedPictures::eCarry::NONE || carry == HandCarriedPictures::eCarry::BACK) {
        ShowShadowOfCarried(true);
    } else if (m_ShadowFadedFor != item && item->GetShadow() && item->GetShadow()->GetExpandShadow()) {
        ShowShadowOfCarried(m_ShadowFadedFor &&
                            m_ShadowFadedFor->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE);
        item->DesactivateShadow();
        m_ShadowFadedFor = item;
    }
}

void AddIngredientsStepViewBase::ShowShadowOfCarried(bool stillWaiting) {
    const Ref<IngredientObject> item = m_ShadowFadedFor;
    m_ShadowFadedFor = nullptr;
    if (!item) return;
    if (stillWaiting || !item->HasOwnShadow()) {
        item->ActivateShadow();
        return;
    }
    // Taken by the child, an item that lifts off its shadow looks after it in its own drag: the shadow shows again
    // where the item lay, and the lift fades it from there as from any other place.
    const Ref<Shadow> shadow = item->GetShadow();
    const Ref<Renderer> picture = shadow ? shadow->GetComponent<Renderer>() : nullptr;
    if (!picture || !picture->GetMaterial()) return;
    Color color = picture->GetMaterial()->GetColor();
    color.a = 1;
    picture->GetMaterial()->SetColor(color);
}

bool AddIngredientsStepViewBase::IsDrawnOverNearWall(const SceneObject& pictures) {
    const std::optional<Bounds> box = FindDrawnBox(pictures);
    if (!box) return false;
    return std::ranges::any_of(FindComponents<Bowl>(), [&](const Ref<Bowl>& bowl) {
        const Ref<Renderer> wall = FindNearWall(*bowl);
        if (!wall) return false;
        const Bounds front = wall->GetBounds();
        return Overlap(*box, front) && box->GetMin().y < front.GetMax().y - ON_BOWL_OVERLAP;
    });
}

std::optional<float> AddIngredientsStepViewBase::FindCarriedDepth(const IngredientObject& item, float restDepth,
                                                                  float depthSpan) const {
    const std::optional<Bounds> box = FindDrawnBox(item.GetTouchableObject()->GetObject());
    if (!box) return std::nullopt;
    // Over the bowl and below the top of its near wall it is down in the bowl, behind that wall.
    if (const Ref<Renderer> wall = m_Bowl ? FindNearWall(*m_Bowl) : nullptr) {
        const Bounds front = wall->GetBounds();
        if (Overlap(*box, front) && box->Center.x > front.GetMin().x && box->Center.x < front.GetMax().x)
            return wall->GetObject().GetPosition().z + BEHIND_GAP;
    }
    return FindDepthOverOthers(item, *box, restDepth, depthSpan);
}

std::optional<float> AddIngredientsStepViewBase::FindDepthOnWayHome(const IngredientObject& item, float restDepth,
                                                                    float depthSpan) const {
    std::optional<Bounds> way = FindDrawnBox(item.GetTouchableObject()->GetObject());
    if (!way) return std::nullopt;
    // Straight back from where they are drawn to where they lie.
    const Vector2 offset = m_HintCarry.GetOffset();
    way->Encapsulate({way->Center - Vector3(offset, 0), way->Size});
    return FindDepthOverOthers(item, *way, restDepth, depthSpan);
}

std::optional<float> AddIngredientsStepViewBase::FindDepthOverOthers(const IngredientObject& item, const Bounds& box,
                                                                     float restDepth, float depthSpan) const {
    // Lifted off the counter, it is drawn whole over the others that it passes, a taller one in its row too: passing
    // behind it, it was hidden for a moment.
    std::optional<float> nearest;
    for (const Ref<IngredientObject>& other : m_IngredientObjects) {
        if (!other || other.Get() == &item || !other->GetTouchableObject() ||
            !other->GetTouchableObject()->GetObject().IsActiveInHierarchy())
            continue;
        const std::optional<Bounds> under = FindDrawnBox(other->GetObject());
        if (!under || !Overlap(box, *under)) continue;
        if (const std::optional<float> depth = FindNearestDepth(other->GetObject()))
            nearest = std::min(nearest.value_or(*depth), *depth);
    }
    if (!nearest) return std::nullopt;
    const float over = *nearest - BEHIND_GAP - depthSpan;
    return over < restDepth ? std::optional(over) : std::nullopt;
}

Vector3 AddIngredientsStepViewBase::GetHintDropPoint() const {
    const Vector3 middle = m_Bowl->GetObject().GetPosition();
    if (const Ref<BoxCollider> zone = m_Bowl->GetDraggingZone()) return zone->GetBounds().ClosestPoint(middle);
    return m_Bowl->GetAddIngredientAnchor() ? m_Bowl->GetAddIngredientAnchor()->GetPosition() : middle;
}

std::optional<Vector3> AddIngredientsStepViewBase::FindHintWaitingPlace(const IngredientObject& item) const {
    // The hand holds the item by where its touch area lies, so that the picture it carries ends where the item
    // itself, dropped, waits to pour. Where that is above the bowl's drop zone, as over a jar's tall lid, it stops at
    // the top of the zone, a little inside it, so that a child who takes the item there and lets go drops it in.
    std::optional<Vector3> waits = item.GetBowl() == m_Bowl ? item.FindWaitingPlaceOverBowl() : std::nullopt;
    const Ref<BoxCollider> zone = m_Bowl->GetDraggingZone();
    if (!waits || !zone || !item.GetTouchableObject()) return std::nullopt;
    // One that waits in the air high over a tall jar, to pour from there, is set down a little lower, on the jar's
    // walls, so that the hand lets it go on something: on the walls, not on puffs of what was poured in before,
    // which would hold the hand up in the air for a moment.
    const SceneObject& touch = item.GetTouchableObject()->GetObject();
    const std::optional<Bounds> picture = FindDrawnBox(touch);
    std::optional<float> top = FindWallsTop(m_Bowl->GetObject());
    if (!top)
        if (const std::optional<Bounds> bowl = FindDrawnBox(m_Bowl->GetObject())) top = bowl->GetMax().y;
    if (picture && top) {
        const float drawnOff = HandCarriedPictures::FindCarriedOffset(touch).value_or(Vector2(0)).y;
        const float foot = picture->GetMin().y - drawnOff + waits->y - touch.GetPosition().y;
        const float onTop = *top - ON_BOWL_OVERLAP;
        if (foot > onTop) waits->y -= foot - onTop;
    }
    const Bounds bounds = zone->GetBounds();
    const Vector3 inset = glm::min(Vector3(ZONE_INSET, ZONE_INSET, 0), bounds.GetExtents());
    const Vector3 low = bounds.GetMin() + inset, high = bounds.GetMax() - inset;
    return Vector3(std::clamp(waits->x, low.x, high.x), std::clamp(waits->y, low.y, high.y), waits->z);
}

std::vector<Vector3> AddIngredientsStepViewBase::FindHintWay(const IngredientObject& item, Vector3 from,
                                                             Vector3 to) const {
    const Ref<Renderer> wall = m_Bowl ? FindNearWall(*m_Bowl) : nullptr;
    const Ref<BakingTouchableObject> touch = item.GetTouchableObject();
    const std::optional<Bounds> picture = touch ? FindDrawnBox(touch->GetObject()) : std::nullopt;
    if (!wall || !picture) return {to};
    // The item's picture as it lies, from where the hand holds it.
    const Vector2 carried = HandCarriedPictures::FindCarriedOffset(touch->GetObject()).value_or(Vector2(0));
    const Vector2 low = Vector2(picture->GetMin()) - carried - Vector2(from);
    const Vector2 high = Vector2(picture->GetMax()) - carried - Vector2(from);
    const Bounds front = wall->GetBounds();
    const float top = front.GetMax().y;
    // Only what rises from the counter to the wall's top. What waits down in the bowl's mouth, as an egg or a carton
    // dipped into a jar behind its clear front, goes over the wall first and then down into it: carried straight there
    // from the counter, it went through the wall, drawn behind it while still outside the jar.
    if (from.y + low.y >= top) return {to};
    const bool goesDownIn = to.y + low.y < top - ON_BOWL_OVERLAP;
    // The walls on its way count too, as those of the slush machine's other bowls in front of the one it goes to:
    // it is lifted beside the first of them, high enough to pass over each.
    const bool fromLeft = from.x < front.Center.x;
    float edge = fromLeft ? front.GetMin().x : front.GetMax().x;
    float height = goesDownIn ? top + OVER_WALL - low.y : to.y;
    for (const Ref<Bowl>& other : FindComponents<Bowl>()) {
        const Ref<Renderer> otherWall = other != m_Bowl ? FindNearWall(*other) : nullptr;
        if (!otherWall) continue;
        const Bounds passed = otherWall->GetBounds();
        const bool onTheWay = fromLeft ? passed.GetMax().x > from.x + high.x && passed.GetMin().x < to.x + high.x
                                       : passed.GetMin().x < from.x + low.x && passed.GetMax().x > to.x + low.x;
        if (!onTheWay || from.y + low.y >= passed.GetMax().y) continue;
        edge = fromLeft ? std::min(edge, passed.GetMin().x) : std::max(edge, passed.GetMax().x);
        height = std::max(height, passed.GetMax().y - low.y);
    }
    // Beside the first wall on the side it comes from, or straight up from where it stands when that is nearer the
    // wall; standing in front of the wall, it has no way round it.
    if (fromLeft ? from.x + high.x > edge : from.x + low.x < edge) return {to};
    const float beside =
        fromLeft ? std::max(from.x, edge - BESIDE_WALL - high.x) : std::min(from.x, edge + BESIDE_WALL - low.x);
    if (fromLeft ? to.x <= beside : to.x >= beside) return {to};
    if (height > to.y) return {Vector3(beside, height, to.z), Vector3(to.x, height, to.z), to};
    return {Vector3(beside, to.y, to.z), to};
}

void AddIngredientsStepViewBase::HideIngredientHint() {
    if (m_IngredientHint) m_IngredientHint->StopAnimation();
    m_HintCarry.PutBack();
}

bool AddIngredientsStepViewBase::AllIngredientsAdded() const {
    return std::ranges::all_of(m_IngredientObjects, [](const Ref<IngredientObject>& ingredient) {
        const auto& state = ingredient->GetCurrentState();
        return state && (*state == IngredientObject::eIngredientObjectState::NONE ||
                         *state == IngredientObject::eIngredientObjectState::EXIT);
    });
}

void AddIngredientsStepViewBase::SetIngredientsActive(bool active) {
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects)
        ingredient->SetIsActive(active);
}

void AddIngredientsStepViewBase::OnUniqueIngredientObjectDragged(Ref<IngredientObject> ingredientObject) {
    m_UniqueSelectedIngredientObject = ingredientObject;
    for (const Ref<IngredientObject>& other : m_IngredientObjects)
        if (other != ingredientObject) other->SetWaitsItsTurn(true);
}

void AddIngredientsStepViewBase::OnIngredientAnimationOver(Ref<IngredientObject> ingredientObject) {
    if (std::ranges::find(m_IngredientObjectsHidden, ingredientObject) == m_IngredientObjectsHidden.end())
        m_IngredientObjectsHidden.push_back(ingredientObject);
    InactivityManager* idle = InactivityManager::Instance();
    idle->RemoveInactivityObject(&ingredientObject->GetObject());
    // An emptied egg shell shrinks and fades over the bowl: sliding away with the counter meanwhile, it was seen
    // crossing the counter towards where it stood.
    if (IsFadingAway(*ingredientObject)) {
        const bool last = m_IngredientObjectsHidden.size() >= m_IngredientObjects.size();
        if (!last) idle->StartInactivityObject();
        StartRoutine(LeaveOnceFaded(ingredientObject, last));
        if (!last) ResumePrompt();
        return;
    }
    if (m_IngredientObjectsHidden.size() >= m_IngredientObjects.size()) {
        // The last one used stands in its place before the counter slides away with the step, so that it does not
        // leave from where it poured, across the wall.
        if (const float wait = ingredientObject->GetSecondsUntilHome(); wait > 0)
            Tween::After(wait, {this, [this] { OnStepFinish(); }});
        else
            OnStepFinish();
        return;
    }
    idle->StartInactivityObject();
    if (m_ItemPositionner) {
        // One carried home past the others is set down in its place before it slides away along the counter.
        if (const float wait = ingredientObject->GetSecondsUntilBackDown(); wait > 0)
            Tween::After(wait, {this, [this, ingredientObject] {
                                    if (m_ItemPositionner && ingredientObject)
                                        m_ItemPositionner->HideSingleItem(ingredientObject);
                                }});
        else
            m_ItemPositionner->HideSingleItem(ingredientObject);
    }
    ResumePrompt();
}

bool AddIngredientsStepViewBase::IsFadingAway(const IngredientObject& ingredientObject) {
    if (ingredientObject.ComesBackWhenUsed() || !ingredientObject.GetTouchableObject()) return false;
    const Ref<ClipPlayer> clips = ingredientObject.GetTouchableObject()->GetObject().GetComponent<ClipPlayer>();
    return clips && clips->IsPlaying();
}

Routine AddIngredientsStepViewBase::LeaveOnceFaded(Ref<IngredientObject> ingredientObject, bool last) {
    while (ingredientObject && IsFadingAway(*ingredientObject))
        co_await NextFrame();
    if (last) {
        OnStepFinish();
    } else if (m_ItemPositionner && ingredientObject) {
        m_ItemPositionner->HideSingleItem(ingredientObject);
    }
}

// Closing

void AddIngredientsStepViewBase::StartClosingSequence() {
    HideIngredientHint();
    SetIngredientsActive(false);
    RecipeStepViewBase::StartClosingSequence();
}

void AddIngredientsStepViewBase::WhenAppFocused(bool isFocused) {
    if (!isFocused && TouchManager::Instance()) TouchManager::Instance()->CancelAllTouches();
}

void AddIngredientsStepViewBase::WhenDestroyed() {
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Remove(this, &AddIngredientsStepViewBase::OnFingerLanding);
    RecipeStepViewBase::WhenDestroyed();
    for (const Ref<IngredientObject>& ingredient : m_IngredientObjects)
        if (ingredient) ingredient->GetObject().Destroy();
    m_IngredientObjects.clear();
    m_IngredientObjectsHidden.clear();
    m_UniqueSelectedIngredientObject = nullptr;
    m_IngredientHint = nullptr;
}

// Replaying

void AddIngredientsStepViewBase::Reset() {
    RecipeStepViewBase::Reset();
    RemoveIngredientsFromBowl();
    RemoveParameterIngredients();
    ResetIngredientsQuantities();
}

void AddIngredientsStepViewBase::RemoveIngredientsFromBowl() {
    const Ref<AddIngredientsRecipeStep> step = GetStep();
    if (!step) return;
    FindBowl();
    OrderedMap<std::string, RecipeIngredient>& added = step->AddedIngredientsForInstruction();
    if (m_Bowl)
        for (const auto& [name, ingredient] : added)
            m_Bowl->AddIngredient(name, -ingredient.GetQuantity(), false);
    added.clear();
}

void AddIngredientsStepViewBase::RemoveParameterIngredients() {
    const RecipeIngredient* passed = GetParameterIngredient();
    if (!passed) return;
    AddIngredientsRecipeStep::IngredientTable& toAdd = GetStep()->ToAddIngredientsList();
    const auto found = toAdd.find(passed->GetIngredientType());
    if (found == toAdd.end()) return;
    if (GetStep()->GetParameterAddedEntry() && !found->second.empty()) {
        RecipeManager::Instance()->RemoveIngredientFromRecipe(passed->GetIngredientType(),
                                                              found->second.front().GetInitialQuantity());
        toAdd.erase(found);
    } else {
        // The step lists that ingredient itself: only the passed-in quantity comes off the recipe's totals.
        RecipeManager::Instance()->RemoveIngredientFromRecipe(passed->GetIngredientType(), passed->GetQuantity());
    }
    GetStep()->SetParameterAddedEntry(false);
}

void AddIngredientsStepViewBase::ResetIngredientsQuantities() {
    AddIngredientsRecipeStep::IngredientTable& toAdd = GetStep()->ToAddIngredientsList();
    for (auto entries = toAdd.begin(); entries != toAdd.end(); ++entries)
        for (RecipeIngredient& entry : entries.value())
            entry.SetQuantity(entry.GetInitialQuantity());
}

}
