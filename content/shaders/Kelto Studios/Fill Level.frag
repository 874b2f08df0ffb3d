// A layer that shows up to the fraction _PositionMin of its own height.
#include "surface"
property float _PositionMin = 1;

void main() { fragColor = Surface() * step(vBox.y, _PositionMin); }
