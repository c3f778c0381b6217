// The chunk window as the shaders see it.
uniform mat4 _VerticalViewProj;
// 1 lifts the fog of war.
uniform float _Cheat;

const float kWindowSize = 200.0;
// Half the side of the tile that each quarter of a chunk draws.
const float kHalfTile = 12.5;

// Into the colour and height atlases.
vec2 AtlasUv(vec3 world) {
    return world.xz / kWindowSize;
}

// Into the overlay and discover textures; from 0 to 1 across the window.
vec2 WindowUv(vec3 world) {
    return (_VerticalViewProj * vec4(world, 1.0)).xy * 0.5 + 0.5;
}

// In units; negative outside.
float DistanceInsideWindow(vec3 world) {
    vec2 fromMiddle = abs(WindowUv(world) - 0.5);
    return (0.5 - max(fromMiddle.x, fromMiddle.y)) * kWindowSize;
}
