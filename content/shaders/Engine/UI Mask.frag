// What lies under a screen-space mask, drawn as one picture and cut by the alpha of the mask's sprite. _MaskRect is
// the sprite's part of its texture.
#include "sprite"
property texture _MaskTex = white;
property vector _MaskRect = 0 0 1 1;

void main() { fragColor = Sprite() * texture(_MaskTex, _MaskRect.xy + vBox * _MaskRect.zw).a; }
