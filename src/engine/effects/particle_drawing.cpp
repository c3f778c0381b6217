// How the particles of a ParticleSystem look.
#include "engine/effects/particle_system.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
namespace {

using Particle = ParticleSystem::Particle;

// A picture's right, up and forward in the world.
using Axes = glm::mat3;

// The stand-by picture for particles without a sprite: a white dot, built on first use and shared
// from then on.
const Sprite& SoftDot() {
    static const Sprite dot = [] {
        constexpr int kSize = 32;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Measured from pixel centres, with the image spanning -1 to 1: column 0 lies at
                // 0.5 / 16 - 1 = -0.96875 and column 31 at 0.96875. The corners are farther than 1
                // from the middle and so fully transparent.
                const float distance = glm::length((Vec2(x, y) + 0.5f) * (2.0f / kSize) - 1.0f);
                image.At(x, y) = kWhite.WithAlpha(1 - glm::smoothstep(0.15f, 1.0f, distance)).ToBytes();
            }
        }
        return Sprite(std::make_shared<Texture>(std::move(image)));
    }();
    return dot;
}

Color ColorOf(const Particle& particle, const ParticleSettings& settings) {
    Color color = particle.color;
    if (const std::vector<Color>& stops = settings.colorOverLife; !stops.empty()) {
        const int last = static_cast<int>(stops.size()) - 1;
        const float place = particle.Life() * last;
        // Stops are spread evenly over the life. With three of them and a life of 0.75, place is
        // 1.5, so stops 1 and 2 mix half and half. At a life of 1 both indices are held at the
        // last stop.
        const int stop = std::min(FloorToInt(place), last);
        color = color * Lerp(stops[stop], stops[std::min(stop + 1, last)], place - stop);
    }
    return color.WithAlpha(color.a * settings.alphaOverLife.Evaluate(particle.Life()));
}

const Sprite& SpriteOf(const Particle& particle, const ParticleSettings& settings) {
    const int count = static_cast<int>(settings.sprites.size());
    if (count == 0) return SoftDot();
    // A flipbook runs through the sprites once over the life; otherwise chance.x picks one. With
    // four sprites, 0.6 gives index 2, and a fraction of 1 is held at index 3.
    const float fraction = settings.flipbook ? particle.Life() : particle.chance.x;
    const std::shared_ptr<Sprite>& sprite = settings.sprites[std::min(FloorToInt(fraction * count), count - 1)];
    return sprite ? *sprite : SoftDot();
}

// With its top along `up`, and turned about that towards the viewer.
Axes AlongAxis(Vec3 up, const Axes& viewer) {
    const Vec3 right = Normalized(glm::cross(up, viewer[2]));
    // There is no right when `up` is zero or points along the line of sight. The viewer's own axes
    // then stand in, which keeps the picture from collapsing.
    return right == Vec3(0) ? viewer : Axes(right, up, glm::cross(right, up));
}

Axes FlatOnTheGround(Vec3 heading) {
    const Vec3 level = Normalized(Vec3(heading.x, 0, heading.z));
    const Vec3 top = level == Vec3(0) ? kForward : level;
    // The picture's forward points down, as for a viewer looking at the ground from above. A
    // heading that is straight up or down has no level part, so its top falls back to +z.
    return {glm::cross(kUp, top), top, -kUp};
}

Axes SharedAxes(ParticleFacing facing, const Axes& viewer, const SceneObject& emitter) {
    switch (facing) {
        case ParticleFacing::Upright:
            return AlongAxis(kUp, viewer);
        case ParticleFacing::Ground:
            return FlatOnTheGround(emitter.Forward());
        case ParticleFacing::Mesh:
            return glm::mat3_cast(emitter.Rotation());
        // Velocity ends up here too, but Draw works out those axes for each particle and leaves
        // the shared ones unused.
        default:
            return viewer;
    }
}

Axes ViewerAxes(const Mat4& view) {
    const Axes rows = glm::transpose(Axes(view));
    // The rows of the view's rotation are the viewer's axes in the world. Forward is rebuilt from
    // right and up, so it does not depend on which sign the view gives to depth.
    return {rows[0], rows[1], glm::cross(rows[0], rows[1])};
}

// The picture's kept rectangle around `place`; `axes` are as long as the whole picture is high.
std::array<Vec3, 4> Corners(const Sprite& sprite, Vec3 place, const Axes& axes) {
    // Turns the quad's measures into fractions of the picture's height. With 100 pixels per unit
    // and a height of 50 the factor is 2, so an edge at 0.25 lies half an axis length from
    // `place`. The lower bound avoids dividing by zero.
    const float toHeights = sprite.Layout().pixelsPerUnit / std::max(sprite.Size().y, 1.0f);
    const Vec2 min = sprite.Quad().Min() * toHeights, max = sprite.Quad().Max() * toHeights;
    const auto at = [&](float x, float y) { return place + axes[0] * x + axes[1] * y; };
    return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
}

