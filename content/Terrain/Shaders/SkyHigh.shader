// Thin, bright cloud that drifts over the bank.
@blend alpha
@depth off
@default _Cloud Terrain/Cloud
#include "Terrain/Shaders/Clouds"

@vertex
void main() {
    PlaceCloud((aModel * vec4(aPosition, 1.0)).xyz, 8.0, 97.0, vec2(1.3, 0.3), !IsTileExplored());
}

@fragment
void main() {
    float cover = Unexplored();
    if (cover < 0.02) discard;
    fragColor = vec4(1.0, 1.0, 1.0, smoothstep(0.45, 0.9, texture(_Cloud, uvs.zw).a) * cover * 0.6);
}
