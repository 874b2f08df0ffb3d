// Text in a horizontal scroll view.
#include "sprite"
#include "window"

void main() { fragColor = Sprite() * InWindow(vWorld.x); }