// Whether all the corners lie beyond one edge of the view, where they cover no pixel. The edges are widened a
// little, so that the test never drops what the graphics processor would just reach.
bool OutOfView(const std::array<Vec3, 4>& corners, const Mat4& toClip) {
    constexpr float kSlack = 1e-3f;
    unsigned beyondAll = 0b1111;
    for (const Vec3& corner : corners) {
        const Vec4 clip = toClip * Vec4(corner, 1);
        const float slack = kSlack * std::abs(clip.w);
        const unsigned beyond = (clip.x < -clip.w - slack ? 1u : 0u) | (clip.x > clip.w + slack ? 2u : 0u) |
                                (clip.y < -clip.w - slack ? 4u : 0u) | (clip.y > clip.w + slack ? 8u : 0u);
        // A bit survives only if every corner so far is beyond that same edge. One corner off the
        // left (1) and another off the top (8) leave 0, and the quad is kept because it may still
        // cross the view.
        beyondAll &= beyond;
        if (beyondAll == 0) return false;
    }
    return true;
}

}  // namespace

float ParticleSystem::WorldSize(const Particle& particle) const {
    // Only the length of the object's y axis counts, so a scale along x or z does not change the
    // size.
    const float scale = glm::length(Vec3(Object().LocalToWorld()[1]));
    return particle.size * settings_.sizeOverLife.Evaluate(particle.Life()) * scale;
}

std::optional<Bounds> ParticleSystem::WorldBounds() const {
    CatchUp();
    std::optional<Bounds> bounds;
    for (const Particle& particle : particles_) {
        // Leaves room for a picture that is wide, turned or held at its edge.
        const Vec3 reach(1.5f * std::abs(WorldSize(particle)) + settings_.stretch * glm::length(particle.travel));
        const Vec3 place = WorldPosition(particle);
        // Starting from the first particle, not from a zero box, keeps the world's origin out of
        // the bounds. Without particles the result is none.
        if (!bounds) bounds = Bounds{place, place};
        bounds->Encapsulate(place - reach);
        bounds->Encapsulate(place + reach);
    }
    return bounds;
}

void ParticleSystem::Draw(Painter& painter, int, const Material& material, int pass) const {
    CatchUp();
    const Axes viewer = ViewerAxes(painter.GetView().view);
    // The system is drawn when any of it is in view; the particles that are not cost nothing.
    const Mat4 toClip = painter.GetView().projection * painter.GetView().view;
    const Axes shared = SharedAxes(settings_.facing, viewer, Object());
    // Travel is already in world directions when the system simulates in world space; otherwise
    // the object's rotation and scale apply to it.
    const Axes toWorld = settings_.worldSpace ? Axes(1) : Axes(Object().LocalToWorld());
    for (const Particle& particle : particles_) {
        const Color color = ColorOf(particle, settings_);
        if (color.a <= 0) continue;
        const Vec3 place = WorldPosition(particle);
        Axes axes;
        if (settings_.facing == ParticleFacing::Velocity) {
            const Vec3 travel = toWorld * particle.travel;
            axes = AlongAxis(Normalized(travel), viewer) * WorldSize(particle);
            // Added after the size, so the stretch does not shrink with small particles: at size
            // 0.2, a travel of 3 and a stretch of 0.1 make the up axis 0.5 long. A particle at
            // rest stays an unstretched picture facing the viewer.
            axes[1] += travel * settings_.stretch;
        } else {
            // The particle's own rotation acts first, within the picture's axes, and the shared
            // facing then turns the result.
            axes = shared * glm::mat3_cast(FromEuler(particle.rotation)) * WorldSize(particle);
        }

        if (settings_.facing != ParticleFacing::Mesh) {
            const Sprite& sprite = SpriteOf(particle, settings_);
            const std::array<Vec3, 4> corners = Corners(sprite, place, axes);
            if (OutOfView(corners, toClip)) continue;
            painter.DrawQuads(material, sprite.GetTexture(), MakeQuad(corners, sprite.Uv(), color.ToBytes()),
                              Properties(), pass);
        } else if (settings_.mesh) {
            Mat4 matrix(axes);
            matrix[3] = Vec4(place, 1);
            // A copy for each particle, so its tint does not reach the system's own properties.
            // Quads carry their colour in the vertices instead.
            PropertyBlock tinted = Properties();
            tinted.SetColor("_Color", color);
            painter.DrawMesh(*settings_.mesh, 0, material, {&matrix, 1}, tinted, pass);
        }
    }
}

}  // namespace Engine
