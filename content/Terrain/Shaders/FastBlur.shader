// Three passes: shrink, blur across, blur up.
@depth off
@cull off
#include "Shaders/Blit"

vec4 Along(vec2 direction) {
    vec2 tap = direction * _MainTex_TexelSize.xy * 1.2;
    return texture(_MainTex, uv) * 0.375 + (texture(_MainTex, uv - tap) + texture(_MainTex, uv + tap)) * 0.3125;
}

@pass
@fragment
void main() {
    vec4 tap = _MainTex_TexelSize.xyxy * vec4(1.0, 1.0, -1.0, -1.0);
    fragColor = 0.25 * (texture(_MainTex, uv + tap.xy) + texture(_MainTex, uv + tap.zy) +
                        texture(_MainTex, uv + tap.xw) + texture(_MainTex, uv + tap.zw));
}

@pass
@fragment
void main() {
    fragColor = Along(vec2(1.0, 0.0));
}

@pass
@fragment
void main() {
    fragColor = Along(vec2(0.0, 1.0));
}
