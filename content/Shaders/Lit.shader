// Flat-shaded models under the sun. Vertices whose alpha is 0 are cloth, and take the force's colour.
@default _Color white
@default _TeamColor white
#include "Shaders/Fog"
uniform sampler2D _MainTex;
varying vec2 uv;
varying vec3 lit;
varying float fog;

@vertex
#include "Shaders/Lighting"
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _TeamColor;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 normal = WorldNormal(aModel, aNormal);
    vec3 paint = aColor.rgb * _Color.rgb * mix(_TeamColor.rgb, vec3(1.0), aColor.a);
    fog = FogAmount(world.xyz);
    uv = aUv.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    lit = paint * Lighting(normal) * (1.0 - fog);
    gl_Position = uViewProj * world;
}

@fragment
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb * lit + uFogColor * fog, 1.0);
}
