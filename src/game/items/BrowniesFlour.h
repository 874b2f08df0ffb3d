#pragma once

#include "framework/foundation/time/Timer.h"
#include "game/items/SpoonIngredientObject.h"

namespace Kelto::Baking {

/// A spoonful of brownie mix: it pours in a fifth of a second, and its add phase lasts at least that long.
class BrowniesFlour : public SpoonIngredientObject {
public:
    static constexpr float ADD_DURATION = 0.2f;

    static void Describe(Fields<BrowniesFlour>&) {}

    BrowniesFlour();

    bool IsIngredientsAdded() const { return m_IsIngredientsAdded; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    using SpoonIngredientObject::UpdateState;
    void UpdateState() override;
    void OnAddIngredientsAnimationStarted() override;
    void OnAddIngredientsAnimationEnded() override;
    void OnIngredientsAdded() override;
    virtual void OnTimerDone();

    Timer m_AnimationDurationTimer{ADD_DURATION};
    bool m_IsIngredientsAdded = false;

private:
    bool m_TimerStarted = false;
};

}
