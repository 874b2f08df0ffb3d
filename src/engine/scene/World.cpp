/*
 * Runs the components' frame hooks and settles when dead things are freed. Start hooks the walks
 * into FrameLoop; each walk first runs the started hooks that are due, then tidies the list of
 * running components and calls them in frame order. Components may join or leave during a walk:
 * joining appends, leaving puts a null in the slot, and the next tidying cleans up. FinishFrame
 * runs the postponed destructions, drops ended routines and only then empties the graveyard.
 */
#include "engine/scene/World.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Engine {

namespace {

struct WorldState {
    /// A component that stops running leaves a null here until the next walk.
    std::vector<Component*> Running;
    // False once a component has joined or left. Even then the index that each listed component
    // holds points at its own slot.
    bool IsRunningTidy = true;
    std::vector<Ref<Component>> Unstarted;
    std::vector<Callback<>> Destructions;
    std::vector<std::unique_ptr<Tracked>> Graveyard;
    std::unique_ptr<SceneObject> TemplateShelf;

    static WorldState& Get() {
        static auto* state = new WorldState;
        return *state;
    }
};

}

void World::Start() {
    // The shelf belongs to no scene and its hierarchy flag stays at the initial false, which keeps
    // the templates below it inactive. GetTemplateShelf needs this to have run.
    WorldState::Get().TemplateShelf.reset(new SceneObject(""));
    FrameLoop::Append(ePhase::FIXED_UPDATE, typeid(Component), &RunFixedSteps);
    FrameLoop::Append(ePhase::UPDATE, typeid(Component), [] { RunFrameHook(&Component::EachFrame); });
    FrameLoop::Append(ePhase::UPDATE, typeid(Routine), [] {
        // Components that the EachFrame hooks have just enabled get their started hook before any
        // routine resumes here.
        StartComponents();
        Routines::ResumeAfterUpdate();
    });
    FrameLoop::Append(ePhase::LATE_UPDATE, typeid(Component), [] { RunFrameHook(&Component::AfterFrame); });
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(Routine), [] { Routines::Resume(Wait::eKind::END_OF_FRAME); });
}

void World::Stop() {
    Routines::Clear();
    // Destructions still waiting run now, while the state they use is there; the next line
    // replaces all of it.
    FinishFrame();
    WorldState::Get() = {};
}

void World::AddRunning(Component& component) {
    WorldState& state = WorldState::Get();
    component.m_RunningIndex = static_cast<int>(state.Running.size());
    state.Running.push_back(&component);
    state.IsRunningTidy = false;
    if (!component.m_IsStarted) state.Unstarted.emplace_back(component);
}

// The component must be in the list. Its slot is emptied rather than erased, so a walk in progress
// and the other indices stay right: when B leaves A, B, C, C keeps index 2 until tidying makes it
// 1.
void World::RemoveRunning(Component& component) {
    WorldState& state = WorldState::Get();
    state.Running[component.m_RunningIndex] = nullptr;
    state.IsRunningTidy = false;
}

void World::TidyRunning() {
    WorldState& state = WorldState::Get();
    if (std::exchange(state.IsRunningTidy, true)) return;
    std::erase(state.Running, nullptr);
    const auto isEarlier = [](Component* a, Component* b) { return a->GetFrameOrder() < b->GetFrameOrder(); };
    // The sort is stable, so components of equal frame order run in the order they joined. Most
    // walks find the list sorted already and skip it.
    if (!std::is_sorted(state.Running.begin(), state.Running.end(), isEarlier))
        std::stable_sort(state.Running.begin(), state.Running.end(), isEarlier);
    // RemoveRunning goes by these indices, so they have to match the slots again after erasing and
    // sorting.
    int index = 0;
    for (Component* component : state.Running)
        component->m_RunningIndex = index++;
}

void World::StartComponents() {
    WorldState& state = WorldState::Get();
    // Started hooks can enable further components, so batches are taken until none is left. One
    // that was switched off meanwhile is dropped here and queued again by AddRunning. One that got
    // queued twice starts once, because the flag is set before its hook runs.
    while (!state.Unstarted.empty())
        for (const Ref<Component>& component : std::exchange(state.Unstarted, {}))
            if (component && component->m_IsRunning && !std::exchange(component->m_IsStarted, true))
                component->RunHook(&Component::WhenStarted);
}

