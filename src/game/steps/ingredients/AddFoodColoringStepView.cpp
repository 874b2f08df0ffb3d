/*
 * Runs the step in which the child colours a bowl drop by drop, together with the step data that
 * reads its settings and builds its card texts. A tray pick, tapped or carried, becomes a dropper
 * that OnSetFoodColoringColor makes the selected one and hands to the item positionner. What
 * follows comes back through OnNotify: taps open once the dropper is displayed, an ended splash
 * adds drops, and a hidden dropper is unloaded. The selected dropper is the state nearly all of
 * this turns on, while a carried one is kept apart until it is let go. Bowl colour, added items
 * and drop sound order are cleared together, so that one colour counts at a time.
 */
#include "game/steps/ingredients/AddFoodColoringStepView.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/BakingEnums.h"
#include "game/items/IngredientObject.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/StepItemPositionner.h"

namespace Kelto::Baking {

REGISTER_STEP(AddFoodColoringRecipeStep);
REGISTER_TYPE(AddFoodColoringStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AddFoodColoringStepView, AddFoodColoringStepViewBase);

namespace {

// Without a localization service the text is empty, which GetInstruction takes as having nothing
// to show.
std::string ColoringText(const std::string& key) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key) : std::string();
}

/// A card text with one place for the colour; a text that is no valid pattern is shown as it stands.
std::string WithColoring(const std::string& pattern, const std::string& coloring) {
    // The pattern is only known at run time, so a bad one shows up as an exception here. "Add {}!"
    // with "red" gives "Add red!", a text without braces comes back unchanged, and "Add {" throws
    // and is shown as written.
    try {
        return fmt::format(fmt::runtime(pattern), coloring);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

}

// The step

void AddFoodColoringRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, FOOD_COLORING_INGREDIENT_TAG, m_FoodColoringIngredient);
    // An empty text keeps the count the step already has. A text that is no whole number is
    // reported with its wording, before the count would be read from it.
    if (const std::string drops = RecipeXml::GetText(element, NUMBER_OF_REQUIRED_DROPS_TAG); !drops.empty()) {
        const std::optional<int> count = RecipeXml::ParseWholeNumber(drops);
        if (!count) element.Fail(fmt::format("\"{}\" is no number of drops", drops));
        m_NumberOfRequiredDrops = *count;
    }
}

// Answers from the drops added, not from the dropper picked: a colour over the bowl has no name
// here until its first drop is in. One name is enough, because the view empties the added items
// when the colour changes.
std::optional<std::string> AddFoodColoringRecipeStep::GetFoodColoringName() const {
    if (m_AddedItems.empty()) return std::nullopt;
    return m_AddedItems.begin()->first;
}

std::string AddFoodColoringRecipeStep::GetSelectedItemText() const {
    const std::optional<std::string> name = GetFoodColoringName();
    return name ? ColoringText(BakingEnums::AssetNameToEnum(*name)) : std::string();
}

// Stays empty until a first drop is in, since there is no colour to put into the sentence. Without
// an instruction text the colour's own name serves as the pattern.
std::string AddFoodColoringRecipeStep::GetInstruction() const {
    const std::string selected = GetSelectedItemText();
    if (selected.empty()) return {};
    const std::string instruction = RecipeStep::GetInstruction();
    return WithColoring(instruction.empty() ? selected : instruction, SetTextToBold(selected));
}

std::string AddFoodColoringRecipeStep::GetIngredientText() const {
    if (m_AddedItems.empty()) return {};
    std::vector<std::string> names;
    for (const auto& [name, drops] : m_AddedItems)
        names.push_back(ColoringText(BakingEnums::AssetNameToEnum(name)));
    const std::string bold = JoinAsList(names, true);
    // The step's ingredient text, when it has one, is the pattern the colour names are put into;
    // otherwise the names stand as a bullet line of their own. An empty list of names gives no
    // line at all, rather than a lone bullet.
    if (!m_FoodColoringIngredient.empty()) return WithColoring(ColoringText(m_FoodColoringIngredient), bold);
    return bold.empty() ? bold : "• " + bold;
}

// The screen

