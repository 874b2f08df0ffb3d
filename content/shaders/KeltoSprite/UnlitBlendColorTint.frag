// A sprite washed towards _TintColor by that colour's alpha.
#include "sprite"
property color _TintColor = 1 1 1 0;

void main() {
    vec4 color = Sprite();
    fragColor = vec4(mix(color.rgb, _TintColor.rgb * color.a, _TintColor.a), color.a);
}
