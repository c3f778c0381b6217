// The ground disc of a skill's reach, worked out for each pixel instead of read from its picture: a faint radial
// gradient (0.04 to 0.4 opacity from 40% to 100% of the radius) inside a 2.5 pixel white stroke, on a picture of
// 256 pixels. It gives the same values as the picture Effects/Fx/area_circle drawn with Shaders/Sprite: each texel is
// the share of it that the shapes cover, and the four texels around a point blend as the texture filter would, at a
// spacing that grows as the picture is shrunk on the screen. Its sprite renderer gives the texture coordinates in
// pixels of the whole picture (the SpriteUv tag), tinted by the vertex colour and _Color, in the fog.
@queue transparent
@tag SpriteUv Pixels
@blend alpha
@depth test
@cull off
@default _Color white
#include "Shaders/Fog"
uniform vec4 _Color;
varying vec2 pixel;
varying vec4 tint;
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
const vec2 kCentre = vec2(128.0);
const float kStrokeInner = 124.75, kStrokeOuter = 127.25;
const float kGradientStart = 0.4 * 128.0, kGradientEnd = 128.0;

float Ramp(float t) {
    float r = max(t, 0.0);
    return r * r;
}

// The share of the square of `side` pixels centred at `texel` that lies within `radius` of the centre, the circle's
// edge taken as straight across the square.
float Inside(vec2 texel, float d, float side, float radius) {
    vec2 across = max(abs(texel - kCentre) / max(d, 1e-3), vec2(0.01)) * side;
    float u = radius - d + 0.5 * (across.x + across.y);
    float area = Ramp(u) - Ramp(u - across.x) - Ramp(u - across.y) + Ramp(u - across.x - across.y);
    return clamp(area / (2.0 * across.x * across.y), 0.0, 1.0);
}

// The opacity of the texel of `side` pixels centred at `texel`: the stroke, and the gradient inside it.
float Texel(vec2 texel, float side) {
    float d = distance(texel, kCentre);
    float gradient = mix(0.04, 0.4, clamp((d - kGradientStart) / (kGradientEnd - kGradientStart), 0.0, 1.0));
    float fill = Inside(texel, d, side, kStrokeInner);
    return Inside(texel, d, side, kStrokeOuter) - fill + fill * gradient;
}

// The four texels of `side` pixels around `pixel`, blended by their nearness.
float Level(vec2 pixel, float side) {
    vec2 grid = pixel / side - 0.5;
    vec2 first = floor(grid);
    vec2 f = grid - first;
    vec2 lower = (first + 0.5) * side, upper = lower + side;
    return mix(mix(Texel(lower, side), Texel(vec2(upper.x, lower.y), side), f.x),
               mix(Texel(vec2(lower.x, upper.y), side), Texel(upper, side), f.x), f.y);
}

void main() {
    // Between the two nearest levels of detail of the picture, as the texture's mipmaps would give.
    float lod = max(log2(max(length(dFdx(pixel)), length(dFdy(pixel)))), 0.0);
    float level = floor(lod);
    float side = exp2(level);
    float alpha = Level(pixel, side);
    if (lod > level) alpha = mix(alpha, Level(pixel, 2.0 * side), lod - level);
    fragColor = vec4(ApplyFog(tint.rgb, fog), tint.a * alpha);
}
