#include "support/Drawn.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/hints/HintAnimation.h"

#include <optional>

namespace Testing {

using Engine::Ref;

namespace {

bool IsUnderHint(const Engine::SceneObject& object, const Engine::SceneObject& root) {
    for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent()) {
        if (at->GetComponent<Kelto::Baking::HintAnimation>()) return true;
        if (at.Get() == &root) break;
    }
    return false;
}

}

Engine::Bounds GetDrawnBounds(const Engine::SceneObject& object) {
    std::optional<Engine::Bounds> drawn;
    for (const Ref<Engine::Renderer>& renderer : object.GetComponentsInChildren<Engine::Renderer>()) {
        if (!renderer->IsEnabled() || renderer.As<Engine::ParticleSystem>() ||
            IsUnderHint(renderer->GetObject(), object))
            continue;
        const Engine::Bounds bounds = renderer->GetBounds();
        if (bounds.Size.x <= 0 || bounds.Size.y <= 0) continue;
        if (!drawn)
            drawn = bounds;
        else
            drawn->Encapsulate(bounds);
    }
    return drawn ? *drawn : Engine::Bounds{object.GetPosition(), Engine::Vector3(0)};
}

Engine::Vector2 GetDrawnCentre(const Engine::SceneObject& object) {
    return Engine::Vector2(GetDrawnBounds(object).Center);
}

}
