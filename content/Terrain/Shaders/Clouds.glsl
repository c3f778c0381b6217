// A layer of cloud. Its tiles lie on the ground, so it hides just what is unexplored whatever the view.
#include "Terrain/Shaders/Window"
uniform sampler2D _DiscoverTex;
// The window's coordinates, and the cloud texture's.
varying vec4 uvs;

#ifdef VERTEX
bool IsTileExplored() {
    float least = 1.0;
    for (int z = -2; z <= 2; ++z) {
        for (int x = -2; x <= 2; ++x) {
            least = min(least, texture(_DiscoverTex, WindowUv(aModel[3].xyz + vec3(x, 0, z) * (kHalfTile / 2.0))).r);
        }
    }
    return max(least, _Cheat) > 0.99;
}

// The pattern drifts at `altitude`, so it slides over the ground as the camera moves. A tile that is not `needed`
// shrinks to nothing.
void PlaceCloud(vec3 world, float altitude, float period, vec2 wind, bool needed) {
    vec3 aloft = mix(world, uCameraPosition, altitude / max(uCameraPosition.y, 2.0 * altitude));
    uvs = vec4(WindowUv(world), aloft.xz / period - fract(wind * (uTime.x / period)));
    gl_Position = needed ? uViewProj * vec4(world, 1.0) : vec4(0.0, 0.0, 2.0, 1.0);
}
#else
uniform sampler2D _Cloud;

float Unexplored() {
    return (1.0 - texture(_DiscoverTex, uvs.xy).r) * (1.0 - _Cheat);
}
#endif
