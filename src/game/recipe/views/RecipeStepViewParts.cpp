/*
 * Supplies the working parts of the step screen that its life cycle calls on: placing items and
 * the tray, choosing and swapping appliances, running the step's actions, playing voice lines, and
 * reporting choices to telemetry and orders. Most of it reads the current step's data and passes
 * the work to the recipe manager, the voice controller or the recipe hooks. An appliance choice
 * leads to InitAppliance, which starts play, while a swap during play changes the tool without
 * starting the step again. Names of added items gather in one list until the screen leaves the
 * step, when they are logged.
 */
#include "engine/render/PictureHold.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryContext.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/appliances/ApplianceToolSelectionButton.h"
#include "game/recipe/orders/IBakingOrdersService.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/recipe/voice/BakingVOController.h"

// The step screen's items, tray, appliances, actions, voice and telemetry.

namespace Kelto::Baking {

namespace {

// Asks for one random cue from each group that has any, in order: three filled groups give three
// lines, and an empty group is skipped.
void PlayGroups(const std::vector<RecipeStep::VOGroup>& groups) {
    for (const RecipeStep::VOGroup& group : groups)
        if (!group.empty()) BakingVOController::Instance()->PlayRandomVO(group);
}

// The pointer leads into the step's own map, so it must not be kept after the map changes. Null
// means that the key is absent, which differs from a key with an empty group.
const RecipeStep::VOGroup* FindCues(const RecipeStep::KeyedVOGroups& groups, const std::string& key) {
    const auto found = groups.find(key);
    return found == groups.end() ? nullptr : &found->second;
}

}

// Items

void RecipeStepViewBase::RegisterRecipeItem(Ref<RecipeItem> recipeItem, Vector3 displayPosition, Vector3 displayScale,
                                            bool fromLeftSide, bool shouldMove) {
    if (!recipeItem) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const std::string& id = recipeItem->GetItemID();
    const std::shared_ptr<RecipeStep> previous = manager->GetPreviousRecipeStep();
    const std::shared_ptr<RecipeStep> next = manager->GetNextRecipeStep();
    // An item shared with a neighbouring step stays in place across the change. A bowl used in
    // steps 1 and 2 but not 3 slides in at step 1 and stays; at step 2 it does not slide in again,
    // but it is marked to hide on the way to step 3.
    const bool usedBefore = previous && previous->IsUsingComponent(id);
    // With no next step the item is marked to hide as well.
    const bool hideOnNext = !next || !next->IsUsingComponent(id);
    recipeItem->SetupRecipeItem(displayPosition, displayScale, fromLeftSide, !usedBefore, hideOnNext, shouldMove);
    if (m_ItemPositionner) m_ItemPositionner->RegisterItem(recipeItem);
}

void RecipeStepViewBase::UnregisterRecipeItem(Ref<RecipeItem> recipeItem) {
    if (m_ItemPositionner) m_ItemPositionner->UnregisterItem(recipeItem);
}

Ref<SceneSetup> RecipeStepViewBase::GetSceneSetup() const {
    if (m_SceneSetups.empty() || !m_RecipeStep) return nullptr;
    const int index = m_RecipeStep->GetSceneSetupIndex();
    // The index comes from the step's data and the list from the scene, so they may not agree.
    // With three setups, 0 to 2 are valid, while -1 or 3 gives null.
    return index >= 0 && index < static_cast<int>(m_SceneSetups.size()) ? m_SceneSetups[index] : nullptr;
}

void RecipeStepViewBase::LoadSceneSetups() {
    if (m_SceneSetups.empty() || !m_RecipeStep) return;
    // The full list goes along with the chosen setup, which can be null when the step's index is
    // out of range.
    RecipeHooks::SceneSetupChosen(m_SceneSetups, GetSceneSetup());
}

void RecipeStepViewBase::LoadTray() {
    // A step without tray data leaves m_TrayController null, so its users must check it, as
    // ShowNextButton does.
    if (!m_RecipeStep || !m_RecipeStep->GetBakingTrayData()) return;
    m_TrayController = RecipeHooks::LoadTray(*m_RecipeStep->GetBakingTrayData());
    if (m_TrayController) InitTray();
}

void RecipeStepViewBase::InitTray() {
    // With no anchor in the scene the tray is placed on the screen's own object.
    if (!m_TrayAnchor) m_TrayAnchor = &GetObject();
    RecipeHooks::TrayPlaced(m_TrayController, m_TrayAnchor);
}

// Appliances

void RecipeStepViewBase::OnApplianceSelection() {
    // No appliance starts the step directly, one is loaded without asking, and two or more go
    // through the menu path. When m_LoadApplianceOnViewOpened is off, the step starts here without
    // loading an appliance.
    const size_t appliances = m_RecipeStep ? m_RecipeStep->GetAppliances().size() : 0;
    if (!m_LoadApplianceOnViewOpened || appliances == 0)
        OnStepStarted();
    else if (appliances >= 2)
        LoadApplianceMenu();
    else
        InitAppliance(LoadApplianceTool(m_RecipeStep->GetAppliances().front()));
}

// Relies on m_RecipeStep being set; OnApplianceSelection comes here only after counting at least
// two appliances on it.
void RecipeStepViewBase::LoadApplianceMenu() {
    if (m_RecipeStep->GetSelectAppliance()) {
        const FlowParameters parameters{{"ApplianceList", m_RecipeStep->GetAppliances()},
                                        {"CurrentStepID", m_RecipeStep->GetStepIndex()}};
        // The menu opens on top of this screen, and the step has not started yet. The chosen name
        // comes back in the parameters that OnFocusGain reads, and InitAppliance then starts play.
        FlowManager::Instance()->TriggerAction(APPLIANCE_MENU_ACTION, parameters, {}, eLoadMode::ADDITIVE);
        return;
    }
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    // A step that does not ask reuses the choice an earlier step recorded for the same appliance
    // type.
    const auto chosen = recipe ? recipe->GetSelectedAppliances().find(m_RecipeStep->GetApplianceType())
                               : OrderedMap<std::string, std::string>::iterator();
    if (!recipe || chosen == recipe->GetSelectedAppliances().end()) {
        // A recipe that reuses a choice nobody made is broken; the step does not start.
        Log::Error("No appliance selected");
        return;
    }
    InitAppliance(LoadApplianceTool(chosen->second));
}

Ref<ApplianceTool> RecipeStepViewBase::LoadApplianceTool(const std::string& applianceName) {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const Ref<ApplianceTool> tool = manager->GetTool(applianceName);
    // A tool that is not persistent is attached to this screen and so belongs to its object tree.
    // A persistent one keeps its parent, as it has to outlast the step.
    if (tool && !manager->IsPersistentTool(applianceName)) tool->GetObject().SetParent(&GetObject());
    // An appliance chosen from its menu comes with pictures still being decoded, as a new screen does: the picture on
    // the screen stays while they reach the device, rather than the next frame waiting for them all.
    Engine::PictureHold::Watch();
    const Ref<Recipe> recipe = manager->GetRecipe();
    // The choice is recorded under the appliance type only by steps that let the child choose, so
    // that later steps of that type can find it in LoadApplianceMenu.
    if (recipe && m_RecipeStep && m_RecipeStep->GetSelectAppliance() && !m_RecipeStep->GetApplianceType().empty())
        recipe->GetSelectedAppliances()[m_RecipeStep->GetApplianceType()] = applianceName;
    return tool;
}

// Setting the tool also starts the step, even when the tool is null. To change tools during play
// use ReplaceAppliance, which does not replay the intro.
void RecipeStepViewBase::InitAppliance(Ref<ApplianceTool> appliance) {
    m_CurrentApplianceTool = appliance;
    OnStepStarted();
}

// A null tool is ignored, so the current one stays in use.
void RecipeStepViewBase::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    if (appliance) m_CurrentApplianceTool = appliance;
}

