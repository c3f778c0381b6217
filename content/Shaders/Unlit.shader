// Opaque, without light.
@default _Color white
#include "Shaders/Textured"

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    fragColor = vec4(ApplyFog(color.rgb, fog), 1.0);
}
