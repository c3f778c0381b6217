// The ribbon of a march route: chevrons that run toward the goal over a soft band. u is in world units, from minus a
// segment's length up to zero at its end, v goes across, and the third coordinate is the share of the route behind the
// vertex. What lies before _Threshold, the part already marched, fades to _DoneColor.
@queue transparent-90
@blend alpha
@depth test
@cull off
@default _Color white
@default _DoneColor white@0.25
@default _Threshold 0
@default _Spacing 1.2
@default _Speed 1.5
uniform vec4 _Color;
uniform vec4 _DoneColor;
uniform float _Threshold;
varying vec3 uv;

@vertex
uniform float _Speed;

void main() {
    uv = vec3(aUv.x - uTime.y * _Speed, aUv.y, aUv.z);
    gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0) + vec4(0.0, 0.15, 0.0, 0.0));
}

@fragment
uniform float _Spacing;

void main() {
    float side = abs(uv.y * 2.0 - 1.0);
    float along = abs(fract((uv.x + side * 0.5) / _Spacing) - 0.5) * _Spacing;
    float chevron = smoothstep(0.3, 0.2, along) * step(side, 0.85);
    float band = smoothstep(1.0, 0.7, side);
    vec4 ahead = vec4(mix(_Color.rgb * 0.45, mix(_Color.rgb, vec3(1.0), 0.35), chevron),
                      _Color.a * mix(0.55, 1.0, chevron) * band);
    vec4 done = vec4(_DoneColor.rgb, _DoneColor.a * band);
    fragColor = uv.z < _Threshold ? done : ahead;
}
