// The bank of cloud over unexplored land. It also closes in before the edge of the chunk window can be seen.
@blend premultiplied
@depth off
@default _Cloud Terrain/Cloud
#include "Terrain/Shaders/Clouds"
// From the point that the camera looks at.
varying vec2 away;

// The window reaches at least 70 units from that point, and nearly always 74.
const float kHorizonStart = 62.0;
const float kHorizonEnd = 75.0;

@vertex
void main() {
    vec3 sight = vec3(uView[0].z, uView[1].z, uView[2].z);
    vec3 lookAt = uCameraPosition - sight * (uCameraPosition.y / max(sight.y, 0.01));
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    // The outermost tiles are stretched over what lies beyond the window.
    if (DistanceInsideWindow(world) < 1.0) world += (world - lookAt) * 1.5;
    away = world.xz - lookAt.xz;
    vec2 farCorner = abs(aModel[3].xz - lookAt.xz) + kHalfTile;
    PlaceCloud(world, 2.0, 70.0, vec2(0.55, 0.2), max(farCorner.x, farCorner.y) > kHorizonStart || !IsTileExplored());
}

@fragment
const vec3 kShadowColor = vec3(0.10, 0.16, 0.28);

void main() {
    float horizon = (max(abs(away.x), abs(away.y)) - kHorizonStart) / (kHorizonEnd - kHorizonStart);
    float cover = max(Unexplored(), horizon);
    if (cover < 0.02) discard;
    vec4 cloud = texture(_Cloud, uvs.zw);
    float density = cover * (1.0 + cloud.a * 0.9);
    float opacity = smoothstep(0.5, 1.0, density);
    // The ground darkens as it goes under the cloud.
    float shadow = min(density, 0.6) * 0.4 * (1.0 - opacity);
    fragColor = vec4(cloud.rgb * opacity + kShadowColor * shadow, opacity + shadow);
}
