// Hidden where a mask placed in the world covers it, as a treat on a cupcake at the back of a tin where the frosting
// of the cupcake in front lies; whatever the picture, it keeps its look elsewhere.
#include "surface"
#include "worldMask"

void main() { fragColor = Surface() * (1.0 - WorldMask()); }
