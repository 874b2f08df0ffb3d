/*
 * Runs start-up as a state machine that advances frame by frame. The listed modules are copied
 * into a queue on creation, and a frame with no module in progress takes the next one, subscribes
 * to its outcome and starts it. Success, or a failure that does not halt, clears the current
 * module and lets the queue move on. When the queue is used up, the game's initializer is loaded,
 * and its success, or its absence, leads to hiding the screen and running the closing actions.
 */
#include "framework/foundation/initialization/AppInitializer.h"

#include "engine/platform/Application.h"
#include "framework/foundation/initialization/GameInitializer.h"

namespace Kelto {

REGISTER_TYPE(ScriptableAction, Asset);
REGISTER_TYPE(AppInitializer, Component);

void AppInitializer::Describe(Fields<AppInitializer>& fields) {
    fields.Optional("moduleInitializers", &AppInitializer::_moduleInitializers);
    fields.Optional("postInitializationActions", &AppInitializer::_postInitializationActions);
}

void AppInitializer::Show(Ref<InitializationScreen> screen) {
    RequireArgument(screen, "screen");
    s_initializationScreen = Instantiate(screen);
    s_initializationScreen->Hidden.Add(&OnHidden);
    s_initializationScreen->Show();
}

void AppInitializer::Quit() { Application::Quit(); }

void AppInitializer::WhenCreated() {
    // The list itself stays untouched, as the run consumes only this copy.
    _queuedInitializers.emplace(_moduleInitializers.begin(), _moduleInitializers.end());
}

void AppInitializer::EachFrame() {
    // No queue means that the modules have been handed over already; an empty queue means that
    // they have just run out. A module that reports later keeps this waiting over as many frames
    // as it needs.
    if (!_queuedInitializers || _currentInitializer) return;
    if (_queuedInitializers->empty()) {
        // Dropped before the hand-over, so that later frames stop at the first check and the game
        // is initialized only once.
        _queuedInitializers.reset();
        return InitializeGame();
    }
    Process();
    // Most modules are done at once; waiting out a whole frame for each would only keep the child waiting.
    if (!_currentInitializer) Application::HurryNextFrame();
}

void AppInitializer::OnHidden(Ref<InitializationScreen> screen) {
    screen->Hidden.Remove(&OnHidden);
    screen->Destroy();
}

void AppInitializer::Process() {
    // A null entry leaves the current module empty, so the next frame simply takes the entry after
    // it.
    const auto module = _currentInitializer = _queuedInitializers->front();
    _queuedInitializers->pop_front();
    if (!module) return;
    // Subscribed before the start, because a module may report from inside Initialize. The current
    // module is then empty again by the time this method returns.
    module->Failed.AddOnce(this, &AppInitializer::OnFailed);
    module->Succeeded.AddOnce(this, &AppInitializer::OnSucceeded);
    module->Initialize();
}

void AppInitializer::OnSucceeded(ScriptableInitializer& initializer) {
    // A module that reports a second time must not end the turn of another.
    if (&initializer == _currentInitializer.get()) _currentInitializer = nullptr;
}

void AppInitializer::OnFailed(ScriptableInitializer& initializer) {
    // On a halt the current module also stays set, which blocks the queue even if the component
    // were enabled again.
    if (initializer.GetHaltOnFailure())
        SetEnabled(false);
    else
        OnSucceeded(initializer);
}

void AppInitializer::InitializeGame() {
    Guarded({}, [this] {
        if (const auto initializer = Resources::Load<GameInitializer>(GameInitializerPath)) {
            initializer->Succeeded.AddOnce(this, &AppInitializer::OnGameInitializerSuccess);
            initializer->Initialize();
        } else {
            Log::Warning("Missing GameInitializer (\"Resources/{0}\").", GameInitializerPath);
            Finish();
        }
    });
}

void AppInitializer::OnGameInitializerSuccess(ScriptableInitializer& initializer) {
    initializer.Succeeded.Remove(this, &AppInitializer::OnGameInitializerSuccess);
    Finish();
}

void AppInitializer::Finish() {
    // There is no screen when the settings name none.
    if (s_initializationScreen) s_initializationScreen->Hide();
    for (const auto& action : _postInitializationActions)
        if (action) action->Invoke();
    // Set last, so an action that asks HasFinished still gets false.
    _hasFinished = true;
}

}
