// Softens the picture of the world behind a pop-up, in one pass.
@default _BlurSize 1.5
#include "Shaders/Blit"

@fragment
// The distance between two taps, in texels.
uniform float _BlurSize;

void main() {
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            vec2 tap = vec2(x, y);
            float weight = exp(-0.3 * dot(tap, tap));
            sum += texture(_MainTex, uv + tap * _BlurSize * _MainTex_TexelSize.xy).rgb * weight;
            total += weight;
        }
    }
    fragColor = vec4(sum / total, 1.0);
}
