// The dry land. Near water it dips under the sea's plane, whose shader draws the shore; no pixel is shaded by both.
// The second pass is for tiles that no sun shadow reaches, and the third for those that no overlay reaches either: they
// show them as the first would, without reading those textures.
@queue opaque+400
@default _ProjectTex black
@default _ProjectionShadowMap black
@default _ReliefMask white
@default _ShoreMask white
#include "Terrain/Shaders/Surface"

@vertex
uniform sampler2D _ReliefMask, _ShoreMask;
const float kGridStep = 2.5;
// A level tile reaches this far over its sides, so that no pixel falls between it and the many points along the side
// of an uneven neighbour.
const float kOverlap = 0.02;

// Whether this point of the grid, or one next to it, lies under dry land. The mask repeats as the atlases do, so its
// texel is found by the sampler's wrapping: a mod() of our own may come out one past the last texel where a division
// rounds down.
bool NearWater(vec3 world) {
    vec2 point = floor(world.xz / kGridStep + 0.5);
    return texture(_ShoreMask, (point + 0.5) / (kWindowSize / kGridStep)).r > 0.5;
}

void main() {
    // Where every point of the grid would lie at kGroundY, its first cell is stretched over the tile, and the others
    // fold into lines of no area, which cost nothing to draw.
    if (texture(_ReliefMask, AtlasUv(aModel[3].xyz)).r < 0.5) {
        bvec2 far = greaterThan(aPosition.xz, vec2(kGridStep * 0.5 - kHalfTile));
        vec2 corner = mix(vec2(-kHalfTile - kOverlap), vec2(kHalfTile + kOverlap), far);
        vec3 world = aModel[3].xyz + vec3(corner.x, 0.0, corner.y);
        world.y = kGroundY;
        PlaceSurface(world);
        return;
    }
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    float height = texture(_HeightMap, AtlasUv(world)).r;
    float elevation = Elevation(height) * clamp(DistanceInsideWindow(world) / 20.0, 0.0, 1.0);
    world.y = NearWater(world) ? 2.0 * kSeaY - kGroundY : kGroundY + elevation;
    PlaceSurface(world);
    // All that touches a vertex in the water is hidden by the sea, so it is pushed past the far plane.
    if (height < kDryLand - 0.01) gl_Position.z = 2.0 * gl_Position.w;
}

@fragment
// The atlas holds the grain as its alpha.
vec3 Ground() {
    vec4 ground = texture(_MainTex, uvs.xy);
    return ground.rgb * (1.0 + (ground.a - 0.5) * shadowUvAndGrain.z);
}

@pass
@fragment
void main() {
    fragColor = WithOverlaysAndShadows(Ground());
}

@pass
@fragment
void main() {
    fragColor = WithOverlays(Ground());
}

@pass
@fragment
void main() {
    fragColor = WithFog(Ground());
}
