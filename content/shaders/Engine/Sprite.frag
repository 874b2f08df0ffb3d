// A picture times its vertex colours and the main colour.
#include "sprite"
#pragma plain

void main() { fragColor = Sprite(); }
