// Grey art in three colours.
#include "sprite"
#include "icing"

void main() { fragColor = Recolor(MainTexel(), _OutlineColor, _BaseColor, _HighlightColor) * Tint(); }
