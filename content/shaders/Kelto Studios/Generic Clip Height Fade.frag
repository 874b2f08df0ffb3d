// A tool dipped in a mixture: it fades in above _PositionMin.
#include "surface"
#include "range"
property float _FadeDistance = 0;

void main() {
    float fade = min((vWorld.y - _PositionMin) / max(_FadeDistance, 0.001), 1.0);
    fragColor = Surface() * InRange(vWorld.y) * fade;
}
