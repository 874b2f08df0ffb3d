// The picture _MainTex cut by the shape _SrcTex.
#include "sprite"
property texture _SrcTex = white;

void main() { fragColor = Sprite() * texture(_SrcTex, Tile(vBox, _SrcTex_Tiling)).a; }
