property texture _MainTex = white;
property color _Color = 1 1 1 1;

vec4 MainTexel() { return texture(_MainTex, Tile(vUv, _MainTex_Tiling)); }

vec4 Tint() { return Premultiply(vColor * _Color); }

vec4 Sprite() { return MainTexel() * Tint(); }
