// Ramp-coloured art, shown between two world heights.
#include "surface"
#include "range"
property texture _RampTex = white;

void main() { fragColor = Surface() * InRange(vWorld.y); }
