// Which points of the ground's grid sink under the sea: a texel for each of the 80 by 80 points of the window, the
// texel (i, j) standing for the world point (2.5 i, 2.5 j) in the atlases' coordinates, white where the height at that
// point or at one of the eight next to it lies under dry land. It changes only with the heights, so the ground's
// vertices read one texel instead of nine heights.
@depth off
@cull off
#include "Shaders/Blit"
#include "Terrain/Shaders/Heights"

@fragment
// The ground's grid, in world units, and the window's side.
const float kGridStep = 2.5;
const float kWindowSize = 200.0;

void main() {
    vec2 point = floor(uv * (kWindowSize / kGridStep)) * kGridStep;
    float lowest = 1.0;
    for (int z = -1; z <= 1; ++z) {
        for (int x = -1; x <= 1; ++x) {
            lowest = min(lowest, texture(_MainTex, (point + vec2(x, z) * kGridStep) / kWindowSize).r);
        }
    }
    fragColor = vec4(lowest < kDryLand ? 1.0 : 0.0);
}
