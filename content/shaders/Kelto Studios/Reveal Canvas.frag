// The layer _SrcTex, shown where the canvas _MainTex is painted and in the paint's colour. A light coat already
// shows the layer whole, so that a faint spray swept across in one stroke leaves icing and no see-through streak;
// where nothing is painted nothing shows.
#include "sprite"
property texture _SrcTex = white;

void main() {
    vec4 paint = Sprite();
    if (paint.a > 0.0) paint *= smoothstep(0.0, 0.4, paint.a) / paint.a;
    fragColor = paint * texture(_SrcTex, Tile(vBox, _SrcTex_Tiling));
}
