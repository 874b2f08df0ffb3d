// Grey art in three colours, shown between two world heights.
#include "sprite"
#include "icing"
#include "range"

void main() { fragColor = Recolor(MainTexel(), _OutlineColor, _BaseColor, _HighlightColor) * Tint() * InRange(vWorld.y); }