// Goes round the list: with "whisk", "mixer" and "fork", the one after "fork" is at (2 + 1) % 3 =
// 0, "whisk". A name not in the list gives the first entry, and an empty list gives an empty
// string. The caller must have checked m_RecipeStep.
std::string RecipeStepViewBase::GetApplianceAfter(const std::string& name) const {
    const std::vector<std::string>& appliances = m_RecipeStep->GetAppliances();
    if (appliances.empty()) return {};
    const auto found = std::ranges::find(appliances, name);
    return found == appliances.end() ? appliances.front()
                                     : appliances[(found - appliances.begin() + 1) % appliances.size()];
}

// Swaps to the next appliance when the selection button is pressed. If any check or the loading
// fails, the current tool and the button's picture stay as they are.
void RecipeStepViewBase::SelectNextApplianceTool(Ref<ApplianceTool> appliance) {
    if (!appliance) {
        Log::Error("ApplianceTool is null. ({})", GetObject().GetPath());
        return;
    }
    if (appliance->GetItemID().empty()) {
        Log::Error("ApplianceTool item ID is null or empty. ({})", GetObject().GetPath());
        return;
    }
    if (!m_RecipeStep) return;
    const std::string next = GetApplianceAfter(appliance->GetItemID());
    if (next.empty()) return;
    // Loading also records the new name as the recipe's choice when the step lets the child
    // select.
    const Ref<ApplianceTool> tool = LoadApplianceTool(next);
    if (!tool) return;
    ReplaceAppliance(tool);
    // The button shows what the next press would bring, so it has to be updated after each swap.
    InitializeApplianceToolSelectionButton(tool);
}

