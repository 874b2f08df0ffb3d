// A promoted app's icon in the drawer, cut to its rounded shape by the mask _SrcTex.
#include "sprite"
property texture _SrcTex = white;

void main() { fragColor = Sprite() * texture(_SrcTex, vUv).a; }
