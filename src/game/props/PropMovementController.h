#pragma once

#include "game/props/MovementController.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

/// A movement controller that the child hears as well as sees: a sound as the prop is taken up, and another as it is
/// set down again where it stood.
class PropMovementController : public MovementController {
public:
    static void Describe(Fields<PropMovementController>& fields);

    void OnTouchBegan() override;
    void OnMovedBackToAnchor(Ref<SceneObject> object) override;

private:
    std::shared_ptr<AudioClip> m_PickUpSFX;
    std::shared_ptr<AudioClip> m_PutDownSFX;
};

}
