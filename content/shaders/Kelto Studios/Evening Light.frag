// The bakery's evening: a dusk wash over the whole view, lilac from above and amber low down, a little deeper
// towards the sides. The menu draws it over the wall, the windows and the shelves, and under the lamps and the counter,
// which keep their own colours.
property color _SkyColor = 0.32 0.26 0.62 0.48;
property color _GlowColor = 1.0 0.60 0.30 0.30;

void main() {
    vec4 wash = mix(_GlowColor, _SkyColor, smoothstep(0.15, 0.95, vBox.y));
    float fromMiddle = length((vBox - vec2(0.5, 0.3)) * vec2(1.3, 1.0));
    wash.a += 0.16 * smoothstep(0.35, 0.95, fromMiddle);
    fragColor = Premultiply(wash * vColor);
}
