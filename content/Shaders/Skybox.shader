// A clear sky with a glow around the sun. A skybox is the unit quad, spread over the view at the far plane.
@queue background
@depth test
@cull off
@default _ZenithColor "#4F8FD6"
@default _HorizonColor "#D9E8F2"
@default _GroundColor "#9FB4C2"
varying vec3 sight;

@vertex
void main() {
    vec2 corner = aPosition.xy * 2.0;
    sight = vec3(corner.x / uProj[0][0], corner.y / uProj[1][1], -1.0) * mat3(uView);
    gl_Position = vec4(corner, 1.0, 1.0);
}

@fragment
uniform vec3 _ZenithColor, _HorizonColor, _GroundColor;

void main() {
    vec3 direction = normalize(sight);
    vec3 sky = mix(_HorizonColor, direction.y > 0.0 ? _ZenithColor : _GroundColor, sqrt(abs(direction.y)));
    float glow = max(dot(direction, uSunDirection) * 8.0 - 7.0, 0.0);
    fragColor = vec4(sky + uSunColor * glow * glow * glow * 0.6, 1.0);
}
