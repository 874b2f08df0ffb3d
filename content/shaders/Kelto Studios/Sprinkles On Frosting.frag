// Sprinkles stick only where there is icing, and only on the frosting's own shape _ShapeTex, which the icing fills.
// A treat that shows the sprinkles of another mirrored or turned, by the scale and offset of its main texture, shows
// none from past the edge of their canvas.
#include "sprite"
property texture _IcingTex = white;
property texture _ShapeTex = white;

void main() {
    vec2 uv = Tile(vUv, _MainTex_Tiling);
    float onCanvas = Between(uv.x, 0.0, 1.0) * Between(uv.y, 0.0, 1.0);
    fragColor = Sprite() * onCanvas * texture(_IcingTex, Tile(vBox, _IcingTex_Tiling)).a *
                texture(_ShapeTex, Tile(vBox, _ShapeTex_Tiling)).a;
}
