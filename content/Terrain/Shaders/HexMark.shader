// Marks one hex on the ground with a bright rim that fades inwards. The quad is as tall as the hex, from corner to corner.
@blend srcAlpha 1-srcAlpha zero 1-srcAlpha
@depth off
@cull off
@default _Color gold_light
#include "Shaders/Blit"

@fragment
uniform vec4 _Color;

void main() {
    vec2 point = abs(uv * 2.0 - 1.0);
    float towardsSide = max(point.x, dot(point, vec2(0.5, 0.866))) / 0.866;
    float opacity = 0.12 + 0.25 * smoothstep(0.55, 0.9, towardsSide) + 0.58 * smoothstep(0.88, 0.91, towardsSide);
    fragColor = vec4(_Color.rgb, _Color.a * opacity * (1.0 - smoothstep(0.97, 1.0, towardsSide)));
}
