// Copies a chunk's height, which is its alpha, into the height atlas.
@depth off
@cull off
@default _MainTex clear
#include "Shaders/Blit"

@fragment
void main() {
    fragColor = texture(_MainTex, uv).aaaa;
}
