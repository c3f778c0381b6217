// The ground disc of a skill's reach, worked out for each pixel instead of read from its picture (reading it was the
// cost of these large discs): a faint radial gradient (0.04 to 0.4 opacity from 40% to 100% of the radius) inside a
// 2.5 pixel white stroke, on a picture of 256 pixels, as Effects/Fx/area_circle draws with Shaders/Sprite. Only the
// stroke's edges may differ slightly, where one fade stands for the picture's smoothing and the texture filter's.
// Its sprite renderer gives the texture coordinates in pixels of the whole picture (the SpriteUv tag); tinted by the
// vertex colour and _Color, in the fog.
@queue transparent
@tag SpriteUv Pixels
@blend alpha
@depth test
@cull off
@default _Color white
#include "Shaders/Fog"
uniform vec4 _Color;
varying vec2 pixel;
// The disc has one colour at every corner, so the driver need not work it out again for each pixel.
flat varying vec4 tint;
varying float fog;

@vertex
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    pixel = aUv.xy;
    tint = aColor * _Color;
    fog = FogAmount(world.xyz);
    gl_Position = uViewProj * world;
}

@fragment
const float kStrokeInner = 124.75, kStrokeOuter = 127.25;
const float kGradientStart = 0.4 * 128.0, kGradientEnd = 128.0;
// The width over which an edge fades, in pixels of the picture where it is drawn at its size or larger: the picture's
// own smoothing of its edges, and the texture filter's between its pixels.
const float kEdge = 1.6;

// 1 within `radius` of the centre, 0 beyond, fading evenly over `width` across the edge.
float Within(float d, float radius, float width) {
    return clamp((radius - d) / width + 0.5, 0.0, 1.0);
}

void main() {
    float d = distance(pixel, vec2(128.0));
    // As the picture's mipmaps do, a shrunk circle blurs its edges over as many of the picture's pixels as a pixel on
    // the screen spans.
    float width = kEdge * max(1.0, max(length(dFdx(pixel)), length(dFdy(pixel))));
    float gradient = mix(0.04, 0.4, clamp((d - kGradientStart) / (kGradientEnd - kGradientStart), 0.0, 1.0));
    float fill = Within(d, kStrokeInner, width);
    float alpha = Within(d, kStrokeOuter, width) - fill + fill * gradient;
    fragColor = vec4(ApplyFog(tint.rgb, fog), tint.a * alpha);
}
