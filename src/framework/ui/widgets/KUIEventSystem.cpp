/*
 * Turns a drag distance in inches into an event system's threshold, and lets a registry switch
 * event systems on and off. At start the threshold is worked out from the canvas's camera and the
 * screen's height and density. The controller can register itself at creation; enabling it also
 * makes its system the current one, which is where `SetSelectedObject` looks.
 */
#include "framework/ui/widgets/KUIEventSystem.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/ui/widgets/KUICanvas.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIEventSystem, EventSystem);
REGISTER_TYPE(KUIEventSystemController, Component);

void KUIEventSystem::Describe(Fields<KUIEventSystem>& fields) {
    fields.Optional("canvas", &KUIEventSystem::_canvas);
    fields.Optional("thresholdInches", &KUIEventSystem::_thresholdInches);
}

void KUIEventSystem::WhenStarted() {
    EventSystem::WhenStarted();
    SetPhysicalDragThreshold(_canvas, _thresholdInches);
}

int KUIEventSystem::InchesToPixels(float orthographicSize, float inches) {
    // A screen 1920 pixels high at 480 dpi is 4 inches high, so half an inch under an orthographic
    // size of 960 gives 960 * 0.125 = 120. Any fraction is cut off.
    const float screenInches = static_cast<float>(Screen::GetNativeSize().y) / Window::GetDpi();
    return static_cast<int>(orthographicSize * (inches / screenInches));
}

void KUIEventSystem::SetPhysicalDragThreshold(const Ref<KUICanvas>& canvas, float thresholdInches) {
    // Without a canvas or a camera the threshold stays as it was.
    if (!canvas) return;
    const Ref<Camera> camera = canvas->GetCamera();
    if (!camera) return;
    SetDragThreshold(InchesToPixels(camera->GetOrthographicSize(), thresholdInches));
    if (const Ref<Engine::EventSystem> current = Engine::EventSystem::GetCurrent())
        Log::Info("Current event system: {}", current->GetName());
}

void KUIEventSystem::SetSelectedObject(Ref<SceneObject> selected) {
    if (const Ref<Engine::EventSystem> current = Engine::EventSystem::GetCurrent())
        current->SetSelected(std::move(selected));
}

void KUIEventSystemController::Describe(Fields<KUIEventSystemController>& fields) {
    fields.Optional("eventSystem", &KUIEventSystemController::EventSystem);
    fields.Optional("registerOnAwake", &KUIEventSystemController::_registerOnAwake);
    fields.Optional("activeOnRegistered", &KUIEventSystemController::_activeOnRegistered);
}

std::string KUIEventSystemController::GetId() const { return GetName(); }

void KUIEventSystemController::DisableInputSystem() {
    if (EventSystem) EventSystem->SetEnabled(false);
}

void KUIEventSystemController::EnableInputSystem() {
    if (!EventSystem) return;
    EventSystem->SetEnabled(true);
    // The one system that is on takes the touches, whichever was current before.
    Engine::EventSystem::SetCurrent(EventSystem);
}

void KUIEventSystemController::WhenCreated() {
    // A system assigned in the fields wins over one on the same object.
    if (!EventSystem) EventSystem = GetComponent<Engine::EventSystem>();
    if (_registerOnAwake) InputSystemHandler::RegisterSystem(Ref<IInputSystemController>(this), _activeOnRegistered);
}

void KUIEventSystemController::WhenDestroyed() {
    InputSystemHandler::DeregisterSystem(Ref<IInputSystemController>(this));
}

}
