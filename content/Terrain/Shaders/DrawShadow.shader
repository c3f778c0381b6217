// A caster's outline in the sun's shadow map. Sprites cast the shape of their picture.
@depth off
@cull off
#include "Shaders/Blit"

@fragment
void main() {
    if (texture(_MainTex, uv).a < 0.7) discard;
    fragColor = vec4(1.0);
}