void AddFoodColoringStepViewBase::Describe(Fields<AddFoodColoringStepViewBase>& fields) {
    fields.Optional("sceneSetups", &AddFoodColoringStepViewBase::m_SceneSetups);
    fields.Optional("displayIngredientOnRight", &AddFoodColoringStepViewBase::m_DisplayIngredientOnRight);
    fields.Optional("randomDropsSFX", &AddFoodColoringStepViewBase::m_RandomDropsSFX);
    fields.Optional("sequentialDropsSFX", &AddFoodColoringStepViewBase::m_SequentialDropsSFX);
}

Ref<AddFoodColoringSceneSetup> AddFoodColoringStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<AddFoodColoringSceneSetup>();
}

// No dropper gives an empty colour, so callers can compare colours without testing for null first.
// A real tray colour therefore always differs from "nothing selected", which is what brings its
// picture back in the tray.
std::string AddFoodColoringStepViewBase::ColorOf(const Ref<FoodColoringIngredientObject>& dropper) {
    return dropper ? dropper->GetRecipeIngredient().GetIngredientType() : std::string();
}

void AddFoodColoringStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepViewBase::OnStepViewLoaded(parameters);
    // Coming back from a later step starts the colouring afresh, so the drops of the earlier visit
    // don't count towards the required number.
    if (GetValue<std::string>(parameters, RecipeManager::STEP_NAVIGATION_KEY, "") == RecipeManager::PREVIOUS_STEP)
        Reset();
}

void AddFoodColoringStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    InactivityManager* idle = InactivityManager::Instance();
    // The idle list is shared through one manager, so it is emptied before this step puts its own
    // objects in.
    idle->ClearList();
    if (m_NextButton) idle->AddInactivityObject(&m_NextButton->GetObject());
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const auto& bowls = manager->GetBowlsInRecipe();
    // A step whose bowl is not in the recipe goes on without one: droppers then keep their own
    // position and scale as target, and AddFoodColoring returns without adding anything.
    if (const auto found = bowls.find(m_RecipeStep->RecipeStepBowl()); found != bowls.end())
        m_Bowl = found->second.As<Bowl>();
    const Ref<AddFoodColoringSceneSetup> setup = CustomSceneSetup();
    // The bowl gets the display side as set, and droppers are registered with the opposite value
    // in OnSetFoodColoringColor. Change the two together.
    if (m_Bowl && setup && setup->GetBowlAnchor())
        RegisterRecipeItem(m_Bowl, setup->GetBowlAnchor()->GetPosition(), setup->GetBowlAnchor()->GetLocalScale(),
                           m_DisplayIngredientOnRight, true);
}

void AddFoodColoringStepViewBase::LoadTray() {
    RecipeStepViewBase::LoadTray();
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

void AddFoodColoringStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    if (!m_TrayController) return;
    const Ref<UI::Scrollers::ScrollItemController> scroller =
        m_TrayController->GetTrayDataController()->GetScrollItemController();
    const int count = scroller ? scroller->GetContainerCount() : 0;
    // With a choice of colours the tray opens and the next button shows at once, so colouring may
    // be skipped. With a single item there is nothing to choose: its dropper comes in directly,
    // the tray stays as it is, and the button waits for the required drops. An empty tray does
    // neither.
    if (count > 1) {
        m_TrayController->OpenTray();
        ShowNextButton();
    } else if (count == 1) {
        LoadFoodColoringObject(scroller->GetItemContainer(0));
    }
}

// Choosing

void AddFoodColoringStepViewBase::OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) {
    // Clearing comes before the checks on purpose of the same-colour case: tapping red again after
    // two red drops empties the bowl's colour and the added items, then only resets the tap count
    // of the red dropper already there.
    ClearColoring();
    if (!container) return;
    if (m_SelectedFoodColoringIngredient && m_SelectedFoodColoringIngredient->GetItemID() == container->ItemID) {
        m_SelectedFoodColoringIngredient->ResetNumberOfTap();
        return;
    }
    LoadFoodColoringObject(container);
}

void AddFoodColoringStepViewBase::LoadFoodColoringObject(Ref<UI::Scrollers::ItemContainer> container) {
    if (!container) return;
    const std::string& color = container->ItemID;
    // Keeps a second dropper of the same colour from being loaded while one is selected, and
    // ignores a container without a colour.
    if (m_SelectedFoodColoringIngredient && (color.empty() || color == ColorOf(m_SelectedFoodColoringIngredient)))
        return;
    if (const Ref<FoodColoringIngredientObject> dropper = MakeDropper(color)) OnSetFoodColoringColor(dropper);
}

