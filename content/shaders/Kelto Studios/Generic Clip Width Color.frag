// Shown between two world x.
#include "surface"
#include "range"

void main() { fragColor = Surface() * InRange(vWorld.x); }
