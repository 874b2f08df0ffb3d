// The one vertex stage. Meshes arrive in world space, so that many of them can share a draw.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aBox;
layout(location = 3) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vWorld;
out vec2 vUv;
out vec2 vBox;
out vec4 vColor;

void main() {
    vWorld = aPosition.xy;
    vUv = aUv;
    vBox = aBox;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
