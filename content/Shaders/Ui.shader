// The interface's images and texts.
@queue overlay
@blend alpha
#include "Shaders/Ui"

@fragment
void main() {
    fragColor = texture(_MainTex, uv) * tint;
}
