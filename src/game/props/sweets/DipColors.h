#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Material;
}

namespace Kelto::Baking {

/// How much lighter and darker than a dip its highlight and outline are.
inline constexpr float DIP_SHADE_AMOUNT = 0.2f;

/// A coat of grey art takes the colour as its base, a lighter highlight and a darker outline.
void SetDipColor(Material& material, Color color, float shadeAmount = DIP_SHADE_AMOUNT);
/// Takes the coat back to plain white.
void ClearDipColor(Material& material);
/// Copies the three colours of a coat from one material to another.
void CopyDipColors(const Material& from, Material& to);

}
