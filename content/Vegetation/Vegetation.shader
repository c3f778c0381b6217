// Plant cards and their flat shadows, each kind in draws of its own: first the shadows of a batch, which must not
// hide each other, and then its cards, which sort by depth. Each covers only the outline of its picture in which the
// picture can show a pixel; the rest of a whole card would draw nothing.
// They are the first of the see-through things, ahead of the borders' ribbons, so that the driver shades the ground and
// everything else opaque while the plants' draws are being made.
@queue transparent-101
@cull off
@blend alpha
@default _ShadowColor "#14301F"
#include "Shaders/Fog"
uniform sampler2D _MainTex;
varying vec2 uv;
varying float strength;
varying float fog;

#ifdef VERTEX
uniform sampler2D _Outlines;
in float _Scale;
in vec4 _UV;
in float _TimeFactor;
in float _StrengthFactor;
// 1 for a card, 0 for a shadow: a pass draws nothing of the other kind.
in float _Billboard;
// The first line of its picture in the table of outlines: the shadow's. The card's lines follow, one for each mip level
// and then the whole card.
in float _Outline;
uniform vec4 _MainTex_TexelSize;

// The rows of an outline, as many as PlantOutlines::kRows; the middle one lies at half the height, where a card bends.
const int kMiddleRow = 1;

// This corner of the outline, in the units of the card.
vec2 OnCard(int line) {
    int row = int(aUv.z + 0.5);
    vec2 heights = texelFetch(_Outlines, ivec2(0, line), 0).xy;
    vec2 edges = texelFetch(_Outlines, ivec2(1 + row, line), 0).xy;
    float v = row < kMiddleRow ? mix(heights.x, 0.5, float(row) / float(kMiddleRow))
                               : mix(0.5, heights.y, float(row - kMiddleRow) / float(kMiddleRow));
    return vec2(aUv.x < 0.5 ? edges.x : edges.y, v);
}

// The mip levels of a card with outlines of their own; past them, the whole card.
const int kCardLevels = 6;

// At most how many texels fall across one pixel, between two edges of a card.
float TexelsPerPixel(vec2 alongU, vec2 alongV, vec2 texels) {
    vec2 u = alongU / texels.x, v = alongV / texels.y;
    return sqrt(dot(u, u) + dot(v, v)) / max(abs(u.x * v.y - u.y * v.x), 1e-12);
}

// The nearest mip level that the card's most shrunken corner reads in this view, and one more, as its sampling picks
// it; the whole card when it reaches behind the eye.
int CardLevel() {
    // The corners are the foot, less or plus half the card's width, and as much again a card's height up: three
    // columns of the transform make all four.
    vec4 foot = uViewProj * aModel[3];
    vec4 across = uViewProj * aModel[0] * (0.5 * _Scale);
    vec4 up = uViewProj * aModel[1] * _Scale;
    vec4 clip[4] = vec4[4](foot - across, foot + across, foot - across + up, foot + across + up);
    vec2 corners[4];
    for (int corner = 0; corner < 4; ++corner) {
        if (clip[corner].w < 0.01) return kCardLevels;
        corners[corner] = clip[corner].xy / clip[corner].w * 0.5 * uViewportSize.xy;
    }
    vec2 texels = _UV.zw * _MainTex_TexelSize.zw;
    float most = max(TexelsPerPixel(corners[1] - corners[0], corners[2] - corners[0], texels),
                     TexelsPerPixel(corners[3] - corners[2], corners[3] - corners[1], texels));
    return min(int(ceil(log2(max(most, 1.0)) + 0.5)), kCardLevels);
}

// The sway bends the card at half its height, the top twice as much as the middle, each half leaning straight.
float Bend(float v) {
    return v < 0.5 ? 0.5 * v : 1.5 * v - 0.5;
}

// Gusts roll over the land.
vec4 Place(vec2 onCard, float shown) {
    vec3 foot = aModel[3].xyz;
    float phase = uTime.x * _TimeFactor * 0.6 - foot.x * 0.21 - foot.z * 0.13;
    float sway = (sin(phase) + 0.4 * sin(phase * 2.3 + foot.z)) * _StrengthFactor * Bend(onCard.y);
    fog = FogAmount(foot);
    uv = _UV.xy + onCard * _UV.zw;
    return aModel * vec4((vec3(onCard.x - 0.5, onCard.y, 0.0) * _Scale + vec3(sway, 0.0, 0.0)) * shown, 1.0);
}
#endif

@pass
@depth test
@vertex
in float _ShadowAlpha;

void main() {
    strength = _ShadowAlpha * 0.62;
    gl_Position = uViewProj * (Place(OnCard(int(_Outline + 0.5)), 1.0 - _Billboard) + vec4(0.0, 0.08, 0.0, 0.0));
}

@fragment
uniform vec4 _ShadowColor;

void main() {
    // A coarse level of the picture makes a soft edge.
    fragColor = vec4(_ShadowColor.rgb, textureLod(_MainTex, uv, 2.0).a * strength * (1.0 - fog));
}

@pass
@depth on
@vertex
in float _ColorValue;

void main() {
    vec2 onCard = OnCard(int(_Outline + 0.5) + 1 + CardLevel());
    strength = _ColorValue * mix(0.88, 1.04, onCard.y);
    gl_Position = uViewProj * Place(onCard, _Billboard);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, uv);
    if (color.a < 0.3) discard;
    fragColor = vec4(ApplyFog(color.rgb * strength, fog), color.a * 1.3 - 0.15);
}
