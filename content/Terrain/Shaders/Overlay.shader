// Paints _MainTex × _Color × the vertex colour onto the ground; see terrain/projector.hpp.
@blend srcAlpha 1-srcAlpha zero 1-srcAlpha
@depth off
@cull off
@default _Color white
varying vec2 uv;
varying vec4 tint;

@vertex
uniform vec4 _Color;
uniform vec4 _MainTex_ST;

void main() {
    uv = aUv.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = aColor * _Color;
    gl_Position = uViewProj * aModel * vec4(aPosition, 1.0);
}

@fragment
uniform sampler2D _MainTex;

void main() {
    fragColor = texture(_MainTex, uv) * tint;
}
