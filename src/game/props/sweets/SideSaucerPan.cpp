/*
 * Keeps the colour of a dipping sauce in step with the bowl's content and plays a splash in that
 * colour on a dip. Copying from another bowl, adding an ingredient and clearing the food colouring
 * each change the content first and then call UpdateColor, which reads the average tint afresh.
 * The splash is not kept up to date in between: it takes its tint at the moment of the dip.
 */
#include "game/props/sweets/SideSaucerPan.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/props/sweets/CopySource.h"

namespace Kelto::Baking {

REGISTER_TYPE(SideSaucerPan, Bowl);

void SideSaucerPan::Describe(Fields<SideSaucerPan>& fields) {
    fields.Optional("sauceLayer", &SideSaucerPan::m_SauceLayer);
    fields.Optional("dipSplashAnimation", &SideSaucerPan::m_DipSplashAnimation);
    fields.Optional("splashAnimationName", &SideSaucerPan::m_SplashAnimationName);
}

void SideSaucerPan::WhenCreated() {
    GenericBowl::WhenCreated();
    // The splash stays inactive until OnObjectDipped switches it on.
    if (m_DipSplashAnimation) m_DipSplashAnimation->GetObject().SetActive(false);
}

void SideSaucerPan::WhenDestroyed() {
    Bowl::WhenDestroyed();
    m_SauceLayer = nullptr;
    m_DipSplashAnimation = nullptr;
}

// Without a sauce layer, a source ID or a matching bowl, the content stays as it is.
void SideSaucerPan::Copy() {
    if (!m_SauceLayer || m_CopyFromID.empty()) return;
    const Ref<Bowl> bowl =
        FindCopySource<Bowl>(RecipeManager::Instance()->GetBowlsInRecipe(), m_CopyFromID, GetObject(), "bowl");
    if (!bowl) return;
    CopyContentFrom(*bowl);
    UpdateColor();
}

void SideSaucerPan::AddIngredientToBowl(const std::string& ingredientType, float quantity, eIngredientUnit unit,
                                        IngredientQuantities& ingredients, bool isTransfer) {
    // The base class has to store the ingredient first, or the tint read by UpdateColor would lag
    // one ingredient behind.
    Bowl::AddIngredientToBowl(ingredientType, quantity, unit, ingredients, isTransfer);
    if (m_SauceLayer) UpdateColor();
}

void SideSaucerPan::ClearFoodColoring() {
    Bowl::ClearFoodColoring();
    UpdateColor();
}

void SideSaucerPan::UpdateColor() {
    if (!m_SauceLayer || !m_SauceLayer->GetMaterial()) return;
    ShadeMaterial(*m_SauceLayer->GetMaterial(), GetAverageTint(), SAUCE_SHADE, SAUCE_SHADE);
}

void SideSaucerPan::OnObjectDipped() {
    if (!m_DipSplashAnimation) return;
    SceneObject& splash = m_DipSplashAnimation->GetObject();
    splash.SetActive(true);
    const Color tint = GetAverageTint();
    const std::shared_ptr<Shader> shader = Shader::Find(SPLASH_SHADER);
    for (const Ref<Renderer>& renderer : splash.GetComponentsInChildren<Renderer>()) {
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        if (!material) continue;
        // The shader is set before the shading, so that the colours go to the shader that will
        // draw them. If it is not found, the material keeps its own shader and is shaded all the
        // same.
        if (shader) material->SetShader(shader);
        ShadeMaterial(*material, tint, SPLASH_SHADE, SPLASH_SHADE);
    }
    m_DipSplashAnimation->Play(m_SplashAnimationName);
}

}
