// Adds each hex's share of the height to the sea floor.
@blend one one
@depth off
@cull off
@default _Noise Terrain/Noise
@default _MainTex black
#include "Terrain/Shaders/Hex"
#include "Terrain/Shaders/Heights"
varying vec4 heightRect;

@vertex
in vec4 _HeightUV;

void main() {
    heightRect = _HeightUV;
    PlaceHex(kChunkShare);
}

@fragment
uniform sampler2D _MainTex, _Mixer, _GlobalMixer;

void main() {
    float share = Share(_Mixer, _GlobalMixer);
    fragColor = Spread((Cell(_MainTex, heightRect).r - kSeaFloor) * share);
}