Ref<FoodColoringIngredientObject> AddFoodColoringStepViewBase::MakeDropper(const std::string& color) const {
    // The tray's sponge has no dropper: choosing it has cleared the colouring, and that is all.
    if (color.empty() || color == BakingTrayDataController::CLEAR_ITEM_ID) return nullptr;
    const Ref<FoodColoringIngredientObject> dropper =
        RecipeAssetsLoader::LoadAssetItem<FoodColoringIngredientObject>(color, DROPPER_FOLDER);
    if (!dropper) return nullptr;
    // The colour is stored twice, and both are needed: OnItemTouchTap compares the item ID, while
    // ColorOf reads the ingredient type.
    dropper->SetItemID(color);
    dropper->InitIngredient(RecipeIngredient(color, MAX_NUMBER_OF_DROP, eIngredientUnit::DROP));
    return dropper;
}

void AddFoodColoringStepViewBase::OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) {
    if (!container) return;
    // Only the first drag call makes a dropper; later ones just move it. The selected dropper and
    // the colouring are left alone until the drop, so a cancelled drag changes nothing in the
    // bowl.
    if (!m_CarriedDropper) {
        // The colour already over the bowl stays there: its place in the tray is empty, and letting go only starts
        // its drops again.
        if (m_SelectedFoodColoringIngredient && container->ItemID == ColorOf(m_SelectedFoodColoringIngredient)) return;
        m_CarriedDropper = MakeDropper(container->ItemID);
        if (!m_CarriedDropper) return;
        SceneObject& dropper = m_CarriedDropper->GetObject();
        dropper.SetParent(&GetObject(), eKeep::LOCAL_POSE);
        const Ref<SceneObject> anchor = m_Bowl ? m_Bowl->GetAddIngredientAnchor() : nullptr;
        // Carried at the size it will have over the bowl, so it doesn't change size when let go
        // there.
        if (anchor) dropper.SetLocalScale(anchor->GetLocalScale());
        if (container->Item) container->Item->SetActive(false);
    }
    FollowFinger(container);
}

void AddFoodColoringStepViewBase::FollowFinger(const Ref<UI::Scrollers::ItemContainer>& container) {
    if (!m_CarriedDropper || !m_CarriedDropper->GetTouchableObject()) return;
    SceneObject& dropper = m_CarriedDropper->GetObject();
    const std::optional<Bounds> drawn = FindDrawnBox(m_CarriedDropper->GetTouchableObject()->GetObject());
    // Its middle where the middle of the colour's picture was, in front of what it passes over.
    const Vector3 middle = container->GetObject().GetPosition();
    // The object's origin need not be the middle of its picture, so the difference is added. With
    // the origin at (2, 5) and the picture's middle at (2, 3) the offset is (0, 2): for a
    // container at (10, 4) the origin goes to (10, 6) and the picture is centred on (10, 4). With
    // nothing drawn, the origin itself goes to the container.
    const Vector3 offset = drawn ? dropper.GetPosition() - drawn->Center : Vector3(0);
    dropper.SetPosition({middle.x + offset.x, middle.y + offset.y, middle.z});
}

void AddFoodColoringStepViewBase::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) {
    // Taking the dropper out of the member first passes it on to OnSetFoodColoringColor.
    // DropCarriedDropper then finds nothing to destroy and only settles the tray picture. A drag
    // that made no dropper, as with the sponge or the colour already over the bowl, counts as a
    // tap.
    const Ref<FoodColoringIngredientObject> carried = std::exchange(m_CarriedDropper, nullptr);
    if (!carried) {
        OnItemTouchTap(container);
        return;
    }
    ClearColoring();
    OnSetFoodColoringColor(carried);
    DropCarriedDropper(container);
}

void AddFoodColoringStepViewBase::OnItemTouchCancel(Ref<UI::Scrollers::ItemContainer> container) {
    DropCarriedDropper(container);
}