void RecipeStepViewBase::InitializeApplianceToolSelectionButton(Ref<ApplianceTool> appliance) {
    if (!m_ApplianceToolSelectionButton || !m_RecipeStep) return;
    const std::vector<std::string>& appliances = m_RecipeStep->GetAppliances();
    // With fewer than two appliances there is nothing to swap to, so the button is hidden.
    if (appliances.size() < 2) {
        m_ApplianceToolSelectionButton->GetObject().SetActive(false);
        return;
    }
    if (!appliance) return;
    // The picture is that of the appliance after the current one: of two, if the current one is at
    // index 1, (1 + 1) % 2 = 0 shows the first. An appliance that is not in the list leaves the
    // picture unchanged.
    for (size_t i = 0; i < appliances.size(); ++i)
        if (appliances[i] == appliance->GetItemID())
            m_ApplianceToolSelectionButton->SetVisual(appliances[(i + 1) % appliances.size()]);
}

void RecipeStepViewBase::ShowApplianceSelectionButton() {
    if (m_ApplianceToolSelectionButton) m_ApplianceToolSelectionButton->GetObject().SetActive(true);
}

void RecipeStepViewBase::HideApplianceSelectionButton() {
    if (m_ApplianceToolSelectionButton) m_ApplianceToolSelectionButton->GetObject().SetActive(false);
}

// Actions

void RecipeStepViewBase::ExecuteActions(RecipeAction::eActionTime actionTime) {
    if (!m_RecipeStep) return;
    // The list is copied, so the loop does not depend on the step's own list staying unchanged
    // while actions run.
    const std::vector<RecipeAction> actions = m_RecipeStep->GetActions();
    for (const RecipeAction& action : actions)
        if (action.GetActionTime() == actionTime) ExecuteAction(action);
}

// An action whose item cannot be found is skipped, and so is one of a type not listed here, so a
// step can name an item that is no longer there.
void RecipeStepViewBase::ExecuteAction(const RecipeAction& action) {
    if (RecipeManager::IsInstanceNull()) return;
    const Ref<RecipeItem> item = RecipeManager::Instance()->GetRecipeItem(action.GetItemID());
    if (!item) return;
    const std::string& type = action.GetActionType();
    if (type == RecipeAction::ACTION_COPY_KEY)
        item->Copy();
    else if (type == RecipeAction::ACTION_RESET_KEY)
        item->Reset();
    else if (type == RecipeAction::ACTION_UPDATE_STATE_KEY)
        item->UpdateState(0);
    else if (type == RecipeAction::ACTION_DESTROY_KEY)
        DestroyItem(item);
}

// Kept as a separate virtual method so that a kind of step can change what the destroy action
// does.
void RecipeStepViewBase::DestroyItem(Ref<RecipeItem> recipeItem) { RecipeManager::Instance()->DestroyItem(recipeItem); }

// What the child adds

void RecipeStepViewBase::AddItem(const std::string& item, float quantity) {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    if (m_RecipeStep) {
        if (m_RecipeStep->GetSaveItems()) manager->AddToSaveItemList(item, m_RecipeStep->GetStepNickName());
        // The step is updated before the event and the voice line, so a listener that looks at the
        // step finds the new item already in it.
        m_RecipeStep->AddItem(item, quantity);
        // A name is kept once however often it is added: "sugar", "milk" and "sugar" again leave
        // two entries, and so two item events in LogTelemetryEvents. Empty names are left out.
        if (!item.empty() && std::ranges::find(m_ItemsForTelemetry, item) == m_ItemsForTelemetry.end())
            m_ItemsForTelemetry.push_back(item);
        SendEvent(ADD_ITEM_EVENT_NAME, item);
        PlayCustomVO(ADD_ITEM_CUSTOM_VO_KEY);
    }
    // The event holds a single choice, so the last item added replaces the one before.
    manager->GetBakeStepEvent().StepChoice = item;
    // Orders are checked after the step has taken the item, since the service is handed the step
    // itself.
    UpdateSpecialOrderRequests();
}

