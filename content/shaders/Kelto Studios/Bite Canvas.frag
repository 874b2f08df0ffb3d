// The photo _SrcTex, less the bites painted on the canvas _MainTex; a window, when given, shows only the part of it
// between two heights.
#include "sprite"
#include "window"
property texture _SrcTex = clear;

void main() {
    fragColor = texture(_SrcTex, Tile(vBox, _SrcTex_Tiling)) * (1.0 - MainTexel().a) * Tint() * InWindow(vWorld.y);
}
