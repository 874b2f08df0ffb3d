// A picture's shape in the vertex colour. _Spread hardens a blurred shape into an outline.
#include "sprite"
property float _Spread = 4;

void main() { fragColor = Tint() * min(MainTexel().a * _Spread, 1.0); }