void RecipeStepViewBase::RemoveItem(const std::string& item, float quantity) {
    if (m_RecipeStep) {
        if (m_RecipeStep->GetSaveItems())
            RecipeManager::Instance()->RemoveFromSaveItemList(item, m_RecipeStep->GetStepNickName());
        m_RecipeStep->RemoveItem(item, quantity);
        // AddItem keeps names unique, so this takes out one entry at most. The item is then not
        // reported unless it is added again.
        std::erase(m_ItemsForTelemetry, item);
    }
    UpdateSpecialOrderRequests();
}

void RecipeStepViewBase::ClearAddedItems() {
    if (m_RecipeStep) m_RecipeStep->ClearAddedItems();
}

// Without a listener in the scene the event goes nowhere, so senders need not check for one.
void RecipeStepViewBase::SendEvent(const std::string& eventName, const std::any& parameter) {
    if (m_RecipeStepListener) m_RecipeStepListener->OnRecipeStepEvent(this, m_RecipeStep.get(), eventName, parameter);
}

// Voice-overs

void RecipeStepViewBase::SetupVOAnimation() {
    const Ref<BakingVOController> voice = BakingVOController::Instance();
    if (m_DisplayVOAnimation)
        voice->CreateWindow(true);
    else
        voice->RemoveWindow(true, true, true);
}

// Returns true only when the first-time lines were played in place of the usual intro. On false,
// PlayIntroVOs goes on with the ordinary groups, so a recipe without special lines still has an
// intro.
bool RecipeStepViewBase::PlayFTUXIntroVOs() {
    if (!m_RecipeStep || !IsFirstTimeRecipe() || m_RecipeStep->GetFTUXIntroVOs().empty()) return false;
    PlayGroups(m_RecipeStep->GetFTUXIntroVOs());
    return true;
}

void RecipeStepViewBase::PlayIntroVOs() {
    if (!m_RecipeStep || PlayFTUXIntroVOs()) return;
    PlayGroups(m_RecipeStep->GetIntroVOs());
}

void RecipeStepViewBase::PlayOutroVOs() {
    if (!m_RecipeStep) return;
    PlayGroups(m_RecipeStep->GetOutroVOs());
    // The flag depends on there being groups, not on a line being heard. If the groups are all
    // empty, or the voice plays nothing, EachFrame finds the controller free to play and ends the
    // outro, so the step is not stuck.
    m_PlayingOutroVOs = !m_RecipeStep->GetOutroVOs().empty();
    // OnOutroVOsEnded removes this callback when it accepts the end of the outro, and ignores a
    // call that comes while the flag is off.
    BakingVOController::Instance()->m_OnQueuedVOsEnded.Add(this, &RecipeStepViewBase::OnOutroVOsEnded);
}

// True means that the step has the key, not that a line was heard: the controller decides what to
// play from the group.
bool RecipeStepViewBase::PlayCustomVO(const std::string& customVOKey) {
    const RecipeStep::VOGroup* cues = m_RecipeStep ? FindCues(m_RecipeStep->GetCustomVOs(), customVOKey) : nullptr;
    if (!cues) return false;
    BakingVOController::Instance()->PlayRandomVO(*cues);
    return true;
}

bool RecipeStepViewBase::PlayPromptVO(const std::string& promptVOKey) {
    if (!m_RecipeStep) return false;
    const auto found = m_RecipeStep->GetPromptVOs().find(promptVOKey);
    if (found == m_RecipeStep->GetPromptVOs().end()) return false;
    BakingVOController::Instance()->PlayRandomVO(found->second);
    // The time index goes up for all cues of the key, not just the one that was picked, so they
    // stay in step. The key was found above, so the lookup by operator[] adds no entry.
    for (BakingVOController::sVOInfo& cue : m_RecipeStep->GetPromptVOs()[promptVOKey])
        ++cue.m_CurrentTimeIndex;
    return true;
}

