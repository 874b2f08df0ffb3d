#pragma once

#include "engine/ui/EventSystem.h"
#include "framework/foundation/Kelto.h"
#include "framework/ui/views/InputSystemHandler.h"

namespace Kelto::UI {

class KUICanvas;

/// The toolkit's event system with a drag threshold measured on the glass, so that a finger moves as far on a phone
/// as on a tablet before a press becomes a drag.
class KUIEventSystem : public EventSystem {
public:
    static void Describe(Fields<KUIEventSystem>& fields);

    void SetPhysicalDragThreshold(const Ref<KUICanvas>& canvas, float thresholdInches);
    /// How many screen pixels `inches` spans, for a camera showing `orthographicSize` over the screen's height.
    static int InchesToPixels(float orthographicSize, float inches);
    /// On the current event system; nothing clears the selection.
    static void SetSelectedObject(Ref<SceneObject> selected);

protected:
    void WhenStarted() override;

private:
    Ref<KUICanvas> _canvas;
    float _thresholdInches = 0.5f;
};

/// Hands an event system to the input-system registry, under its object's name.
class KUIEventSystemController : public Component, public IInputSystemController {
public:
    static void Describe(Fields<KUIEventSystemController>& fields);

    Ref<Engine::EventSystem> EventSystem;

    std::string GetId() const override;
    void DisableInputSystem() override;
    void EnableInputSystem() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    bool _registerOnAwake = true;
    bool _activeOnRegistered = true;
};

}