void World::RunFrameHook(void (Component::*hook)()) {
    StartComponents();
    TidyRunning();
    // By index, because hooks enable others and so grow the list; those wait for the next walk.
    const std::vector<Component*>& running = WorldState::Get().Running;
    // Each slot is read afresh, so a component that an earlier hook switched off shows up as null,
    // and a list that grew into new storage does no harm.
    for (size_t i = 0, count = running.size(); i < count; ++i) // NOLINT(modernize-loop-convert)
        if (Component* component = running[i]) component->RunHook(hook);
}

void World::RunFixedSteps() {
    StartComponents();
    // A frame may have no fixed step or several. RunFrameHook starts and tidies anew in each, so
    // what one step creates takes part in the next.
    while (Time::NextFixedStep()) {
        RunFrameHook(&Component::EachFixedStep);
        Routines::Resume(Wait::eKind::FIXED_STEP);
    }
}

void World::AtEndOfFrame(Callback<> destruction) { WorldState::Get().Destructions.push_back(std::move(destruction)); }
void World::Bury(std::unique_ptr<Tracked> dead) { WorldState::Get().Graveyard.push_back(std::move(dead)); }

void World::FinishFrame() {
    WorldState& state = WorldState::Get();
    // A destruction may queue another, which then still runs in this frame.
    while (!state.Destructions.empty())
        for (const Callback<>& destroy : std::exchange(state.Destructions, {}))
            destroy();
    // A routine's locals may still refer to its dead owner, so they go first.
    Routines::DropEnded();
    // The list is emptied before the old contents are freed, so a destructor that buries something
    // adds to a fresh list and not to the one being cleared.
    std::exchange(state.Graveyard, {});
}

void World::TellCreated(const std::function<void(Component&)>& tell) {
    // Works on a list of Refs taken beforehand, since a told component may destroy or switch off
    // later ones. Errors are caught one by one, so the remaining components still hear the news.
    for (const Ref<Component>& component : FindComponents<Component>()) {
        try {
            if (component && component->GetObject().IsActiveInHierarchy()) tell(*component);
        } catch (const std::exception& error) {
            Log::Exception(error, component ? component->GetLogName() : "");
        }
    }
}

void World::TellPaused(bool isPaused) {
    TellCreated([isPaused](Component& component) { component.WhenAppPaused(isPaused); });
}

void World::TellFocused(bool isFocused) {
    TellCreated([isFocused](Component& component) { component.WhenAppFocused(isFocused); });
}

void World::TellQuitting() {
    TellCreated([](Component& component) { component.WhenAppQuits(); });
}

SceneObject& World::GetTemplateShelf() { return *WorldState::Get().TemplateShelf; }

std::vector<SceneObject*> World::GetHolders() {
    std::vector<SceneObject*> holders;
    for (const Ref<Scene>& scene : Scenes::GetLoaded())
        holders.push_back(&scene->GetHolder());
    // The kept objects come last, so a search meets those of the loaded scenes first. After
    // Scenes::Stop there is no kept scene.
    if (const Ref<Scene> kept = Scenes::GetKept()) holders.push_back(&kept->GetHolder());
    return holders;
}

std::vector<Ref<SceneObject>> World::GetActiveObjects() {
    std::vector<Ref<SceneObject>> objects;
    for (SceneObject* holder : GetHolders())
        holder->CollectTree(objects, eSearch::ACTIVE_ONLY);
    // CollectTree starts with the holder itself, which is no object of the game; having a scene
    // pointer gives it away.
    std::erase_if(objects,
                  [](const Ref<SceneObject>& object) { return object->m_Scene || !object->IsActiveInHierarchy(); });
    return objects;
}

std::vector<Component*> World::GetComponents(eSearch search) {
    std::vector<Component*> components;
    for (SceneObject* holder : GetHolders())
        holder->CollectComponents(components, search);
    if (search == eSearch::ACTIVE_ONLY)
        std::erase_if(components, [](Component* component) { return !component->GetObject().IsActiveInHierarchy(); });
    return components;
}

}
