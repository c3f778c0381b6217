// The card of a sprite figure. Its depth is that of a point nearer to the eye on the same line of sight, so that neither
// the ground before its feet nor a wall behind its head cuts it off.
@queue transparent
@blend alpha
@depth test
@cull off
@default _DepthPull 1.6
#include "Shaders/Fog"
uniform sampler2D _MainTex;
varying vec2 uv;
// A card has one colour at every corner, so the driver need not work it out again for each pixel.
flat varying vec4 tint;
varying float fog;

@vertex
uniform float _DepthPull;

void main() {
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    uv = aUv.xy;
    tint = aColor;
    fog = FogAmount(world);
    vec4 pulled = uViewProj * vec4(world + normalize(uCameraPosition - world) * _DepthPull, 1.0);
    gl_Position = uViewProj * vec4(world, 1.0);
    gl_Position.z = pulled.z / pulled.w * gl_Position.w;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    fragColor = vec4(ApplyFog(color.rgb, fog), color.a);
}
