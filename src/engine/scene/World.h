#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The engine's own bookkeeping behind the scenes: who gets frame hooks, and what dies when.
class World {
public:
    /// Adds the components' and routines' steps to the frame.
    static void Start();
    static void Stop();

    static void AddRunning(Component& component);
    static void RemoveRunning(Component& component);
    /// Runs the started hooks that are due.
    static void StartComponents();

    static void AtEndOfFrame(Callback<> destruction);
    /// Keeps a dead thing's memory until the frame is over.
    static void Bury(std::unique_ptr<Tracked> dead);
    static void FinishFrame();

    static void TellPaused(bool isPaused);
    static void TellFocused(bool isFocused);
    static void TellQuitting();

    /// The inactive parent of all loaded templates.
    static SceneObject& GetTemplateShelf();
    static std::vector<Ref<SceneObject>> GetActiveObjects();
    static std::vector<Component*> GetComponents(eSearch search);

private:
    static void RunFrameHook(void (Component::*hook)());
    static void RunFixedSteps();
    static void TidyRunning();
    static void TellCreated(const std::function<void(Component&)>& tell);
    static std::vector<SceneObject*> GetHolders();
};

}
