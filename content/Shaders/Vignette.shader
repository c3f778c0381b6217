// An image effect that darkens the corners.
@blend multiply
@default _Strength 0.35
#include "Shaders/Blit"

@fragment
uniform float _Strength;

void main() {
    vec2 fromCenter = uv - 0.5;
    float corner = 2.0 * dot(fromCenter, fromCenter);
    fragColor = vec4(vec3(1.0 - _Strength * corner * corner), 1.0);
}
