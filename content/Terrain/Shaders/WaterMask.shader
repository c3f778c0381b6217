// Which quarters of chunks the sea shows in: a texel for each, in the atlases' coordinates, white where a height of
// the ground's grid, or of the next steps around it, lies under dry land. The sea skips the others.
@depth off
@cull off
#include "Shaders/Blit"
#include "Terrain/Shaders/Heights"

@fragment
// The ground's grid, in the atlases' coordinates.
const float kGridStep = 2.5 / 200.0;

void main() {
    float lowest = 1.0;
    for (int z = -7; z <= 7; ++z) {
        for (int x = -7; x <= 7; ++x) lowest = min(lowest, texture(_MainTex, uv + vec2(x, z) * kGridStep).r);
    }
    fragColor = vec4(lowest < kDryLand + 0.01 ? 1.0 : 0.0);
}