// Ends a carry for both drop and cancel. After a cancel the carried dropper is still in the member
// and is destroyed here.
void AddFoodColoringStepViewBase::DropCarriedDropper(const Ref<UI::Scrollers::ItemContainer>& container) {
    if (const Ref<FoodColoringIngredientObject> carried = std::exchange(m_CarriedDropper, nullptr);
        carried && carried != m_SelectedFoodColoringIngredient)
        carried->GetObject().Destroy();
    // The picture returns unless its colour is the one over the bowl: cancelling blue while red is
    // selected shows blue again, while a blue just dropped and selected stays hidden.
    if (container && container->Item)
        container->Item->SetActive(container->ItemID != ColorOf(m_SelectedFoodColoringIngredient));
}

// Goes through all containers without stopping at the first match, so a colour listed twice
// changes in both places.
void AddFoodColoringStepViewBase::ShowInTray(const std::string& color, bool isShown) {
    if (color.empty() || !m_TrayController) return;
    const Ref<UI::Scrollers::ScrollItemController> scroller =
        m_TrayController->GetTrayDataController()->GetScrollItemController();
    for (int index = 0; scroller && index < scroller->GetContainerCount(); ++index)
        if (const Ref<UI::Scrollers::ItemContainer> container = scroller->GetItemContainer(index);
            container && container->ItemID == color && container->Item)
            container->Item->SetActive(isShown);
}

// Makes the dropper the selected one and takes charge of it: one that isn't kept is destroyed
// here. A different or empty colour first sends the current dropper away.
void AddFoodColoringStepViewBase::OnSetFoodColoringColor(Ref<FoodColoringIngredientObject> dropper) {
    if (!m_RecipeStep) return;
    InactivityManager::Instance()->StartInactivityObject();
    const std::string color = ColorOf(dropper);
    if (m_SelectedFoodColoringIngredient && (ColorOf(m_SelectedFoodColoringIngredient) != color || color.empty())) {
        m_SelectedFoodColoringIngredient->StopSplash();
        SlideOut(m_SelectedFoodColoringIngredient);
        // Cleared now and not when the slide ends, so the new dropper can take the place while the
        // old one is still leaving.
        m_SelectedFoodColoringIngredient = nullptr;
        ClearColoring();
    }
    // A selection that is still here has the same colour, so the dropper passed in is one too
    // many.
    if (m_SelectedFoodColoringIngredient || color.empty()) {
        if (dropper) dropper->GetObject().Destroy();
        return;
    }
    m_SelectedFoodColoringIngredient = dropper;
    ShowInTray(color, false);
    // One carried here comes on from where the finger let it go; one chosen by a tap comes in from the side.
    const bool carried = dropper->GetObject().IsActiveSelf() && dropper->GetObject().GetParent() == Ref(&GetObject());
    dropper->GetObject().SetParent(&GetObject(), carried ? eKeep::WORLD_POSE : eKeep::LOCAL_POSE);
    // Hidden until the positionner brings it in, so it isn't seen standing at its loading place
    // first.
    if (!carried) dropper->GetObject().SetActive(false);
    const Ref<SceneObject> anchor = m_Bowl ? m_Bowl->GetAddIngredientAnchor() : nullptr;
    const Vector3 position = anchor ? anchor->GetPosition() : dropper->GetObject().GetPosition();
    const Vector3 scale = anchor ? anchor->GetLocalScale() : dropper->GetObject().GetLocalScale();
    RegisterRecipeItem(dropper, position, scale, !m_DisplayIngredientOnRight, true);
    if (m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(dropper);
    dropper->TakeTapsWhileSliding();
    dropper->RegisterObserver(this);
    // The exchange returns the old value while raising the flag, so the line is spoken for the
    // first dropper and not again with each change of colour.
    if (!std::exchange(m_TapColorVOPlayed, true)) PlayCustomVO(ADD_COLOR_CUSTOM_VO_KEY);
}

void AddFoodColoringStepViewBase::SlideOut(const Ref<FoodColoringIngredientObject>& dropper) {
    if (!m_ItemPositionner || !dropper) return;
    ShowInTray(ColorOf(dropper), true);
    const Ref<BakingTouchableObject> touch = dropper->GetTouchableObject();
    const Ref<Shadow> foot = m_Bowl ? m_Bowl->GetShadow() : nullptr;
    const float scale = dropper->GetObject().GetWorldScale().y;
    // It may be sent away twice, by its last drop and by the next colour: it comes down once.
    if (touch && foot && scale > 0 && std::exchange(m_LeavingDropper, dropper) != dropper) {
        // Its tip: the lowest of its pictures, leaving out the hand that shows where to tap.
        std::optional<float> tip;
        for (const Ref<Renderer>& picture : touch->GetComponentsInChildren<Renderer>())
            if (picture->IsEnabled() && !picture->GetComponentInParent<HintAnimation>())
                tip = std::min(tip.value_or(picture->GetBounds().GetMin().y), picture->GetBounds().GetMin().y);
        const Ref<SceneObject> target = &touch->GetObject();
        // How far the tip is above the bowl's shadow, in world units. The move is local, so it is
        // divided by the scale: a tip at 500 over a shadow at 320 must fall 180, which at scale
        // 1.5 is 120 locally. A tip already at or below the shadow stays at its height.
        const float fall = tip ? *tip - foot->GetObject().GetPosition().y : 0;
        if (fall > 0)
            Tween::MoveLocal(target, target->GetLocalPosition() - Vector3(0, fall / scale, 0), DROPPER_DOWN_SECONDS)
                .Ease(eEase::IN_OUT_QUAD);
    }
    m_ItemPositionner->HideSingleItem(dropper);
}

// Play

void AddFoodColoringStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    const Ref<FoodColoringIngredientObject> dropper = subject.As<FoodColoringIngredientObject>();
    if (!dropper) return;
    // Two kinds of message arrive here, told apart by type: the pointer form of any_cast gives
    // null on a mismatch instead of throwing. Any dropper event other than an ended splash sends
    // the selected dropper away.
    if (const auto* event = std::any_cast<FoodColoringIngredientObject::eEvents>(&args)) {
        if (*event == FoodColoringIngredientObject::eEvents::SplashEnded)
            AddFoodColoring();
        else if (m_SelectedFoodColoringIngredient)
            SlideOut(m_SelectedFoodColoringIngredient);
    } else if (const auto* state = std::any_cast<RecipeItem::eItemState>(&args)) {
        if (*state == RecipeItem::eItemState::DISPLAYED)
            OnIngredientDisplayed();
        else if (*state == RecipeItem::eItemState::HIDDEN)
            OnIngredientHidden(dropper);
    }
}

