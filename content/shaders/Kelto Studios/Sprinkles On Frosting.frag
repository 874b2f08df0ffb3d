// Sprinkles stick only where there is icing, and only on the frosting's own shape _ShapeTex, which the icing fills.
#include "sprite"
property texture _IcingTex = white;
property texture _ShapeTex = white;

void main() {
    fragColor = Sprite() * texture(_IcingTex, Tile(vBox, _IcingTex_Tiling)).a * texture(_ShapeTex, Tile(vBox, _ShapeTex_Tiling)).a;
}
