// The vertex stage of a pass that covers its target with _MainTex.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;

#ifdef VERTEX
void main() {
    uv = aUv.xy;
    gl_Position = uViewProj * aModel * vec4(aPosition, 1.0);
}
#endif