void AddFoodColoringStepViewBase::OnIngredientDisplayed() {
    // Taps are taken while the dropper still slides in, so all its drops may be used before it
    // arrives. It then needs neither the idle prompt nor the hand.
    if (!m_SelectedFoodColoringIngredient || m_SelectedFoodColoringIngredient->IsAllTapDone()) return;
    InactivityManager* idle = InactivityManager::Instance();
    idle->AddInactivityObject(&m_SelectedFoodColoringIngredient->GetObject());
    idle->StartInactivityObject();
    m_SelectedFoodColoringIngredient->SetIsActive(true);
    // The hand shows where to tap before the first drop.
    m_SelectedFoodColoringIngredient->StartPulsing();
}

void AddFoodColoringStepViewBase::OnIngredientHidden(Ref<FoodColoringIngredientObject> dropper) {
    UnloadSelectedItem(dropper);
}

// Takes the reference by value, because Reset passes the member that is set to null further down.
// Observer, positionner and idle manager let go of the dropper before its object is destroyed.
void AddFoodColoringStepViewBase::UnloadSelectedItem(Ref<FoodColoringIngredientObject> dropper) {
    if (!dropper) return;
    dropper->UnregisterObserver(this);
    if (m_ItemPositionner) m_ItemPositionner->UnregisterItem(dropper);
    if (!InactivityManager::IsInstanceNull())
        InactivityManager::Instance()->RemoveInactivityObject(&dropper->GetObject());
    dropper->GetObject().Destroy();
    // Only the dropper that went clears the current one: a new colour may have come in meanwhile.
    if (dropper == m_SelectedFoodColoringIngredient) m_SelectedFoodColoringIngredient = nullptr;
    // Changing red to blue and back to red quickly can leave the first red dropper sliding out
    // while the second is selected. When the first is unloaded the colours match, so the red
    // picture stays hidden in the tray.
    if (ColorOf(dropper) != ColorOf(m_SelectedFoodColoringIngredient)) ShowInTray(ColorOf(dropper), true);
}

