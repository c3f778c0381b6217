// Plant cards and their flat shadows. They come mixed in one draw and in no useful order, so each pass folds away the
// other kind: first the shadows, which must not hide each other, and then the cards, which sort by depth.
@queue cutout
@cull off
@blend alpha
@default _ShadowColor "#14301F"
#include "Shaders/Fog"
uniform sampler2D _MainTex;
varying vec2 uv;
varying float strength;
varying float fog;

#ifdef VERTEX
in float _Scale;
in vec4 _UV;
in float _TimeFactor;
in float _StrengthFactor;
in float _Billboard;

// Gusts roll over the land, and bend the top of a plant more than its middle.
vec4 Place(float shown) {
    vec3 foot = aModel[3].xyz;
    float phase = uTime.x * _TimeFactor * 0.6 - foot.x * 0.21 - foot.z * 0.13;
    float sway = (sin(phase) + 0.4 * sin(phase * 2.3 + foot.z)) * _StrengthFactor * aUv.y * aUv.y;
    fog = FogAmount(foot);
    uv = _UV.xy + aUv.xy * _UV.zw;
    return aModel * vec4((aPosition * _Scale + vec3(sway, 0.0, 0.0)) * shown, 1.0);
}
#endif

@pass
@depth test
@vertex
in float _ShadowAlpha;

void main() {
    strength = _ShadowAlpha * 0.62;
    gl_Position = uViewProj * (Place(1.0 - _Billboard) + vec4(0.0, 0.08, 0.0, 0.0));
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
    strength = _ColorValue * mix(0.88, 1.04, aUv.y);
    gl_Position = uViewProj * Place(_Billboard);
}

@fragment
void main() {
    vec4 color = texture(_MainTex, uv);
    if (color.a < 0.3) discard;
    fragColor = vec4(ApplyFog(color.rgb * strength, fog), color.a * 1.3 - 0.15);
}
