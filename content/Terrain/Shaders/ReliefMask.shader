// Which quarters of chunks the ground's grid is uneven in: a texel for each, in the atlases' coordinates, white where
// a point of the grid may rise above the foot of the mountains or dip towards the water, and black where every point
// lies at the same height.
@depth off
@cull off
#include "Shaders/Blit"
#include "Terrain/Shaders/Heights"

@fragment
// The ground's grid, in the atlases' coordinates: 11 by 11 points, and the ring around them that a point looks at for
// water.
const float kGridStep = 2.5 / 200.0;
const int kHalfGrid = 5;
// Heights are read between texels, so a point this close to a limit counts as past it.
const float kMargin = 0.005;

void main() {
    float lowest = 1.0, highest = 0.0;
    for (int z = -kHalfGrid - 1; z <= kHalfGrid + 1; ++z) {
        for (int x = -kHalfGrid - 1; x <= kHalfGrid + 1; ++x) {
            float height = texture(_MainTex, uv + vec2(x, z) * kGridStep).r;
            lowest = min(lowest, height);
            if (max(abs(x), abs(z)) <= kHalfGrid) highest = max(highest, height);
        }
    }
    fragColor = vec4(highest > kMountainFoot - kMargin || lowest < kDryLand + kMargin ? 1.0 : 0.0);
}
