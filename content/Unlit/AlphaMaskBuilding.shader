// In place of a street's own shader: how much it covers, white on black.
@tag RenderType Opaque Transparent
@blend max
@depth off
#include "Shaders/Blit"

@fragment
void main() {
    fragColor = texture(_MainTex, uv).aaaa;
}
