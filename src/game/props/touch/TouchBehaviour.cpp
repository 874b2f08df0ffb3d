/*
 * Converts touches to world points and keeps the start, last move and end of a gesture for the
 * other kinds to read. Kinds that override a touch method call the record steps themselves or go
 * through the base method.
 */
#include "game/props/touch/TouchBehaviour.h"

#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/props/touch/TouchController.h"

namespace Kelto::Baking {

// Asks the camera manager first, then searches for a main camera. With neither, the screen
// coordinates are returned unchanged as world coordinates.
Vector3 TouchBehaviour::GetWorldPosition(Vector2 screenPosition, float depth) {
    Ref<Camera> camera;
    if (!CameraManager::IsInstanceNull()) camera = CameraManager::Instance()->GetMainCamera();
    if (!camera) camera = CameraManager::FindMainCamera();
    if (!camera) return {screenPosition, depth};
    return camera->ScreenToWorldPoint(Vector3(screenPosition, depth));
}

SceneObject& TouchBehaviour::GetObject() const { return m_TouchController->GetObject(); }

bool TouchBehaviour::OnTouchBegan(const TouchEvent& evt) {
    m_StartPosition = GetWorldPosition(evt.Position);
    m_DeltaTime = 0;
    return true;
}

void TouchBehaviour::OnTouchMoved(const TouchEvent& evt) { RecordMove(evt); }

void TouchBehaviour::OnTouchEnded(const TouchEvent& evt) { RecordEnd(evt); }

void TouchBehaviour::RecordMove(const TouchEvent& evt) {
    m_DeltaTime = evt.DeltaTime;
    const Vector3 position = GetWorldPosition(evt.Position);
    m_DeltaPosition = {position.x - m_LastTouchWorldPosition.x, position.y - m_LastTouchWorldPosition.y};
    // Stored after the subtraction, which needs the previous point: from (2, 3) to (5, 7) the
    // change is (3, 4).
    m_LastTouchWorldPosition = position;
}

void TouchBehaviour::RecordEnd(const TouchEvent& evt) {
    m_DeltaTime = evt.DeltaTime;
    m_EndPosition = GetWorldPosition(evt.Position);
}

}