void AddFoodColoringStepViewBase::AddFoodColoring() {
    const std::string color = ColorOf(m_SelectedFoodColoringIngredient);
    // The drop belongs to the selected dropper, not to the sender, so a splash ending with none
    // selected adds nothing.
    if (color.empty() || !m_Bowl) return;
    // A colour the bowl doesn't hold yet replaces what is there, so two colourings don't mix.
    if (!m_Bowl->GetFoodColoringIngredients().contains(color)) m_Bowl->ClearFoodColoring();
    RecipeManager::Instance()->AddIngredientToRecipe(
        color, NUMBER_OF_DROP_BY_TAP, m_SelectedFoodColoringIngredient->GetRecipeIngredient().GetQuantityUnit());
    m_Bowl->AddFoodColoring(color, NUMBER_OF_DROP_BY_TAP);
    AddItem(color, NUMBER_OF_DROP_BY_TAP);
    const auto& added = m_RecipeStep->GetAddedItems();
    const auto found = added.find(color);
    // Counts the drops of this colour alone, with any fraction cut off. With 3 required and one
    // drop per splash, the third splash brings the button. AddItem must have run before this, or
    // the count would lag by one splash.
    if (found != added.end() && static_cast<int>(found->second) >= GetStep()->GetNumberOfRequiredDrops())
        ShowNextButton();
    PlayDropSound();
}

void AddFoodColoringStepViewBase::PlayDropSound() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    // Random clips take precedence: when there are any, the sequence is neither played nor moved
    // on.
    if (!m_RandomDropsSFX.empty()) {
        const auto& clip = m_RandomDropsSFX[Random::Index(m_RandomDropsSFX.size())];
        if (clip) audio->PlaySFX(clip);
        return;
    }
    if (m_SequentialDropsSFX.empty()) return;
    if (const auto& clip = m_SequentialDropsSFX[m_SequentialDropsSFXIndex]) audio->PlaySFX(clip);
    // Wraps round at the end, so three clips play as 0, 1, 2, 0. An empty entry is silent but
    // still uses up its turn.
    m_SequentialDropsSFXIndex = (m_SequentialDropsSFXIndex + 1) % static_cast<int>(m_SequentialDropsSFX.size());
}

// Bowl colour, added items and sound order go together: leaving one out would let the count or the
// sounds carry on from a colour no longer in the bowl.
void AddFoodColoringStepViewBase::ClearColoring() {
    if (m_Bowl) m_Bowl->ClearFoodColoring();
    m_SequentialDropsSFXIndex = 0;
    ClearAddedItems();
}

// Going back and closing

void AddFoodColoringStepViewBase::Reset() {
    RecipeStepViewBase::Reset();
    ClearColoring();
    UnloadSelectedItem(m_SelectedFoodColoringIngredient);
}

void AddFoodColoringStepViewBase::OnPreviousStep() {
    RecipeStepViewBase::OnPreviousStep();
    Reset();
    if (m_Bowl) m_Bowl->UnregisterObserver(this);
}

void AddFoodColoringStepViewBase::StartClosingSequence() {
    // Read before the base call, which may change the state, so that a repeated call doesn't stop
    // the splash and close the tray again.
    const bool wasClosed = GetState() == ViewStateId::Closed;
    RecipeStepViewBase::StartClosingSequence();
    if (wasClosed) return;
    if (m_SelectedFoodColoringIngredient) m_SelectedFoodColoringIngredient->StopSplash();
    if (m_TrayController) m_TrayController->CloseTray();
}

void AddFoodColoringStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    if (m_Bowl) m_Bowl->UnregisterObserver(this);
    if (m_SelectedFoodColoringIngredient) m_SelectedFoodColoringIngredient->UnregisterObserver(this);
    // The bowl comes from the recipe manager's list, so it is only let go here, not destroyed. A
    // dropper still being carried was not registered as a recipe item, so its object is destroyed
    // directly.
    m_Bowl = nullptr;
    m_SelectedFoodColoringIngredient = nullptr;
    if (m_CarriedDropper) m_CarriedDropper->GetObject().Destroy();
    m_CarriedDropper = nullptr;
}

}
