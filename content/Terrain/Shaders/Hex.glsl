// The quad of one hex in a chunk's bake. A hex gives each point its weight there, divided by that of all hexes.
#include "Terrain/Shaders/Bake"
// From -1 to 1 across the chunk.
varying vec2 place;
// From the hex's middle, in its cell.
varying vec2 offset;
// The cell's axes in the chunk.
varying vec2 turn;
varying vec4 mixerRect;

#ifdef VERTEX
in vec4 _MixerUV;

// The quad is grown to leave room for the warp.
void PlaceHex(float share) {
    offset = aPosition.xy * 1.1;
    place = (aModel * vec4(offset, 0.0, 1.0)).xy;
    turn = normalize(aModel[0].xy);
    mixerRect = _MixerUV;
    gl_Position = vec4(place * share, 0.0, 1.0);
}
#else
uniform sampler2D _Noise;

// Keeps the sum of the weights within 1.
const float kWeightScale = 0.55;

// All hexes are bent by the same noise, which hides their straight borders. It repeats with the chunks.
vec2 CellPoint() {
    vec2 warp = (texture(_Noise, place * 0.5 + 0.5).ra - 0.5) * (2.5 / 14.0);
    vec2 point = offset + vec2(dot(warp, turn), warp.y * turn.x - warp.x * turn.y);
    if (dot(point, point) > 0.43 * 0.43) discard;
    return point + 0.5;
}

vec4 Cell(sampler2D atlas, vec4 rect, vec2 point) {
    return texture(atlas, rect.xy + point * rect.zw);
}

float Share(sampler2D mixer, sampler2D allWeights, vec2 point) {
    float total = Gather(texture(allWeights, WithMargin(place)));
    return min(Cell(mixer, mixerRect, point).r * kWeightScale / max(total, 0.004), 1.0);
}
#endif
