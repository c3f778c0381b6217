/*
 * Computes tiling noise by adding up layers of random lattices. Noise::At builds a Lattice for
 * each octave, and Sample derives the kinds from three basic patterns: blended corner values,
 * blended corner slopes, and distances to scattered points. All of them draw on Lattice::Random,
 * which wraps its cell and keeps no state, so equal inputs give equal noise and the pattern
 * repeats.
 */
#include "bake/textures/noise.hpp"

namespace Bake {

namespace {

using Engine::IVec2;
using Engine::Vec2;

// Random values on a grid that repeats.
class Lattice {
public:
    Lattice(IVec2 period, uint32_t seed) : period_(period), seed_(seed) {}

    float Value(Vec2 point) const {
        return Blend(point, [&](IVec2 corner, Vec2) { return Random(corner, 0); });
    }

    // From about -1 to 1.
    float Slopes(Vec2 point) const {
        // Each corner has a random direction of length 1, and the noise is 0 at the corners
        // themselves. The blend reaches about 0.71 at most, which 1.5 stretches to about 1.06;
        // Noise::At clamps the excess.
        return 1.5f * Blend(point, [&](IVec2 corner, Vec2 offset) {
                   const float angle = 2 * Engine::kPi * Random(corner, 0);
                   return offset.x * std::cos(angle) + offset.y * std::sin(angle);
               });
    }

    struct Neighbours {
        float nearest = INFINITY, second = INFINITY;
        float valueOfNearest = 0;
    };

    // Of points scattered one to a cell.
    Neighbours NeighboursOf(Vec2 point) const {
        Neighbours found;
        for (int index = 0; index < 9; ++index) {
            const IVec2 cell = IVec2(glm::floor(point)) + IVec2(index % 3 - 1, index / 3 - 1);
            const float distance = glm::distance(point, Vec2(cell) + Vec2(Random(cell, 0), Random(cell, 1)));
            if (distance < found.nearest) {
                // The old nearest moves to second place. The right side is built before the
                // assignment, so it still reads the old value.
                found = {distance, found.nearest, Random(cell, 2)};
            } else {
                found.second = std::min(found.second, distance);
            }
        }
        return found;
    }

private:
    // From 0 to 1; a cell has any number of independent ones.
    float Random(IVec2 cell, uint32_t which) const {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 4, cell -1 gives -1 + 4 = 3, the same as cell 3.
        const IVec2 wrapped = (cell % period_ + period_) % period_;
        // With `which` from 0 to 2, neighbouring seeds use separate numbers: seed 0 takes 1 to 3,
        // seed 1 takes 4 to 6.
        uint32_t bits = wrapped.x * 0x8DA6B343u + wrapped.y * 0xD8163841u + (seed_ * 3 + which + 1) * 0xCB1AB31Fu;
        bits = (bits ^ bits >> 16) * 0x7FEB352Du;
        bits = (bits ^ bits >> 15) * 0x846CA68Bu;
        // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
        return (bits >> 8) / 16777216.0f;
    }

    template <class AtCorner>
    static float Blend(Vec2 point, AtCorner atCorner) {
        const IVec2 cell = glm::floor(point);
        const Vec2 within = point - Vec2(cell);
        // This curve has no slope and no curvature at 0 and 1, so the cells join without creases.
        const Vec2 eased = within * within * within * (within * (within * 6.0f - 15.0f) + 10.0f);
        const auto at = [&](int x, int y) { return atCorner(cell + IVec2(x, y), within - Vec2(x, y)); };
        return std::lerp(std::lerp(at(0, 0), at(1, 0), eased.x), std::lerp(at(0, 1), at(1, 1), eased.x), eased.y);
    }

    IVec2 period_;
    uint32_t seed_;
};

float Sample(NoiseKind kind, const Lattice& lattice, Vec2 point) {
    if (kind == NoiseKind::Value) return lattice.Value(point);
    if (kind == NoiseKind::Smooth) return 0.5f + 0.5f * lattice.Slopes(point);
    if (kind == NoiseKind::Ridged) return 1 - std::abs(lattice.Slopes(point));
    if (kind == NoiseKind::Billow) return std::abs(lattice.Slopes(point));
    const Lattice::Neighbours neighbours = lattice.NeighboursOf(point);
    if (kind == NoiseKind::Cellular) return neighbours.nearest;
    return kind == NoiseKind::Cracks ? neighbours.second - neighbours.nearest : neighbours.valueOfNearest;
}

}  // namespace

float Noise::At(Vec2 point) const {
    // Shifting each layer keeps their grids from lining up.
    const Vec2 shift(0.37f, 0.61f);
    float sum = 0, total = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave, weight *= roughness) {
        // Doubles with each octave: 4, 8, 16. As it is a whole number, moving `point` by 1 moves
        // `place` by a whole period, which is what makes the result tile.
        const IVec2 period = cells << octave;
        const Vec2 place = point * Vec2(period) + shift * static_cast<float>(octave);
        sum += weight * Sample(kind, Lattice(period, seed * 31 + octave), place);
        total += weight;
    }
    // A weighted mean: two octaves with roughness 0.5 are divided by 1.5. It needs at least one
    // octave, or the total would be 0.
    return Engine::Clamp01(sum / total);
}

}  // namespace Bake
