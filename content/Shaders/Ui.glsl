// The vertex stage of the interface, whose corners come in pixels.
uniform sampler2D _MainTex;
varying vec2 uv;
varying vec4 tint;

#ifdef VERTEX
void main() {
    uv = aUv.xy;
    tint = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
#endif
