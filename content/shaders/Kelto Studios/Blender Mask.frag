// Contents of a jug: seen through its shape, and hidden above the surface.
#include "surface"
#include "worldMask"
#include "range"

void main() { fragColor = Surface() * WorldMask() * InRange(vWorld.y); }
