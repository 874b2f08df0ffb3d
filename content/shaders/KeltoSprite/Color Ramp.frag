// Grey art coloured by a ramp, dark on the left. The vertex green picks the ramp's row.
#include "surface"
property texture _RampTex = white;

void main() { fragColor = Surface(); }
