/*
 * Pools a fixed set of finger objects and ties them to touches. A new touch moves a finger from
 * the inactive list to the available list and the map of active ones; Take removes it from the
 * available list for a gesture, and SetFingerAvailable gives it back. Lifting returns it to the
 * inactive list. UpdateFingers may run more than once a frame, since a touch already in the map is
 * passed over.
 */
#include "framework/ui/components/scrollers/transform/FingerController.h"

#include "engine/input/Input.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/transform/FingerComponent.h"

#include <ranges>

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(FingerController, Component);

void FingerController::WhenStarted() {
    for (int i = 0; i < MaxFingerCount; ++i) {
        const Ref<SceneObject> object = SceneObject::Create(fmt::format("Finger{}", i), &GetObject());
        object->SetLocalPosition(Vector3(0));
        const Ref<FingerComponent> finger = object->AddComponent<FingerComponent>();
        finger->SetCamera(CameraManager::FindMainCamera());
        _inactiveFingers.push_back(finger);
    }
}

// Drops every entry of the finger, so that one listed twice is not handed out twice, and clears
// the turn and scale left from earlier use.
Ref<FingerComponent> FingerController::Take(Ref<FingerComponent> finger) {
    std::erase(_availableFingers, finger);
    if (finger) {
        finger->GetObject().SetLocalEulerAngles(Vector3(0));
        finger->GetObject().SetLocalScale(Vector3(1));
    }
    return finger;
}

Ref<FingerComponent> FingerController::GetAvailableFinger() {
    if (_availableFingers.empty()) return nullptr;
    const Ref<FingerComponent> finger = _availableFingers.back();
    _availableFingers.pop_back();
    return Take(finger);
}

Ref<FingerComponent> FingerController::GetFinger(int fingerId) {
    for (const Ref<FingerComponent>& finger : std::views::reverse(_availableFingers))
        if (finger && finger->GetFingerId() == fingerId) return Take(finger);
    return nullptr;
}

void FingerController::SetFingerAvailable(Ref<FingerComponent> finger) {
    if (!finger) return;
    _availableFingers.push_back(finger);
    finger->SetOnFingerEnded(nullptr);
}

void FingerController::UpdateFingers() {
    const std::vector<Finger>& touches = Input::GetTouches();
    for (const Finger& touch : touches) {
        // With a sixth finger down, a touch that begins gets no finger; those already tracked go
        // on.
        if (touch.Phase == eFingerPhase::BEGAN && touches.size() <= static_cast<std::size_t>(MaxFingerCount)) {
            if (_inactiveFingers.empty() || _activeFingers.contains(touch.Id)) continue;
            const Ref<FingerComponent> finger = _inactiveFingers.front();
            _inactiveFingers.erase(_inactiveFingers.begin());
            if (!finger) continue;
            finger->SetFingerId(touch.Id);
            _availableFingers.push_back(finger);
            _activeFingers[touch.Id] = finger;
        } else if (touch.IsLifted() && _activeFingers.contains(touch.Id)) {
            const Ref<FingerComponent> finger = _activeFingers[touch.Id];
            _activeFingers.erase(touch.Id);
            if (!finger) continue;
            // The callback may put the finger back among the available ones, so it runs before the
            // erase below, and before SetInactive drops it.
            finger->OnFingerEnded();
            finger->SetInactive();
            std::erase(_availableFingers, finger);
            _inactiveFingers.push_back(finger);
        }
    }
}

}
