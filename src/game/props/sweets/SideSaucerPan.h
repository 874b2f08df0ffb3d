#pragma once

#include "game/items/bowls/Bowl.h"
#include "game/props/sweets/IDippable.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {

/// A small saucepan of sauce for dipping: its sauce takes the colour of what it holds, and it splashes in that colour
/// when something is dipped.
class SideSaucerPan : public Bowl, public IDippingContainer {
public:
    static constexpr float SAUCE_SHADE = 0.1f;
    static constexpr float SPLASH_SHADE = 0.2f;
    static constexpr const char* SPLASH_SHADER = "Kelto Studios/Icing";

    static void Describe(Fields<SideSaucerPan>& fields);

    void Copy() override;
    void AddIngredientToBowl(const std::string& ingredientType, float quantity, eIngredientUnit unit,
                             IngredientQuantities& ingredients, bool isTransfer) override;
    void ClearFoodColoring() override;
    void OnObjectDipped() override;
    virtual void UpdateColor();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Ref<Renderer> m_SauceLayer;
    Ref<::Kelto::Animations::KeltoAnimator> m_DipSplashAnimation;
    std::string m_SplashAnimationName = "dipping_splash";
};

}
