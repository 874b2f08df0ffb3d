// A painted canvas seen through the shape of its container, _MaskTex across the canvas, and hidden outside its window.
#include "surface"
#include "window"
property texture _MaskTex = white;

void main() { fragColor = Surface() * InWindow(vWorld.y) * texture(_MaskTex, Tile(vBox, _MaskTex_Tiling)).a; }
