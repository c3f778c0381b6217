// Lowers a chunk's height to the river bed in _MainTex.
@blend min
@depth off
@cull off
#include "Terrain/Shaders/Bake"
varying vec2 uv;

@vertex
in vec4 _UV;

void main() {
    uv = _UV.xy + aUv.xy * _UV.zw;
    gl_Position = vec4((aModel * vec4(aPosition, 1.0)).xy * kChunkShare, 0.0, 1.0);
}

@fragment
uniform sampler2D _MainTex;

void main() {
    fragColor = vec4(texture(_MainTex, uv).r);
}
