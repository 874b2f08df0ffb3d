// A stamp in the main colour.
#include "brush"

void main() { fragColor = Sprite(); }
