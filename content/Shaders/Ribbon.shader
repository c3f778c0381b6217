// A line on the map: arrowheads that run along a faint band, in the mesh's colour. u is in world units and v goes
// across. _Heading is 1 for arrows towards greater u, and -1 for the other way.
@queue transparent-100
@blend alpha
@depth test
@cull off
@default _Heading 1
@default _Speed 3
@default _Spacing 1.6
varying vec2 uv;
varying vec3 color;

@vertex
uniform float _Heading;
uniform float _Speed;

void main() {
    uv = vec2(aUv.x * _Heading - uTime.y * _Speed, aUv.y);
    color = aColor.rgb;
    gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0) + vec4(0.0, 0.2, 0.0, 0.0));
}

@fragment
uniform float _Spacing;

void main() {
    float side = abs(uv.y * 2.0 - 1.0);
    float along = abs(fract((uv.x + side * 0.55) / _Spacing) - 0.5) * _Spacing;
    float arrow = smoothstep(0.34, 0.26, along);
    fragColor = vec4(mix(color * 0.38, mix(color, vec3(1.0), 0.5), arrow), mix(0.5, 1.0, arrow) * smoothstep(1.0, 0.8, side));
}
