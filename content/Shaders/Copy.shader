// What a blit without a material uses.
#include "Shaders/Blit"

@fragment
void main() {
    fragColor = texture(_MainTex, uv);
}
