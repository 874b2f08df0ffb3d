// A grey stamp in three colours, which arrive premultiplied.
#include "brush"
#include "icing"

void main() {
    vec4 texel = MainTexel();
    fragColor = Shade(Grey(texel), _OutlineColor, _BaseColor, _HighlightColor) * texel.a;
}
