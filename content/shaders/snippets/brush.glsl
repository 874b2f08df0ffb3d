#pragma blend Brush
#include "sprite"
property float _SrcBlend = 1;
