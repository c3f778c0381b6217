// Paints each channel of the picture in a colour of its own, so that one picture serves many liveries.
@queue transparent
@blend alpha
@depth test
@cull off
@default _Color white
@default _RChannelHue [1, 0, 0, 1]
@default _GChannelHue [0, 1, 0, 1]
@default _BChannelHue [0, 0, 1, 1]
#include "Shaders/Textured"

@fragment
uniform vec3 _RChannelHue, _GChannelHue, _BChannelHue;

void main() {
    vec4 picture = texture(_MainTex, uv);
    vec3 painted = mat3(_RChannelHue, _GChannelHue, _BChannelHue) * picture.rgb;
    fragColor = vec4(ApplyFog(painted * tint.rgb, fog), picture.a * tint.a);
}
