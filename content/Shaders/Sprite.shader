// Blended, without light, and seen from both sides: sprites, particles, markers and ribbons.
@queue transparent
@blend alpha
@depth test
@cull off
@default _Color white
#include "Shaders/Textured"

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    fragColor = vec4(ApplyFog(color.rgb, fog), color.a);
}
