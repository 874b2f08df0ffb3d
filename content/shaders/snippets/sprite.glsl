property texture _MainTex = white;
property color _Color = 1 1 1 1;

// The bias keeps a picture sharp until it is drawn at half its size.
vec4 MainTexel() { return texture(_MainTex, Tile(vUv, _MainTex_Tiling), -0.5); }

vec4 Tint() { return Premultiply(vColor * _Color); }

vec4 Sprite() { return MainTexel() * Tint(); }