// Zero stands for a stopped countdown: UpdatePrompt does nothing until ResumePrompt sets a time
// again.
void RecipeStepViewBase::PausePrompt() { m_CurrentTimeRemainingToPlayVOPrompt = 0; }

// The countdown starts from the full time and not from what was left. A step with no prompt key
// gets zero, which keeps it off.
void RecipeStepViewBase::ResumePrompt() {
    m_CurrentTimeRemainingToPlayVOPrompt =
        !m_RecipeStep || m_RecipeStep->GetCurrentPromptKey().empty() ? 0 : m_RecipeStep->GetCurrentPromptTime();
}

void RecipeStepViewBase::UpdatePrompt() {
    if (!m_RecipeStep || m_RecipeStep->GetCurrentPromptKey().empty() || m_CurrentTimeRemainingToPlayVOPrompt <= 0)
        return;
    // Any speech sets the wait back to its full length, so that only unbroken silence counts. With
    // a prompt time of 10, after 7 quiet seconds 3 are left; a line then puts it back to 10.
    if (!BakingVOController::Instance()->CanPlayVO()) {
        m_CurrentTimeRemainingToPlayVOPrompt = m_RecipeStep->GetCurrentPromptTime();
        return;
    }
    m_CurrentTimeRemainingToPlayVOPrompt -= Time::Delta();
    if (m_CurrentTimeRemainingToPlayVOPrompt > 0) return;
    // The countdown is set again before the prompt plays, so the reminder repeats for as long as
    // the child does nothing.
    m_CurrentTimeRemainingToPlayVOPrompt = m_RecipeStep->GetCurrentPromptTime();
    PlayPromptVO(m_RecipeStep->GetCurrentPromptKey());
}

// Telemetry

void RecipeStepViewBase::LogTelemetryEvents() {
    // Without a current context nothing is logged, and OnNextStep clears the item list all the
    // same.
    const std::shared_ptr<TelemetryContext> context = KeltoTelemetry::GetCurrentContext();
    if (!context) return;
    const std::string& name = context->GetContextName();
    if (m_CurrentApplianceTool) {
        TelemetryEvent event(name);
        event.AddParameter(TELEMETRY_SELECTED_APPLIANCE_KEY, m_CurrentApplianceTool->GetItemID());
        context->AddEvent(std::move(event));
    }
    // One event goes out per item, besides the one for the appliance: a mixer with two items makes
    // three events.
    for (const std::string& item : m_ItemsForTelemetry) {
        TelemetryEvent event(name);
        event.AddParameter(TELEMETRY_ITEM_SELECTED, item);
        context->AddEvent(std::move(event));
    }
    // A step with neither an appliance nor items still sends one bare event, so that the visit is
    // counted.
    if (!m_CurrentApplianceTool && m_ItemsForTelemetry.empty()) context->AddEvent(TelemetryEvent(name));
}

// Orders

void RecipeStepViewBase::UpdateSpecialOrderRequests() {
    // Does nothing until OnViewLoaded has fetched the service, or when there is none, so AddItem
    // and RemoveItem can call it freely.
    if (m_OrdersService && m_RecipeStep) m_OrdersService->UpdateSpecialOrderRequests(*m_RecipeStep);
}

void RecipeStepViewBase::UpdateSpecialOrderStatus() {
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    const std::shared_ptr<IBakingOrder> order = recipe ? recipe->GetCurrentOrder() : nullptr;
    // An order is marked complete once; later calls stop here and do not set the manager's flag
    // again.
    if (!order || order->IsCompleted()) return;
    order->SetIsCompleted(true);
    RecipeManager::Instance()->SetCompletedSpecialOrder(true);
}

std::optional<std::vector<std::string>> RecipeStepViewBase::GetSpecialOrderRequestValues() const {
    if (!m_RecipeStep || m_RecipeStep->GetSpecialOrderType().empty() || !m_OrdersService ||
        !m_OrdersService->FindActiveOrder())
        return std::nullopt;
    return std::vector<std::string>();
}

// Outside a first-time recipe any item will do. Within one, a missing or empty list of values sets
// no limit either; otherwise the item's ID must be in the list.
bool RecipeStepViewBase::SatisfiesFirstTimeUserExperienceSpecialOrderRequest(const std::string& itemID) const {
    if (!IsFirstTimeRecipe()) return true;
    const std::optional<std::vector<std::string>> values = GetSpecialOrderRequestValues();
    return !values || values->empty() || std::ranges::find(*values, itemID) != values->end();
}

}
