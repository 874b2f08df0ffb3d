// The main colour everywhere outside two soft circles, placed from the quad's centre.
property color _Color = 0 0 0 1;
property vector _Resolution = 1024 768 0 0;
property vector _Origin = 0 0 0 0;
property vector _SecondOrigin = 0 0 0 0;
property float _Radius = 0;
property float _SecondRadius = 0;
property float _FuzzRatio = 0.1;

float Outside(vec2 origin, float radius) {
    float beyond = distance((vBox - 0.5) * _Resolution.xy, origin) - radius;
    return smoothstep(0.0, max(radius * _FuzzRatio, 0.001), beyond);
}

void main() { fragColor = Premultiply(_Color) * min(Outside(_Origin.xy, _Radius), Outside(_SecondOrigin.xy, _SecondRadius)); }
