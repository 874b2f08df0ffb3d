// An icon cut by a mask, under an outline, and flashing to white.
#include "sprite"
property texture _MaskTex = white;
property texture _OutlineTex = clear;
property float _FlashAmount = 0;

void main() {
    vec4 outline = texture(_OutlineTex, vBox);
    vec4 color = outline + MainTexel() * texture(_MaskTex, vBox).a * (1.0 - outline.a);
    fragColor = mix(color, vec4(color.a), _FlashAmount) * Tint();
}
