// A sheet of the flat map, which fades in with _Transparency and is dimmed where it is unexplored.
@queue transparent
@blend alpha
@depth off
@default _Color parchment
#include "Terrain/Shaders/Window"
varying vec2 uv;

@vertex
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    uv = WindowUv(world.xyz);
    gl_Position = uViewProj * world;
}

@fragment
uniform sampler2D _SightTex;
uniform vec4 _Color;
uniform float _Transparency;

void main() {
    fragColor = vec4(_Color.rgb * mix(0.7, 1.0, max(texture(_SightTex, uv).r, _Cheat)), _Transparency);
}
