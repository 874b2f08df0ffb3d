#include "game/props/sweets/DipColors.h"

#include "engine/render/Material.h"
#include "framework/presentation/geometry/ColorExtensions.h"

namespace Kelto::Baking {

namespace {

constexpr const char* COAT_PROPERTIES[] = {"_BaseColor", "_HighlightColor", "_OutlineColor"};

}

void SetDipColor(Material& material, Color color, float shadeAmount) {
    material.SetColor("_BaseColor", color);
    material.SetColor("_HighlightColor", ColorExtensions::Lighten(color, shadeAmount));
    material.SetColor("_OutlineColor", ColorExtensions::Darken(color, shadeAmount));
}

void ClearDipColor(Material& material) {
    for (const char* property : COAT_PROPERTIES)
        material.SetColor(property, Color::White());
}

void CopyDipColors(const Material& from, Material& to) {
    for (const char* property : COAT_PROPERTIES)
        if (from.HasProperty(property)) to.SetColor(property, from.GetColor(property));
}

}
