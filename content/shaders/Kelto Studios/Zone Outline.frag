// Lines along the borders of a zone map.
property texture _MainTex = clear;
property color _Color = 0.29 0.17 0.09 1;

float Border(vec2 texels) {
    vec2 reach = texels / vec2(textureSize(_MainTex, 0));
    return step(0.002, abs(texture(_MainTex, vUv + reach).g - texture(_MainTex, vUv - reach).g));
}

void main() { fragColor = Premultiply(_Color) * max(Border(vec2(1.0, 0.0)), Border(vec2(0.0, 1.0))); }
