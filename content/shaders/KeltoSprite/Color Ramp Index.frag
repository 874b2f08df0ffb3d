// Grey art coloured by row _RampIndex of a ramp of _RampRows rows, counted from the bottom.
#include "sprite"
property texture _RampTex = white;
property float _RampIndex = 0;
property float _RampRows = 1;

void main() { fragColor = Ramp(MainTexel(), _RampTex, (_RampIndex + 0.5) / _RampRows) * Premultiply(_Color); }
