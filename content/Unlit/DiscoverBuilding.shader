// In place of a building's own shader: a pale memory of it, over the clouds.
@tag RenderType Opaque Transparent
@blend alpha
@depth test
#include "Shaders/Blit"

@fragment
void main() {
    vec4 color = texture(_MainTex, uv);
    fragColor = vec4(mix(vec3(0.36, 0.42, 0.53), vec3(0.8, 0.85, 0.92), dot(color.rgb, vec3(0.33))), color.a * 0.8);
}
