// Replaces the target's pixels, alpha included.
#pragma blend Replace
property texture _MainTex = white;

void main() { fragColor = texture(_MainTex, vUv); }
