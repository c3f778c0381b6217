/*
 * Renders triangles into a body picture and a team picture, and makes soft ground shadows.
 * Renderer first projects every triangle and keeps the nearest at each sample, then resolves the
 * touched pixels, adding outlines where a nearer shape lies beside a sample. Shadows take another
 * path: the model is flattened onto the ground, drawn as a mask and blurred. Colours are
 * multiplied by their alpha throughout, which DrawOver depends on. A camera needs its centre, size
 * and scale before rendering, which Enclose and Fit help to set.
 */
#include "bake/model/renderer.hpp"

namespace Bake::Model {
namespace {

const Vec3 kInk(0.09f, 0.075f, 0.10f);
const Vec3 kShadowColor(0.04f, 0.07f, 0.14f);
// Higher than the sun stands: short shadows keep a crowd readable, and cost fewer pixels.
constexpr Vec3 kShadowCaster(kToSun.x, kToSun.y * 1.6f, kToSun.z);
constexpr float kOutlineOpacity = 0.8f;
constexpr float kContourShade = 0.62f;
// What lies flatter than this is ground, and throws no shadow.
constexpr float kPavingHeight = 0.06f;
constexpr float kNearPlane = 0.5f;

// Maps the world onto a grid with `samples` cells along each pixel.
class Projection {
public:
    Projection(const Camera& camera, int samples)
        : view_(camera.View()),
          distance_(camera.distance),
          scale_(camera.pixelsPerUnit * float(samples)),
          center_(camera.center * float(samples)) {}

    // z grows with distance, varies evenly across the picture, and is in world units near the target.
    // w is the magnification, and 0 behind the camera.
    Vec4 operator()(Vec3 point) const {
        const Vec3 seen(view_ * Vec4(point, 1));
        // The zero magnification marks a point too near the eye or behind it, where the division
        // below would blow up or change sign.
        if (distance_ > 0 && distance_ + seen.z < kNearPlane) return {};
        const float zoom = distance_ > 0 ? distance_ / (distance_ + seen.z) : 1;
        // With the target 10 away, a point 10 beyond it has zoom 0.5 and depth 5. The scaled depth
        // equals d - d * d / (d + z), which is linear across the screen, so Rasterize may step it
        // evenly.
        return {center_ + Vec2(seen) * (scale_ * zoom), seen.z * zoom, zoom};
    }

private:
    Mat4 view_;
    float distance_, scale_;
    Vec2 center_;
};

struct Sample {
    float depth = kFarAway;
    int triangle = -1;
};

// Finds the nearest triangle at every sample, then shades each triangle once a pixel.
class Renderer {
public:
    Renderer(const Geometry& geometry, const Sky& sky, const Camera& camera, const RenderStyle& style)
        : geometry_(geometry),
          sky_(sky),
          camera_(camera),
          style_(style),
          sun_(geometry, Engine::FromEuler(0, camera.yaw, 0) * style.toSun, style.sunMapSize),
          forward_(Engine::FromEuler(camera.pitch, camera.yaw, 0) * Engine::kForward),
          samples_(camera.size * style.samples) {
        if (style.rimLight) toRim_ = Engine::FromEuler(0, camera.yaw, 0) * glm::normalize(Vec3(0.75f, 0.3f, 0.6f));
        for (int i = 0; i < 8 && style.outline > 0; ++i) {
            const float angle = float(i) * Engine::kPi / 4, reach = style.outline * float(style.samples);
            // With an outline of 1 pixel and 4 samples the steps are 4 straight and 3 by 3
            // diagonally, 2.83 being rounded. With no outline the list stays empty and EdgeBeside
            // finds nothing.
            neighbours_.emplace_back(glm::round(Vec2(std::sin(angle), std::cos(angle)) * reach));
        }
    }

