// The picture _MainTex, shown only where the canvas _MaskTex is not yet painted: a coat light enough that the canvas
// over it already shows its layer whole hides it, so that nothing of it shows round what is painted.
#include "sprite"
property texture _MaskTex = clear;

void main() { fragColor = Sprite() * (1.0 - smoothstep(0.0, 0.4, texture(_MaskTex, Tile(vBox, _MaskTex_Tiling)).a)); }
