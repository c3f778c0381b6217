// The scene's fog. Work the amount out for each vertex, and apply it to each pixel.

// From 0 (clear) to 1. The terms of uFog that the fog's mode does not use are zero.
float FogAmount(vec3 worldPosition) {
    float range = distance(worldPosition, uCameraPosition);
    float squared = uFog.w * range;
    return max(clamp((range - uFog.y) * uFog.x, 0.0, 1.0), 1.0 - exp(-uFog.z * range - squared * squared));
}

vec3 ApplyFog(vec3 color, float amount) {
    return mix(color, uFogColor, amount);
}
