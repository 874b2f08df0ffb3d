// A disc wiped away anticlockwise from the top as _Cutoff nears 1; clockwise with a negative texture scale.
#include "sprite"
property float _Cutoff = 0;

void main() {
    vec2 arm = vec2((vBox.x - 0.5) * sign(_MainTex_Tiling.x), vBox.y - 0.5);
    float turn = atan(arm.x, -arm.y) / 6.2832 + 0.5;
    fragColor = texture(_MainTex, vUv) * Tint() * step(_Cutoff, turn);
}
