// The dry land. Near water it dips under the sea's plane, whose shader draws the shore; no pixel is shaded by both.
@queue opaque+400
@default _ProjectTex black
@default _ProjectionShadowMap black
#include "Terrain/Shaders/Surface"

@vertex
const float kGridStep = 2.5;

float LowestAround(vec3 world) {
    float lowest = 1.0;
    for (int z = -1; z <= 1; ++z) {
        for (int x = -1; x <= 1; ++x) {
            lowest = min(lowest, texture(_HeightMap, AtlasUv(world + vec3(x, 0, z) * kGridStep)).r);
        }
    }
    return lowest;
}

void main() {
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    float height = texture(_HeightMap, AtlasUv(world)).r;
    float elevation = Elevation(height) * clamp(DistanceInsideWindow(world) / 20.0, 0.0, 1.0);
    world.y = LowestAround(world) < kDryLand ? 2.0 * kSeaY - kGroundY : kGroundY + elevation;
    PlaceSurface(world);
    // All that touches a vertex in the water is hidden by the sea, so it is pushed past the far plane.
    if (height < kDryLand - 0.01) gl_Position.z = 2.0 * gl_Position.w;
}

@fragment
void main() {
    // The atlas holds the grain as its alpha.
    vec4 ground = texture(_MainTex, uvs.xy);
    fragColor = WithOverlaysAndShadows(ground.rgb * (1.0 + (ground.a - 0.5) * shadowUvAndGrain.z));
}
