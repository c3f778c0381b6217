// The yard that a main building stands on, darkened by the shadow of its sub-building.
@default _SubShadow white@0
#include "Shaders/Fog"
uniform sampler2D _SubShadow;
varying vec2 uv;
varying vec3 lit;
varying float fog;

@vertex
#include "Shaders/Lighting"

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    uv = aUv.xy;
    lit = aColor.rgb * Lighting(WorldNormal(aModel, aNormal));
    fog = FogAmount(world.xyz);
    gl_Position = uViewProj * world;
}

@fragment
void main() {
    vec4 shadow = texture(_SubShadow, uv);
    fragColor = vec4(ApplyFog(mix(lit, shadow.rgb, shadow.a), fog), 1.0);
}
