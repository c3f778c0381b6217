// One sun and a sky, for surfaces that are lit at their vertices.

// Stays at right angles to the surface under any scale.
vec3 WorldNormal(mat4 model, vec3 normal) {
    mat3 axes = mat3(model);
    vec3 scales = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    return normalize(axes * (normal / max(scales, 1e-12)));
}

vec3 Ambient(vec3 normal) {
    return mix(uAmbientGround, uAmbientSky.rgb, normal.y * 0.5 + 0.5);
}

vec3 Lighting(vec3 normal) {
    return Ambient(normal) + uSunColor * max(dot(normal, uSunDirection), 0.0);
}
