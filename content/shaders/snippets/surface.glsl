// For shaders that are swapped onto any material: a photo, a ramp, icing colours or a blurred outline that it had keep
// their look.
#include "sprite"
carried texture _SrcTex = white;
carried texture _RampTex = white;
carried color _OutlineColor = 0 0 0 1;
carried color _BaseColor = 0.5 0.5 0.5 1;
carried color _HighlightColor = 1 1 1 1;
carried float _Spread = 4;

vec4 Surface() {
    vec4 texel = MainTexel();
#if defined(HAS_SrcTex)
    return texture(_SrcTex, Tile(vBox, _SrcTex_Tiling)) * texel.a * Tint();
#elif defined(HAS_RampTex)
    return Ramp(texel, _RampTex, vColor.g) * Premultiply(_Color);
#elif defined(HAS_BaseColor)
    return Recolor(texel, _OutlineColor, _BaseColor, _HighlightColor) * Tint();
#elif defined(HAS_Spread)
    return Tint() * min(texel.a * _Spread, 1.0);
#else
    return texel * Tint();
#endif
}
