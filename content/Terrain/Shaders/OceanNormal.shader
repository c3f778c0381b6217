// The normals of one layer of waves over the chunk window.
@depth off
@cull off
#include "Shaders/Blit"

@fragment
// The window's south-west corner, its size, and how often the waves repeat across it.
uniform vec4 _Position;
uniform vec2 _Drift;

void main() {
    vec2 point = (uv + _Position.xy / max(_Position.z, 1.0)) * _Position.w + _Drift * uTime.x;
    vec2 beside = vec2(texture(_MainTex, point + vec2(_MainTex_TexelSize.x, 0.0)).r,
                       texture(_MainTex, point + vec2(0.0, _MainTex_TexelSize.y)).r);
    fragColor = vec4(normalize(vec3((texture(_MainTex, point).r - beside) * 4.0, 1.0)) * 0.5 + 0.5, 1.0);
}