    Rendering Run() {
        FindNearest();
        Rendering result{Picture(camera_.size), Picture(camera_.size)};
        for (int y = 0; y < camera_.size.y; ++y) {
            for (int x = 0; x < camera_.size.x; ++x) {
                if (touched_.At(x, y)) Resolve(x, y, result);
            }
        }
        return result;
    }

private:
    void FindNearest() {
        const Projection project(camera_, style_.samples);
        touched_ = Grid<uint8_t>(camera_.size);
        corners_.reserve(geometry_.size());
        for (int i = 0; i < std::ssize(geometry_); ++i) {
            const auto& points = geometry_[i].points;
            // Stored even for triangles skipped below, so that corners_ and geometry_ share their
            // indices.
            const auto& [a, b, c] =
                corners_.emplace_back(std::array{project(points[0]), project(points[1]), project(points[2])});
            // One corner too near the eye drops the whole triangle; nothing is clipped.
            if (a.w == 0 || b.w == 0 || c.w == 0) continue;
            Rasterize(a, b, c, samples_.size, [&](int x, int y, float z) {
                // At equal depth the triangle listed first stays.
                if (Sample& sample = samples_.At(x, y); z < sample.depth) sample = {z, i};
            });
            Touch(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
        }
    }

    // Most of a sprite is empty; only pixels near a triangle are looked at.
    void Touch(Vec2 low, Vec2 high) {
        const auto pixel = [&](Vec2 sample, float margin) {
            // With 4 samples and an outline of 1, samples 8 to 20 become pixels 1 up to but not
            // including 7. The extra 1 on the high side makes up for rounding down.
            return IVec2(glm::clamp(sample / float(style_.samples) + margin, Vec2(0), Vec2(camera_.size)));
        };
        const IVec2 from = pixel(low, -style_.outline), to = pixel(high, style_.outline + 1);
        // A box wholly off the right side has from.x equal to the width, which is no valid column,
        // hence the test before At.
        for (int y = from.y; y < to.y && from.x < to.x; ++y) std::fill_n(&touched_.At(from.x, y), to.x - from.x, 1);
    }

    // The triangle of another shape that stands out in front of this sample, close beside it.
    const Triangle* EdgeBeside(int x, int y) const {
        const Sample& sample = samples_.At(x, y);
        for (const IVec2& step : neighbours_) {
            if (!samples_.Contains(x + step.x, y + step.y)) continue;
            const Sample& other = samples_.At(x + step.x, y + step.y);
            // An empty sample has depth kFarAway, so any triangle beside it passes this test; a
            // covered one needs its neighbour to be nearer by at least contourGap.
            if (other.triangle < 0 || other.depth > sample.depth - style_.contourGap) continue;
            const Triangle& edge = geometry_[other.triangle];
            if (edge.surface.finish == Finish::Glow) continue;
            if (sample.triangle < 0 || geometry_[sample.triangle].shape != edge.shape) return &edge;
        }
        return nullptr;
    }

    void Resolve(int pixelX, int pixelY, Rendering& result) {
        const int side = style_.samples;
        Vec4 plain, team;
        shaded_.clear();
        for (int y = pixelY * side; y < (pixelY + 1) * side; ++y) {
            for (int x = pixelX * side; x < (pixelX + 1) * side; ++x) {
                const int index = samples_.At(x, y).triangle;
                const Triangle* edge = EdgeBeside(x, y);
                if (index >= 0) {
                    const Surface& surface = geometry_[index].surface;
                    const float shade = edge && surface.finish != Finish::Glow ? kContourShade : 1;
                    (surface.team ? team : plain) += Vec4(ColorOf(index, x, y) * shade, 1);
                } else if (edge) {
                    // Outlines go to the plain layer, so those around team cloth leave out the
                    // cloth's colour.
                    plain += Vec4(edge->surface.team ? kInk : kInk + edge->surface.color * 0.1f, 1) * kOutlineOpacity;
                }
            }
        }
        const float count = float(side * side), cover = (plain.a + team.a) / count;
        const Vec4& shown = plain.a > 0 ? plain : team;
        // The body gets the colour of the plain samples but the cover of both kinds. With 4 plain
        // and 12 team samples of 16, the body is opaque and the team layer 0.75, so the team drawn
        // over the body is opaque too; a body of 0.25 would give only 0.81.
        if (shown.a > 0) result.body.At(pixelX, pixelY) = shown * (cover / shown.a);
        result.team.At(pixelX, pixelY) = team / count;
    }

    Vec3 ColorOf(int index, int x, int y) {
        // Resolve empties this list for every pixel, so a triangle takes its colour from the first
        // of its samples there and reuses it for the rest.
        for (const auto& [known, color] : shaded_) {
            if (known == index) return color;
        }
        return shaded_.emplace_back(index, ShadeAt(index, x, y)).second;
    }

    Vec3 ShadeAt(int index, int x, int y) const {
        const Triangle& triangle = geometry_[index];
        // x and y count samples, not pixels; the half moves to the sample's centre.
        const Vec3 weights = WeightsAt(index, Vec2(x, y) + 0.5f);
        const Vec3 point = glm::mat3(triangle.points[0], triangle.points[1], triangle.points[2]) * weights;
        Light light{.normal = Engine::Normalized(
                        glm::mat3(triangle.normals[0], triangle.normals[1], triangle.normals[2]) * weights),
                    .toEye = camera_.distance > 0 ? glm::normalize(camera_.target - forward_ * camera_.distance - point)
                                                  : -forward_,
                    .toSun = sun_.ToLight(),
                    .toRim = toRim_};
        // Open shapes such as cloaks are seen from both sides.
        if (glm::dot(triangle.Cross(), light.toEye) < 0) light.normal = -light.normal;

        // A different turn for each sample breaks up the pattern that the few shadow taps would
        // otherwise show.
        const float angle = Noise(x, y) * 2 * Engine::kPi;
        const Vec2 jitter = Vec2(std::sin(angle), std::cos(angle)) * style_.softness;
        light.sun = SunShare(point, light.normal, jitter);
        light.sky = sky_.Openness(point, light.normal, jitter * 0.5f);
        const Vec3 color = Shade(triangle.surface, light);
        if (style_.hazeDistance <= 0) return color;
        const float far = std::max(0.0f, glm::dot(point - camera_.target, forward_)) / style_.hazeDistance;
        // Nothing nearer than the target is hazed. At hazeDistance beyond it half of the colour is
        // left, at twice that a sixteenth.
        return glm::mix(style_.haze, color, std::exp2(-far * far));
    }

    Vec3 WeightsAt(int index, Vec2 at) const {
        const auto& [a, b, c] = corners_[index];
        const Vec2 toA = Vec2(a) - at, toB = Vec2(b) - at, toC = Vec2(c) - at;
        const Vec3 weights =
            glm::abs(Vec3(Cross(toB, toC) * a.w, Cross(toC, toA) * b.w, Cross(toA, toB) * c.w)) + 1e-12f;
        return weights / (weights.x + weights.y + weights.z);
    }

    float SunShare(Vec3 point, Vec3 normal, Vec2 jitter) const {
        if (glm::dot(normal, sun_.ToLight()) <= 0) return 0;
        const int taps = style_.softness > 1 ? 12 : 4;
        int lit = 0;
        for (int i = 1; i <= taps; ++i) {
            // The square root spreads the taps evenly over the disc instead of crowding them at
            // its centre.
            lit += sun_.IsLit(point, normal, jitter * std::sqrt(float(i) / float(taps)));
            jitter = {jitter.x * -0.737f - jitter.y * 0.675f, jitter.x * 0.675f - jitter.y * 0.737f};  // golden angle
        }
        return float(lit) / float(taps);
    }

    const Geometry& geometry_;
    const Sky& sky_;
    const Camera& camera_;
    const RenderStyle& style_;
    ShadowMap sun_;
    Vec3 forward_, toRim_;
    Grid<Sample> samples_;
    // Bytes, not bool: Touch needs the address of a cell, which std::vector<bool> cannot give.
    Grid<uint8_t> touched_;
    std::vector<std::array<Vec4, 3>> corners_;
    std::vector<IVec2> neighbours_;
    // The triangles already shaded in the current pixel.
    std::vector<std::pair<int, Vec3>> shaded_;
};

// Blurs the rows and swaps them with the columns; twice over, that is a box blur.
Grid<float> BlurAcross(const Grid<float>& source, int radius) {
    Grid<float> blurred({source.size.y, source.size.x});
    for (int y = 0; y < source.size.y; ++y) {
        float sum = 0;
        for (int x = -radius; x < source.size.x; ++x) {
            if (x + radius < source.size.x) sum += source.At(x + radius, y);
            // The sum holds the cells from x - radius to x + radius, those outside the grid
            // counting as 0. For radius 1, a row of 0, 3, 0 becomes 1, 1, 1. Rounding in the
            // running sum can leave it just below 0, hence the max.
            if (x >= 0) blurred.At(y, x) = std::max(0.0f, sum) / float(2 * radius + 1);
            if (x >= radius) sum -= source.At(x - radius, y);
        }
    }
    return blurred;
}

// Flattens a model onto y = 0, along the light's rays.
Geometry CastOnGround(Geometry geometry, Vec3 toSun) {
    std::erase_if(geometry, [](const Triangle& triangle) {
        const auto& [a, b, c] = triangle.points;
        return triangle.surface.finish == Finish::Glow || std::max({a.y, b.y, c.y}) < kPavingHeight;
    });
    for (Triangle& triangle : geometry) {
        for (Vec3& point : triangle.points) {
            // With toSun (1, 2, 0), a point at height 2 lands 1 unit towards -x. The light has to
            // come from above, since its height is the divisor.
            point -= toSun * (std::max(0.0f, point.y) / toSun.y);
            point.y = 0;
        }
    }
    return geometry;
}

Grid<float> Silhouette(const Geometry& geometry, const Camera& camera, int samples, int blur) {
    const Projection project(camera, samples);
    Grid<float> mask(camera.size * samples);
    for (const Triangle& triangle : geometry) {
        const auto& [a, b, c] = triangle.points;
        // Writes 1 rather than adding, so overlapping triangles throw no darker shadow.
        Rasterize(project(a), project(b), project(c), mask.size, [&](int x, int y, float) { mask.At(x, y) = 1; });
    }
    // Each pass swaps rows and columns, so the count must be even to bring the mask back upright.
    // Four passes are two box blurs, spreading the edge by up to 2 * blur samples.
    for (int pass = 0; pass < 4; ++pass) mask = BlurAcross(mask, blur);
    return mask;
}

}  // namespace

// Brings the target to the origin and undoes the camera's turn, then flips y because picture rows
// count downwards.
Mat4 Camera::View() const {
    return Engine::Trs({}, {}, {1, -1, 1}) *
           glm::inverse(Engine::Trs(target, Engine::FromEuler(pitch, yaw, 0), Vec3(1)));
}

// Keeps the scale and finds the size. At 10 pixels per unit, x from -1.25 to 2 with a margin of 2
// gives a centre of 15 and a width of 37. Rounding the centre up puts the target on a pixel
// corner. Perspective is not taken into account.
void Camera::Enclose(const Geometry& geometry, int margin) {
    const Engine::Bounds bounds = BoundsOf(geometry, View());
    center = glm::ceil(-Vec2(bounds.min) * pixelsPerUnit) + float(margin);
    size = IVec2(center + glm::ceil(Vec2(bounds.max) * pixelsPerUnit)) + margin;
}

void Camera::Fit(const Geometry& geometry, int margin) {
    const Engine::Bounds bounds = BoundsOf(geometry, View());
    // The lower bound keeps a flat model from dividing by 0. The smaller scale wins: 80 free
    // pixels each way for a model 4 by 2 units give 20, not 40.
    const Vec2 scales = Vec2(size - 2 * margin) / glm::max(Vec2(bounds.Size()), 0.01f);
    pixelsPerUnit = std::min(scales.x, scales.y);
    center = Vec2(size) / 2.0f - Vec2(bounds.Center()) * pixelsPerUnit;
}

Rendering Render(const Geometry& geometry, const Sky& sky, const Camera& camera, const RenderStyle& style) {
    return Renderer(geometry, sky, camera, style).Run();
}

void EncloseShadow(Camera& camera, const Geometry& geometry, int margin) {
    // Uses the same light direction as RenderGroundShadow, so a change to one belongs in the
    // other. The margin has to leave room for the blur.
    Geometry shadows = CastOnGround(geometry, Engine::FromEuler(0, camera.yaw, 0) * kShadowCaster);
    Append(shadows, CastOnGround(geometry, Engine::kUp));
    camera.Enclose(shadows, margin);
}

Picture RenderGroundShadow(const Geometry& geometry, const Camera& camera, int blur) {
    constexpr int kSamples = 2;
    constexpr float kCastOpacity = 0.34f, kContactOpacity = 0.24f;
    const Vec3 toSun = Engine::FromEuler(0, camera.yaw, 0) * kShadowCaster;
    const Grid<float> cast = Silhouette(CastOnGround(geometry, toSun), camera, kSamples, std::max(1, blur / 2));
    const Grid<float> contact = Silhouette(CastOnGround(geometry, Engine::kUp), camera, kSamples, blur);
    Picture shadow(camera.size);
    for (int y = 0; y < cast.size.y; ++y) {
        for (int x = 0; x < cast.size.x; ++x) {
            // Each shadow lets through part of what the other leaves, so together they reach about
            // 0.5, not the 0.58 of a plain sum.
            const float opacity = 1 - (1 - kCastOpacity * cast.At(x, y)) * (1 - kContactOpacity * contact.At(x, y));
            shadow.At(x / kSamples, y / kSamples) += Vec4(kShadowColor, 1) * (opacity / (kSamples * kSamples));
        }
    }
    return shadow;
}

// Cells are matched by index, so both pictures must have the same size.
void DrawOver(Picture& under, const Picture& over) {
    for (size_t i = 0; i < under.cells.size(); ++i) {
        under.cells[i] = over.cells[i] + under.cells[i] * (1 - over.cells[i].a);
    }
}

}  // namespace Bake::Model
