// One direction of a Gaussian blur that reaches three times _Step. It samples at every half step, so that a wide blur
// leaves no ripples for an outline to harden.
#pragma blend Replace
property texture _MainTex = white;
property vector _Step = 0 0 0 0;

vec4 Pair(float steps) { return texture(_MainTex, vUv + _Step.xy * steps) + texture(_MainTex, vUv - _Step.xy * steps); }

void main() {
    fragColor = texture(_MainTex, vUv) * 0.1410 + Pair(0.5) * 0.1329 + Pair(1.0) * 0.1112 + Pair(1.5) * 0.0826 +
                Pair(2.0) * 0.0545 + Pair(2.5) * 0.0319 + Pair(3.0) * 0.0166;
}
