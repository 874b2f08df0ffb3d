// The pattern _SrcTex, repeated and scrolled inside the shape _MainTex.
#include "sprite"
property texture _SrcTex = clear;

void main() { fragColor = textureLod(_SrcTex, fract(Tile(vBox, _SrcTex_Tiling)), 0.0) * MainTexel().a * Tint(); }
