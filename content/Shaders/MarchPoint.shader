// The stops of a march route: a ringed dot in each square, faded to _DoneColor once the march has passed it (its third
// texture coordinate, the share of the route before it, lies below _Threshold).
@queue transparent-89
@blend alpha
@depth test
@cull off
@default _Color white
@default _DoneColor white@0.25
@default _Threshold 0
uniform vec4 _Color;
uniform vec4 _DoneColor;
uniform float _Threshold;
varying vec3 uv;

@vertex
void main() {
    uv = aUv;
    gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0) + vec4(0.0, 0.16, 0.0, 0.0));
}

@fragment
void main() {
    float d = length(uv.xy * 2.0 - 1.0);
    float disc = smoothstep(1.0, 0.85, d);
    float ring = smoothstep(0.55, 0.65, d);
    vec4 color = uv.z < _Threshold ? _DoneColor : _Color;
    fragColor = vec4(mix(vec3(1.0), color.rgb, 1.0 - ring * 0.6), color.a * disc);
}
