// A liquid that takes the colour found _Ratio of the way along a ramp.
#include "sprite"
#include "range"
property texture _RampTex = white;
property float _Ratio = 0;

void main() { fragColor = Sprite() * texture(_RampTex, vec2(_Ratio, 0.5)) * InRange(vWorld.y); }
