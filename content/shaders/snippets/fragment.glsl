// The start of every shader. Textures and results are premultiplied; vColor and colour properties are not.
in vec2 vWorld;
in vec2 vUv;
in vec2 vBox; // 0 to 1 across the mesh's own bounds, wherever its picture lies in an atlas
in vec4 vColor;

out vec4 fragColor;

vec2 Tile(vec2 uv, vec4 tiling) { return uv * tiling.xy + tiling.zw; }

vec4 Premultiply(vec4 color) {
    color = clamp(color, 0.0, 1.0);
    return vec4(color.rgb * color.a, color.a);
}

float Grey(vec4 texel) { return dot(texel.rgb, vec3(0.299, 0.587, 0.114)) / max(texel.a, 0.001); }

float Between(float value, float low, float high) { return step(low, value) * step(value, high); }

// Colours a grey: black becomes the outline, mid-grey the base and white the highlight.
vec4 Shade(float grey, vec4 outline, vec4 base, vec4 highlight) {
    return mix(mix(outline, base, min(grey * 2.0, 1.0)), highlight, max(grey * 2.0 - 1.0, 0.0));
}

vec4 Recolor(vec4 texel, vec4 outline, vec4 base, vec4 highlight) {
    vec4 shaded = Shade(Grey(texel), clamp(outline, 0.0, 1.0), clamp(base, 0.0, 1.0), clamp(highlight, 0.0, 1.0));
    return vec4(shaded.rgb, 1.0) * texel.a;
}

// Looks a grey up along one row of a ramp. The vertex colour gives only its alpha.
vec4 Ramp(vec4 texel, sampler2D ramp, float row) {
    return textureLod(ramp, vec2(Grey(texel), row), 0.0) * texel.a * vColor.a;
}
