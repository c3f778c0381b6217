// One explored hex; the stamps merge.
@blend one one
@depth off
@cull off
#include "Shaders/Blit"

@fragment
void main() {
    fragColor = texture(_MainTex, uv).rrrr;
}
