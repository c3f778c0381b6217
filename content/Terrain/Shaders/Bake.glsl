// Weights and heights are drawn with a margin around the chunk, so that its neighbours blur and shade alike along the
// border. This is the chunk's share of those targets; it is a whole number of texels in each.
const float kChunkShare = 0.875;
const float kChunkSize = 50.0;

// From a point of the chunk (-1 to 1) to its place in such a target.
vec2 WithMargin(vec2 place) {
    return place * (kChunkShare * 0.5) + 0.5;
}

// Four channels that round at different points hold two more bits than one.
vec4 Spread(float value) {
    return value + vec4(-0.375, -0.125, 0.125, 0.375) / 255.0;
}

float Gather(vec4 channels) {
    return dot(channels, vec4(0.25));
}
