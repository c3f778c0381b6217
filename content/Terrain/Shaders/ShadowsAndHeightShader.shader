// Cuts the chunk out of the blurred heights. The colour is how much of the sun gets past the slopes; alpha is the height.
@depth off
@cull off
#include "Shaders/Blit"
#include "Terrain/Shaders/Bake"
#include "Terrain/Shaders/Heights"

@fragment
float HeightAt(vec2 unitsAway) {
    return Gather(texture(_MainTex, WithMargin(uv * 2.0 - 1.0 + unitsAway * (2.0 / kChunkSize))));
}

void main() {
    vec2 sunwards = uSunDirection.xz / max(length(uSunDirection.xz), 0.01);
    float height = HeightAt(vec2(0.0));
    // The shadows are longer than the sun would make them.
    float blocked = max(HeightAt(sunwards * 1.2) - 0.02, HeightAt(sunwards * 2.6) - 0.06) - height;
    fragColor = vec4(vec3(1.0 - 0.55 * smoothstep(0.0, 0.12, blocked)), height);
}
