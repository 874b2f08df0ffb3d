// Text in a vertical scroll view.
#include "sprite"
#include "window"

void main() { fragColor = Sprite() * InWindow(vWorld.y); }
