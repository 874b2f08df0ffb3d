// The picture _MainTex, shown where the canvas _MaskTex is painted.
#include "sprite"
property texture _MaskTex = white;

void main() { fragColor = Sprite() * texture(_MaskTex, Tile(vBox, _MaskTex_Tiling)).a; }
