// The material of atlas pages.
#include "sprite"
#pragma plain

void main() { fragColor = Sprite(); }
