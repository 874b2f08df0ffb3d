/*
 * Colours materials from one base colour, deriving a lighter highlight and a darker outline where
 * the shader has separate colours for them.
 */
#include "game/presentation/rendering/MaterialTint.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/presentation/geometry/ColorExtensions.h"

namespace Kelto::Baking {

namespace {

constexpr const char* ICING_SHADER = "Kelto Studios/Icing";
constexpr float GREY_PIECE_SHADE = 0.2f;

}

// Writes the three properties without checking for them, so callers make sure that the shader
// fits.
void ShadeMaterial(Material& material, Color color, float lightenAmount, float darkenAmount) {
    material.SetColor("_BaseColor", color);
    material.SetColor("_HighlightColor", ColorExtensions::Lighten(color, lightenAmount));
    material.SetColor("_OutlineColor", ColorExtensions::Darken(color, darkenAmount));
}

void TintMaterial(Material& material, Color color, float lightenAmount, float darkenAmount) {
    // The shaded set takes precedence: a material with both properties keeps its _Color, and one
    // with neither stays unchanged.
    if (material.HasProperty("_BaseColor"))
        ShadeMaterial(material, color, lightenAmount, darkenAmount);
    else if (material.HasProperty("_Color"))
        material.SetColor("_Color", color);
}

void ShadeGreyPieces(SceneObject& pieces, Color color) {
    for (const Ref<Renderer>& renderer : pieces.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        // The shader is switched first, so that the colours are set on the one that will draw
        // them.
        material->SetShader(Shader::Find(ICING_SHADER));
        ShadeMaterial(*material, color, GREY_PIECE_SHADE, GREY_PIECE_SHADE);
    }
}

}
