// The vertex stage of unlit things: a texture, tinted by the vertex colour and _Color, in the fog.
#include "Shaders/Fog"
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
varying vec2 uv;
varying vec4 tint;
varying float fog;

#ifdef VERTEX
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    uv = aUv.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = aColor * _Color;
    fog = FogAmount(world.xyz);
    gl_Position = uViewProj * world;
}
#endif
