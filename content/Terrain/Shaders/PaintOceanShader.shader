// The sea, lakes and rivers with their shores. Their colours are baked into the atlas; this adds what moves.
@queue opaque+410
@default _Water Terrain/Water
@default _ProjectTex black
@default _ProjectionShadowMap black
@default _WaterMask white
#include "Terrain/Shaders/Surface"
// Two layers of waves that cross.
varying vec4 waveUvs;

@vertex
uniform sampler2D _WaterMask;

void main() {
    // Where the land lies high enough all around, the ground hides the whole tile.
    if (texture(_WaterMask, AtlasUv(aModel[3].xyz)).r < 0.5) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    world.y = kSeaY;
    waveUvs = vec4(world.xz / 31.0 + fract(uTime.x * vec2(0.011, 0.007)),
                   mat2(0.96, 0.28, -0.28, 0.96) * world.xz / 19.0 + fract(uTime.x * vec2(-0.014, 0.012)));
    PlaceSurface(world);
}

@fragment
uniform sampler2D _Water;

void main() {
    vec3 color = texture(_MainTex, uvs.xy).rgb;
    vec4 broad = texture(_Water, waveUvs.xy), fine = texture(_Water, waveUvs.zw);
    float depth = kSeaLevel - texture(_HeightMap, uvs.xy).r;
    float swell = broad.r + fine.r - 1.0;
    float water = clamp(depth * 80.0, 0.0, 1.0);
    float shallow = clamp(1.0 - depth * 5.5, 0.0, 1.0);

    float glint = clamp(swell * 5.0 - 2.9, 0.0, 1.0) * (0.04 + 0.26 * fine.a);
    float caustics = (fine.a * broad.r + broad.a * fine.r) * shallow * 0.13;
    color += (swell * vec3(0.022, 0.04, 0.045) + glint + caustics) * water;

    // A rim of foam that laps at the sand, and thin breakers that roll in towards it.
    float rim = clamp(1.25 - abs(depth - 0.008 - swell * 0.01) * 95.0, 0.0, 1.0);
    float roll = fract(depth * 13.0 + uTime.x * 0.16 + broad.r * 0.45);
    float breaker = clamp(1.0 - abs(roll - 0.5) * 9.0, 0.0, 1.0) * clamp(1.0 - depth * 11.0, 0.0, 1.0) * water * fine.r;
    fragColor = WithOverlaysAndShadows(mix(color, vec3(0.97, 1.0, 1.0), min(rim * 0.8 + breaker, 0.9)));
}
