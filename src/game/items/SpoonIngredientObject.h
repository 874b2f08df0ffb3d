#pragma once

#include "game/items/IngredientObject.h"

namespace Kelto::Baking {

class SpoonAnimation;

/// A spoon that the child drags to the bowl. Its spoonful may stay in the bowl, and the spoon then glides home.
class SpoonIngredientObject : public IngredientObject {
public:
    static constexpr float DEFAULT_EXIT_ANIMATION_TIME = 0.75f;

    static void Describe(Fields<SpoonIngredientObject>& fields);

    Ref<SpoonAnimation> GetSpoonAnimation() const { return m_SpoonAnimation; }
    bool GetHideIngredientOnDrop() const { return m_HideIngredientOnDrop; }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnAnimationSequenceFinished() override;
    void OnIngredientTransitionEnded(Ref<SceneObject> object) override;
    void OnAddIngredientsAnimationStarted() override;

    float m_ExitAnimationTime = DEFAULT_EXIT_ANIMATION_TIME;
    bool m_HideIngredientOnDrop = false;
    Ref<SpoonAnimation> m_SpoonAnimation;
};

}
