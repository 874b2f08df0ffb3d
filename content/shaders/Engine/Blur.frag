// One direction of a Gaussian blur; _Step is the distance between two samples.
#pragma blend Replace
property texture _MainTex = white;
property vector _Step = 0 0 0 0;

vec4 Pair(float steps) { return texture(_MainTex, vUv + _Step.xy * steps) + texture(_MainTex, vUv - _Step.xy * steps); }

void main() { fragColor = texture(_MainTex, vUv) * 0.28 + Pair(1.0) * 0.22 + Pair(2.0) * 0.11 + Pair(3.0) * 0.03; }
