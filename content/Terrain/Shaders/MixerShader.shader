// Adds up the weights of a chunk's hexes.
@blend one one
@depth off
@cull off
@default _Noise Terrain/Noise
#include "Terrain/Shaders/Hex"

@vertex
void main() {
    PlaceHex(kChunkShare);
}

@fragment
uniform sampler2D _MainTex;

void main() {
    fragColor = Spread(Weight(_MainTex));
}
