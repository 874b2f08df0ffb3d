#pragma once

#include "game/items/IngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/TiltButton.h"
#include "play/RecipePlayer.h"

namespace Testing {

/// A jug waits over the bowl until the child presses its tilt button: presses it whenever it shows, until the jug
/// has poured or the step has gone. Other ingredients pour by themselves.
inline void PressTiltWhileWaiting(RecipePlayer& player, const Engine::Ref<Kelto::Baking::IngredientObject>& picked,
                                  const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view) {
    using namespace Kelto::Baking;
    const Engine::Ref<TiltableIngredientObject> jug = picked.As<TiltableIngredientObject>();
    if (!jug) return;
    for (float waited = 0; picked && view && waited < 10; waited += 0.25f) {
        if (picked->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE) return;
        const Engine::Ref<PouringTilt> tilt = jug->GetTilt();
        const Engine::Ref<TiltButton> button = tilt ? tilt->GetTiltButton() : nullptr;
        if (button && button->GetObject().IsActiveInHierarchy() && !button->GetButtonFired())
            player.Tap(Engine::Vector2(button->GetObject().GetPosition()));
        player.StepSeconds(0.25f);
    }
}

}
