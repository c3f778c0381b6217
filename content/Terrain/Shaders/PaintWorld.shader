// Copies a chunk into the colour atlas. Broad warm and cool patches keep the land from looking even, and the alpha
// holds the grain that the ground shows near the camera.
@depth off
@cull off
@default _Noise Terrain/Noise
@default _Grain Terrain/Grain
#include "Shaders/Blit"

@fragment
uniform sampler2D _Noise, _Grain;
// The chunk's south-west corner, in world units.
uniform vec4 _Chunk;
// The bottom left pixel of the chunk's cell in the atlas, and the size of one of the atlas's pixels.
uniform vec4 _Cell;

void main() {
    vec3 color = texture(_MainTex, uv).rgb;
    float warmth = texture(_Noise, (gl_FragCoord.xy + _Cell.xy) * _Cell.zw).r - 0.5;
    float land = clamp((color.r - color.b) * 8.0, 0.0, 1.0);
    float grain = texture(_Grain, (_Chunk.xy + uv * 50.0) / 8.0).r;
    fragColor = vec4(color * (1.0 + warmth * land * vec3(0.11, 0.06, 0.02)), grain);
}
