property texture _MainTex = white;
property color _Color = 1 1 1 1;

// The bias keeps a picture sharp until it is drawn at half its size. The engine picks a variant without the steps that
// change no pixel of what it draws: the tiling where it is one, the bias where the picture has one level to read, and
// the tint where it is plain white.
vec4 MainTexel() {
#ifdef PLAIN_TILING
    vec2 uv = vUv;
#else
    vec2 uv = Tile(vUv, _MainTex_Tiling);
#endif
#ifdef ONE_LEVEL
    return texture(_MainTex, uv);
#else
    return texture(_MainTex, uv, -0.5);
#endif
}

#ifdef PLAIN_TINT
vec4 Tint() { return vec4(1.0); }
#else
vec4 Tint() { return Premultiply(vColor * _Color); }
#endif

vec4 Sprite() { return MainTexel() * Tint(); }
