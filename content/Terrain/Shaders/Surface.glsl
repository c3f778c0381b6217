// What the ground and the sea have in common. They meet on dry land, where both must give the same colour.
#include "Shaders/Fog"
#include "Terrain/Shaders/Window"
#include "Terrain/Shaders/Heights"
uniform sampler2D _HeightMap;
// The atlases' coordinates, and the window's.
varying vec4 uvs;
// The shadow map's coordinates, and how strongly the grain shows.
varying vec3 shadowUvAndGrain;
varying float fog;

// Just under the figures' feet, and the sea a little under that.
const float kGroundY = -0.04;
const float kSeaY = -0.12;

#ifdef VERTEX
uniform mat4 _ProjectionViewProj;

void PlaceSurface(vec3 world) {
    uvs = vec4(AtlasUv(world), WindowUv(world));
    float depth = -(uView * vec4(world, 1.0)).z;
    shadowUvAndGrain = vec3((_ProjectionViewProj * vec4(world, 1.0)).xy * 0.5 + 0.5, 0.115 - depth * 0.0009);
    fog = FogAmount(world);
    gl_Position = uViewProj * vec4(world, 1.0);
}
#else
uniform sampler2D _MainTex, _ProjectTex, _ProjectionShadowMap;

const vec3 kShadowColor = vec3(0.66, 0.70, 0.80);

vec4 WithFog(vec3 color) {
    return vec4(ApplyFog(color, fog), 1.0);
}

vec3 Overlaid(vec3 color) {
    vec4 overlay = texture(_ProjectTex, uvs.zw);
    return color * overlay.a + overlay.rgb;
}

// Where the sun's map is clear, this gives what WithOverlays does; where the overlays' texture is also clear black,
// what WithFog does.
vec4 WithOverlaysAndShadows(vec3 color) {
    float shadow = texture(_ProjectionShadowMap, shadowUvAndGrain.xy).r;
    return WithFog(Overlaid(color) * mix(vec3(1.0), kShadowColor, shadow));
}

vec4 WithOverlays(vec3 color) {
    return WithFog(Overlaid(color));
}
#endif
