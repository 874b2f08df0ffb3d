#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Material;
}

namespace Kelto::Baking {

/// Colours a material of the game's grey art: the colour as its base, a highlight that much lighter and an outline
/// that much darker.
void ShadeMaterial(Material& material, Color color, float lightenAmount, float darkenAmount);
/// Paints a material with a colour the way the game tints: shaded where the shader has a base colour, else the plain
/// colour.
void TintMaterial(Material& material, Color color, float lightenAmount, float darkenAmount);
/// Draws every renderer under the object, hidden ones too, with the icing shader in the colour: pieces drawn in grey
/// take the colour of what they are.
void ShadeGreyPieces(SceneObject& pieces, Color color);

}
