// Adds its light to what lies behind: fire, sparks and glows.
@queue transparent
@blend add
@depth test
@cull off
@default _Color white
#include "Shaders/Textured"

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    fragColor = vec4(color.rgb, color.a * (1.0 - fog));
}
