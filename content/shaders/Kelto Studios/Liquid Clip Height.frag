// A body of liquid, hidden above its surface.
#include "surface"
#include "range"

void main() { fragColor = Surface() * InRange(vWorld.y); }
