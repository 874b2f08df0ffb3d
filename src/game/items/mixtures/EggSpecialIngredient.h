#pragma once

#include "game/items/mixtures/SpecialIngredient.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

/// An egg's content lying in the bowl. A content still sliding keeps the size at which its slide will end.
class EggSpecialIngredient : public SpecialIngredient {
public:
    static void Describe(Fields<EggSpecialIngredient>&) {}

    void AddIngredientVisual(Ref<SceneObject> visual) override;
};

/// A heap of brownie mix that grows into place as it lands, and thins away as it is stirred in.
class BrowniesFlourSpecialIngredient : public SpecialIngredient {
public:
    static constexpr float GROW_TIME = 0.5f;

    static void Describe(Fields<BrowniesFlourSpecialIngredient>& fields);

    void OnMixed(float ratio) override;

protected:
    void WhenCreated() override;

    Ref<SceneObject> m_Flour;
    Ref<SceneObject> m_Full;
    Ref<Renderer> m_FlourRenderer;
};

}
