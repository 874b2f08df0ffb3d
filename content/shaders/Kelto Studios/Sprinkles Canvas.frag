// Sprinkles stick only where there is icing.
#include "sprite"
property texture _IcingTex = white;

void main() { fragColor = Sprite() * texture(_IcingTex, Tile(vBox, _IcingTex_Tiling)).a; }
