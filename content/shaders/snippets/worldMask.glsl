property texture _MaskTex = white;
property vector _MaskCenter = 0 0 0 0;
property vector _MaskSize = 1e9 1e9 0 0;
property matrix _MaskRotationMatrix;

// The alpha of a mask that stays put in the world while the picture moves behind it.
float WorldMask() {
    vec2 uv = (vec4(vWorld - _MaskCenter.xy, 0.0, 0.0) * _MaskRotationMatrix).xy / _MaskSize.xy + 0.5;
    return texture(_MaskTex, Tile(uv, _MaskTex_Tiling)).a * Between(uv.x, 0.0, 1.0) * Between(uv.y, 0.0, 1.0);
}
