/*
 * Gives the two ends of a prop's trip a sound. Each override runs the base class's step first,
 * then plays its own clip if one is set and the audio manager exists.
 */
#include "game/props/PropMovementController.h"

#include "framework/audio/AudioManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(PropMovementController, MovementController);

void PropMovementController::Describe(Fields<PropMovementController>& fields) {
    // Both clips are optional; without one, that end stays silent.
    fields.Optional("pickUpSFX", &PropMovementController::m_PickUpSFX);
    fields.Optional("putDownSFX", &PropMovementController::m_PutDownSFX);
}

void PropMovementController::OnTouchBegan() {
    MovementController::OnTouchBegan();
    if (m_PickUpSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_PickUpSFX);
}

void PropMovementController::OnMovedBackToAnchor(Ref<SceneObject> object) {
    MovementController::OnMovedBackToAnchor(object);
    if (m_PutDownSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_PutDownSFX);
}

}
