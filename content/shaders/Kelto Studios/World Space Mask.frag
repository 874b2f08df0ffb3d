// Shown only through a mask placed in the world.
#include "surface"
#include "worldMask"

void main() { fragColor = Surface() * WorldMask(); }
