// Interface pictures drawn in grey and coloured by the style.
#include "sprite"
#pragma keywords USE_GRAYSCALE_COLORING USE_VERTEX_COLORS
property color _GrayscaleOutlineColor = 0 0 0 1;
property color _GrayscaleBaseColor = 0.5 0.5 0.5 1;
property color _GrayscaleHighlightColor = 1 1 1 1;

void main() {
    fragColor = MainTexel();
#ifdef USE_GRAYSCALE_COLORING
    fragColor = Recolor(fragColor, _GrayscaleOutlineColor, _GrayscaleBaseColor, _GrayscaleHighlightColor);
#endif
#ifdef USE_VERTEX_COLORS
    fragColor *= Tint();
#else
    fragColor *= Premultiply(_Color);
#endif
}
