// The hex grid, over a baked chunk. The quad is two hex sizes wide, with corners of the hex on its x axis.
@blend alpha
@depth off
@cull off
#include "Shaders/Blit"

@fragment
void main() {
    vec2 point = abs(uv * 2.0 - 1.0);
    float towardsSide = max(point.y, dot(point, vec2(0.866, 0.5))) / 0.866;
    if (towardsSide > 1.0) discard;
    fragColor = texture(_MainTex, vec2(towardsSide, 0.5));
}
