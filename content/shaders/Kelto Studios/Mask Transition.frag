// The main colour, with a hole of the shape _MainTex (round without one) that closes as _Ratio falls to 0.
property texture _MainTex = white;
property color _Color = 0 0 0 1;
property float _Ratio = 1;
property float _XRatio = 0.5;
property float _YRatio = 0.5;
property float _ScreenRatio = 0.75;

void main() {
    float size = max(4.0 * _Ratio * _Ratio, 1e-6);
    vec2 uv = (vBox - vec2(_XRatio, _YRatio)) * vec2(1.0, _ScreenRatio) / size + 0.5;
#ifdef HAS_MainTex
    float hole = texture(_MainTex, uv).a * Between(uv.x, 0.0, 1.0) * Between(uv.y, 0.0, 1.0);
#else
    float hole = clamp((0.5 - distance(uv, vec2(0.5))) * size * 500.0, 0.0, 1.0);
#endif
    // Whatever the shape leaves covered at its largest fades away.
    fragColor = Premultiply(_Color) * (1.0 - max(hole, smoothstep(0.9, 1.0, _Ratio)));
}
