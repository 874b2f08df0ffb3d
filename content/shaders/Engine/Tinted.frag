// Particles and cereal. A tint alpha of one half leaves the opacity as it is.
#include "sprite"
property color _TintColor = 1 1 1 0.5;

void main() { fragColor = Sprite() * Premultiply(_TintColor * vec4(1.0, 1.0, 1.0, 2.0)); }
