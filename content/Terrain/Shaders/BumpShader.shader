// Adds up the hexes' shares of the lit colour, with sand and water laid over it by height.
// The background has an alpha of 0, so the first hex to reach a point replaces it.
@blend one dstAlpha
@depth off
@cull off
@default _Noise Terrain/Noise
@default _Shore Terrain/Shore
@default _BumpMap "#8080FF"
#include "Terrain/Shaders/Hex"
#include "Terrain/Shaders/Heights"
varying vec4 diffuseRect;
varying vec4 normalRect;
// Towards the sun in the cell's own axes, scaled so that level ground faces it by 1.
varying vec3 sun;

@vertex
in vec4 _DiffuseUV;
in vec4 _NormalUV;
in float _RotateHex;

void main() {
    diffuseRect = _DiffuseUV;
    normalRect = _NormalUV;
    float cosine = cos(radians(_RotateHex)), sine = sin(radians(_RotateHex));
    sun = vec3(mat2(cosine, -sine, sine, cosine) * uSunDirection.xz / max(uSunDirection.y, 0.2), 1.0);
    PlaceHex(1.0);
}

@fragment
uniform sampler2D _MainTex, _BumpMap, _Mixer, _GlobalMixer, _Height, _Shore;

const vec3 kShadeColor = vec3(0.56, 0.60, 0.72);

void main() {
    // At the rim of the map the shares no longer add up to 1, and the background must stay.
    if (Gather(texture(_GlobalMixer, WithMargin(place))) < 0.025) discard;
    vec4 relief = texture(_Height, place * 0.5 + 0.5);
    // The background is the open sea already.
    if (relief.a < kSeaFloor + 0.015) discard;
    float share = Share(_Mixer, _GlobalMixer);
    float facing = dot(Cell(_BumpMap, normalRect).xyz * 2.0 - 1.0, sun);
    vec3 land = Cell(_MainTex, diffuseRect).rgb * mix(kShadeColor, vec3(1.0), max(facing, 0.0) * relief.r);
    vec4 shore = texture(_Shore, vec2(relief.a, 0.5));
    fragColor = vec4(mix(land, shore.rgb, shore.a) * share, 1.0);
}
