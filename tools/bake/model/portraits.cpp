#include "bake/model/sheet.hpp"

namespace Bake::Model {
namespace {

enum class Cut { None, Rectangle, Ellipse, Capsule, Pennant };

struct PortraitShape {
    std::string_view name;
    IVec2 size;
    Cut cut;
    // How many world units the picture is high, and how far down it the face is.
    float span, faceAt;
};

const PortraitShape kShapes[] = {
    {"Circle", {128, 128}, Cut::Ellipse, 1.62f, 0.52f},    {"Oval", {128, 160}, Cut::Ellipse, 1.95f, 0.46f},
    {"SwordFlag", {96, 128}, Cut::Pennant, 1.95f, 0.43f},  {"SwordFlag2", {64, 80}, Cut::Pennant, 1.7f, 0.44f},
    {"Capsule", {96, 192}, Cut::Capsule, 2.6f, 0.38f},     {"LongCube", {256, 112}, Cut::Rectangle, 1.5f, 0.54f},
    {"HighCube", {192, 288}, Cut::Rectangle, 2.7f, 0.40f}, {"StoryCube", {480, 448}, Cut::None, 2.7f, 0.53f},
};

// Convex and anticlockwise, in pixels from the bottom left.
std::vector<Vec2> OutlineOf(const PortraitShape& shape) {
    constexpr int kCorners = 32;
    const Vec2 size(shape.size);
    if (shape.cut == Cut::None || shape.cut == Cut::Rectangle) return {{0, 0}, {size.x, 0}, size, {0, size.y}};
    const float tip = size.y * 0.22f;
    if (shape.cut == Cut::Pennant) return {{0, tip}, {size.x / 2, 0}, {size.x, tip}, size, {0, size.y}};

    const Vec2 radii = (shape.cut == Cut::Capsule ? Vec2(size.x) : size) / 2.0f;
    std::vector<Vec2> outline;
    for (int i = 0; i < kCorners; ++i) {
        const float angle = (float(i) + 0.5f) * 2 * Engine::kPi / kCorners;
        const Vec2 middle(radii.x, i < kCorners / 2 ? size.y - radii.y : radii.y);
        outline.push_back(middle + Vec2(std::cos(angle), std::sin(angle)) * radii);
    }
    return outline;
}

// Fades the last pixel inside the outline, whose own edges are drawn hard.
void CutOut(Picture& picture, const std::vector<Vec2>& outline) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 along = glm::normalize(outline[(i + 1) % outline.size()] - outline[i]);
        for (int y = 0; y < picture.size.y; ++y) {
            for (int x = 0; x < picture.size.x; ++x) {
                const float inside = Cross(along, Vec2(x, picture.size.y - 1 - y) + 0.5f - outline[i]);
                Vec4& pixel = picture.At(x, y);
                if (const float most = Engine::Clamp01(inside / 1.5f); pixel.a > most) pixel *= most / pixel.a;
            }
        }
    }
}

// Faint rays around a glow behind the head.
Picture Backdrop(const Camera& camera, Vec3 color) {
    Picture picture(camera.size);
    for (int y = 0; y < camera.size.y; ++y) {
        for (int x = 0; x < camera.size.x; ++x) {
            const Vec2 at = (Vec2(x, y) + 0.5f - camera.center) / camera.pixelsPerUnit;
            const float glow = std::exp(-glm::dot(at, at) * 0.9f);
            const float rays = Engine::Clamp(std::sin(std::atan2(at.y, at.x) * 12) * 6, -1.0f, 1.0f);
            picture.At(x, y) = Vec4(glm::mix(color * 0.42f, color * 1.15f + 0.14f, glow * (0.92f + 0.08f * rays)), 1);
        }
    }
    return picture;
}

void WritePortrait(JobContext& job, const std::string& name, const Picture& picture, const std::vector<Vec2>& outline) {
    Engine::SpriteLayout sprite{.name = "cut", .rect = Engine::Rect::FromCorners({}, picture.size), .polygon = outline};
    for (int i = 2; i < std::ssize(outline); ++i) sprite.triangles.insert(sprite.triangles.end(), {0, i, i - 1});
    WriteIcon(job, "Portraits/" + name, picture);
    job.Write("Portraits/" + name + ".atlas", Engine::Atlas::Encode({&sprite, 1}));
    WriteSpriteTemplate(job, "Hero/" + name, "Portraits/" + name + "/cut");
}

}  // namespace

void BakePortraits(const Library& library, const DataNode& part, JobContext& job) {
    const DataNode& settings = part["portrait"];
    settings.AllowOnly({"at", "backdrop", "team", "part", "pose", "yaw"});
    const DataNode *sitter = settings.Find("part"), *pose = settings.Find("pose");
    Geometry geometry = library.Build(sitter ? library.Definition(sitter->AsText(), *sitter) : part,
                                      pose ? ReadPose(*pose) : StanceOf(part));
    SettleTeam(geometry, TeamColor(library, settings));
    const Sky sky(geometry, 32, 192);
    const Vec3 backdrop = library.ReadSurface(settings["backdrop"]).color;

    for (const PortraitShape& shape : kShapes) {
        const Camera camera{.target = Scope().Vector3(settings, "at", {0, 2, 0}),
                            .pitch = 3,
                            .yaw = Scope().Number(settings, "yaw", 198),
                            .distance = 9,
                            .pixelsPerUnit = float(shape.size.y) / shape.span,
                            .size = shape.size,
                            .center = Vec2(shape.size) * Vec2(0.5f, shape.faceAt)};
        const RenderStyle style{.outline = 0.5f + camera.pixelsPerUnit / 160,
                                .contourGap = 0.07f,
                                .sunMapSize = 640,
                                .softness = 3,
                                .toSun = glm::normalize(Vec3(-0.6f, 0.42f, -0.7f)),
                                .rimLight = true};
        Picture picture = shape.cut == Cut::None ? Picture(shape.size) : Backdrop(camera, backdrop);
        DrawOver(picture, Render(geometry, sky, camera, style).body);
        const std::vector<Vec2> outline = OutlineOf(shape);
        if (outline.size() > 4) CutOut(picture, outline);
        WritePortrait(job, part.Key() + "_CharIcon_" + std::string(shape.name), picture, outline);
    }
}

}  // namespace Bake::Model
