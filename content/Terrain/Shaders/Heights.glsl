// What the ground's heights, from 0 to 1, stand for.
const float kSeaFloor = 0.15;
const float kSeaLevel = 0.40;
const float kDryLand = 0.47;
// Figures stand at y = 0, so only what lies above this is really raised, by kRelief units for a height of 1.
const float kMountainFoot = 0.66;
const float kRelief = 15.0;

float Elevation(float height) {
    return max(height - kMountainFoot, 0.0) * kRelief;
}
