// A stamp that lands only where the green of the zone map _SrcTex is _CurrentZone.
#include "brush"
property texture _SrcTex = clear;
property float _CurrentZone = 0;
property float _TexWidth = 1;
property float _TexHeight = 1;

void main() {
    vec4 zone = textureLod(_SrcTex, (floor(vWorld) + 0.5) / vec2(_TexWidth, _TexHeight), 0.0);
    fragColor = Sprite() * step(abs(zone.g / max(zone.a, 0.001) - _CurrentZone), 0.002);
}
