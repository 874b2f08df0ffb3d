// The layer _SrcTex, shown where the canvas _MainTex is painted and in the paint's colour.
#include "sprite"
property texture _SrcTex = white;

void main() { fragColor = Sprite() * texture(_SrcTex, Tile(vBox, _SrcTex_Tiling)); }
