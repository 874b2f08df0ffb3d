// Adds its light to what lies behind: glows and sparkles.
#include "sprite"

void main() { fragColor = vec4(Sprite().rgb, 0.0); }
