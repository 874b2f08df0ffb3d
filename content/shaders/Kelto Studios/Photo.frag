// The picture _SrcTex seen through the shape _MainTex.
#include "surface"
property texture _SrcTex = white;

void main() { fragColor = Surface(); }
