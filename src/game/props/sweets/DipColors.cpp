/*
 * Writes, clears and copies the three colours that make up a dip's coat on a material.
 */
#include "game/props/sweets/DipColors.h"

#include "engine/render/Material.h"
#include "game/presentation/rendering/MaterialTint.h"

namespace Kelto::Baking {

namespace {

constexpr const char* COAT_PROPERTIES[] = {"_BaseColor", "_HighlightColor", "_OutlineColor"};

}

void SetDipColor(Material& material, Color color, float shadeAmount) {
    ShadeMaterial(material, color, shadeAmount, shadeAmount);
}

void ClearDipColor(Material& material) {
    for (const char* property : COAT_PROPERTIES)
        material.SetColor(property, Color::White());
}

// A colour that the source lacks is skipped, so the target keeps its own.
void CopyDipColors(const Material& from, Material& to) {
    for (const char* property : COAT_PROPERTIES)
        if (from.HasProperty(property)) to.SetColor(property, from.GetColor(property));
}

}
