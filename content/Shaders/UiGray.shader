// The interface without colour, for what is locked or cannot be pressed.
@queue overlay
@blend alpha
#include "Shaders/Ui"

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    fragColor = vec4(dot(color.rgb, vec3(0.3, 0.59, 0.11)) * vec3(0.94, 0.98, 1.06), color.a);
}
