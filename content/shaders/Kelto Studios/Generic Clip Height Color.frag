// Shown between two world heights.
#include "surface"
#include "range"

void main() { fragColor = Surface() * InRange(vWorld.y); }
