// A border on the ground: a firm line of _Color1 on the outside (v = 1), and a band of _Color2 that fades inwards.
// The opacity of _MainTex is a pattern along it.
@blend srcAlpha 1-srcAlpha zero 1-srcAlpha
@depth off
@cull off
varying vec2 uv;

@vertex
void main() {
    uv = aUv.xy;
    gl_Position = uViewProj * aModel * vec4(aPosition, 1.0);
}

@fragment
uniform sampler2D _MainTex;
uniform vec4 _Color1;
uniform vec4 _Color2;

void main() {
    vec4 color = mix(_Color2, _Color1, smoothstep(0.62, 0.74, uv.y));
    float cover = smoothstep(-0.1, 0.4, uv.y) * smoothstep(1.02, 0.9, uv.y);
    fragColor = vec4(color.rgb, color.a * cover * texture(_MainTex, uv).a);
}
