#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Engine {
class AudioClip;
}

namespace Doughvale::MainMenu {

/// A picture of the scenery that looks as if it could be pressed, such as the heart plaques on the menu's counter or
/// an appliance's lit lamp: under a finger it squashes and springs back, with its sound when it has one, and only
/// while it is drawn. It only watches the touch, which goes on to what lies below, so that the strip it stands on
/// can still be dragged from it.
class PressSpring : public Component, public ITouchable {
public:
    static constexpr float SPRING = 0.14f;
    static constexpr float SPRING_SECONDS = 0.4f;

    static void Describe(Fields<PressSpring>& fields);

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& /*evt*/) override {}
    void OnTouchMoved(const TouchEvent& /*evt*/) override {}

    /// Squashes the picture and lets it spring back to its own size.
    void Spring();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    /// Whether the picture that squashes is drawn now.
    bool IsDrawn() const;

    /// What squashes: the object itself unless the scene names a part of it.
    Ref<SceneObject> m_Target;
    std::shared_ptr<AudioClip> m_SFX;
    std::optional<Vector3> m_RestScale;
    std::unique_ptr<TouchableComponent> m_TouchComponent;
};

}
