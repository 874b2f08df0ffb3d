// The photo _SrcTex, less the bites painted on the canvas _MainTex.
#include "sprite"
property texture _SrcTex = clear;

void main() { fragColor = texture(_SrcTex, Tile(vBox, _SrcTex_Tiling)) * (1.0 - MainTexel().a) * Tint(); }
