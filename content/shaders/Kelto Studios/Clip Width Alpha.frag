// Contents of horizontal trays, scroll views and meters.
#include "surface"
#include "window"

void main() { fragColor = Surface() * InWindow(vWorld.x); }
