// The quad of one hex in a chunk's bake. A hex gives each point its weight there, divided by that of all hexes.
#include "Terrain/Shaders/Bake"
// From -1 to 1 across the chunk.
varying vec2 place;
// From the hex's middle, in its cell.
varying vec2 offset;
// The cell's axes in the chunk.
varying vec2 turn;
varying vec4 mixerRect;

// The quad is grown to leave room for the bending of its weights.
const float kGrowth = 1.12;

#ifdef VERTEX
in vec4 _MixerUV;

void PlaceHex(float share) {
    offset = aPosition.xy * kGrowth;
    place = (aModel * vec4(offset, 0.0, 1.0)).xy;
    turn = normalize(aModel[0].xy);
    mixerRect = _MixerUV;
    gl_Position = vec4(place * share, 0.0, 1.0);
}
#else
uniform sampler2D _Noise;

// Keeps the sum of the weights within 1.
const float kWeightScale = 0.55;

vec4 Cell(sampler2D atlas, vec4 rect) {
    return texture(atlas, rect.xy + (offset / kGrowth + 0.5) * rect.zw);
}

// All weights are bent by the same noise, which hides the hexes' straight borders. It repeats with the chunks.
float Weight(sampler2D mixer) {
    vec2 warp = (texture(_Noise, place * 0.5 + 0.5).ra - 0.5) * (2.5 / 14.0);
    vec2 point = offset + vec2(dot(warp, turn), warp.y * turn.x - warp.x * turn.y);
    if (dot(point, point) > 0.43 * 0.43) discard;
    return texture(mixer, mixerRect.xy + (point + 0.5) * mixerRect.zw).r * kWeightScale;
}

float Share(sampler2D mixer, sampler2D allWeights) {
    float weight = Weight(mixer);
    return min(weight / max(Gather(texture(allWeights, WithMargin(place))), 0.004), 1.0);
}
#endif
