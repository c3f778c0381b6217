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
    // Shown many at once, in banners and lists: all heroes' pictures of the shape share a page, so that the interface
    // draws them together.
    bool paged;
};

const PortraitShape kShapes[] = {
    {"Circle", {128, 128}, Cut::Ellipse, 1.62f, 0.52f, true},
    {"Oval", {128, 160}, Cut::Ellipse, 1.95f, 0.46f, true},
    {"SwordFlag", {96, 128}, Cut::Pennant, 1.95f, 0.43f, true},
    {"SwordFlag2", {64, 80}, Cut::Pennant, 1.7f, 0.44f, true},
    {"Capsule", {96, 192}, Cut::Capsule, 2.6f, 0.38f, true},
    {"LongCube", {256, 112}, Cut::Rectangle, 1.5f, 0.54f, false},
    {"HighCube", {192, 288}, Cut::Rectangle, 2.7f, 0.40f, false},
    {"StoryCube", {480, 448}, Cut::None, 2.7f, 0.53f, false},
};

// Each picture on a page is surrounded by this many copies of its edge pixels, in a cell whose sides are multiples of
// 16 pixels. Down to the mipmap level of an eighth, far smaller than any portrait is shown, a picture keeps texels of
// its own with at least one texel of rim around them, so it filters as it does alone with its edges clamped; only its
// outermost half texel may differ by a shade, as the rim repeats the edge pixels and not that level's edge texels.
constexpr int kPageRim = 8;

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

Engine::SpriteLayout CutSprite(std::string name, Engine::Rect rect, const std::vector<Vec2>& outline) {
    Engine::SpriteLayout sprite{.name = std::move(name), .rect = rect, .polygon = outline};
    for (int i = 2; i < std::ssize(outline); ++i) sprite.triangles.insert(sprite.triangles.end(), {0, i, i - 1});
    return sprite;
}

// The picture within `rim` copies of its own edge pixels.
Engine::Image Rimmed(const Engine::Image& picture, int rim) {
    const IVec2 size = picture.Size();
    Engine::Image rimmed(size.x + 2 * rim, size.y + 2 * rim);
    rimmed.Paste(picture, IVec2(rim));
    for (int i = 0; i < rim; ++i) {
        rimmed.Paste(picture.Crop({0, 0}, {1, size.y}), {i, rim});
        rimmed.Paste(picture.Crop({size.x - 1, 0}, {1, size.y}), {rim + size.x + i, rim});
    }
    for (int i = 0; i < rim; ++i) {
        rimmed.Paste(rimmed.Crop({0, rim}, {rimmed.Width(), 1}), {0, i});
        rimmed.Paste(rimmed.Crop({0, rim + size.y - 1}, {rimmed.Width(), 1}), {0, rim + size.y + i});
    }
    return rimmed;
}

std::string PortraitName(const DataNode& part, const PortraitShape& shape) {
    return part.Key() + "_CharIcon_" + std::string(shape.name);
}

// A portrait's sitter, posed and lit, ready to be framed in every shape.
class Sitter {
public:
    Sitter(const Library& library, const DataNode& part)
        : settings_(part["portrait"]),
          geometry_(Posed(library, part)),
          sky_(geometry_, 32, 192),
          backdrop_(library.ReadSurface(settings_["backdrop"]).color) {}

    Picture Draw(const PortraitShape& shape) const {
        const Camera camera{.target = Scope().Vector3(settings_, "at", {0, 2, 0}),
                            .pitch = 3,
                            .yaw = Scope().Number(settings_, "yaw", 198),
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
        Picture picture = shape.cut == Cut::None ? Picture(shape.size) : Backdrop(camera, backdrop_);
        DrawOver(picture, Render(geometry_, sky_, camera, style).body);
        if (const std::vector<Vec2> outline = OutlineOf(shape); outline.size() > 4) CutOut(picture, outline);
        return picture;
    }

private:
    static Geometry Posed(const Library& library, const DataNode& part) {
        const DataNode& settings = part["portrait"];
        settings.AllowOnly({"at", "backdrop", "team", "part", "pose", "yaw"});
        const DataNode *sitter = settings.Find("part"), *pose = settings.Find("pose");
        Geometry geometry = library.Build(sitter ? library.Definition(sitter->AsText(), *sitter) : part,
                                          pose ? ReadPose(*pose) : StanceOf(part));
        SettleTeam(geometry, TeamColor(library, settings));
        return geometry;
    }

    const DataNode& settings_;
    Geometry geometry_;
    Sky sky_;
    Vec3 backdrop_;
};

const PortraitShape& ShapeNamed(std::string_view name) {
    const auto* shape = std::ranges::find(kShapes, name, &PortraitShape::name);
    if (shape == std::end(kShapes)) throw std::invalid_argument("no portrait shape " + std::string(name));
    return *shape;
}

}  // namespace

std::vector<std::string> PagedPortraitShapes() {
    std::vector<std::string> names;
    for (const PortraitShape& shape : kShapes) {
        if (shape.paged) names.emplace_back(shape.name);
    }
    return names;
}

void BakePortraits(const Library& library, const DataNode& part, JobContext& job) {
    const Sitter sitter(library, part);
    for (const PortraitShape& shape : kShapes) {
        if (shape.paged) continue;
        const std::string name = PortraitName(part, shape);
        WriteIcon(job, "Portraits/" + name, sitter.Draw(shape));
        const Engine::SpriteLayout sprite =
            CutSprite("cut", Engine::Rect::FromCorners({}, shape.size), OutlineOf(shape));
        job.Write("Portraits/" + name + ".atlas", Engine::Atlas::Encode({&sprite, 1}));
        WriteSpriteTemplate(job, "Hero/" + name, "Portraits/" + name + "/cut");
    }
}

void BakePortraitPage(const Library& library, std::string_view shapeName, JobContext& job) {
    const PortraitShape& shape = ShapeNamed(shapeName);
    std::vector<const DataNode*> parts;
    for (const DataNode& part : library.Definitions()) {
        if (part.Find("portrait")) parts.push_back(&part);
    }
    if (parts.empty()) return;

    const int columns = int(std::ceil(std::sqrt(double(parts.size()))));
    const int rows = (int(parts.size()) + columns - 1) / columns;
    const IVec2 cell = shape.size + 2 * kPageRim;
    Sheet page{.image = Engine::Image(cell.x * columns, cell.y * rows)};
    const std::string path = "Portraits/CharIcon_" + std::string(shape.name);
    for (int i = 0; i < std::ssize(parts); ++i) {
        const IVec2 corner = IVec2(i % columns, i / columns) * cell;
        page.image.Paste(Rimmed(ToImage(Sitter(library, *parts[i]).Draw(shape)), kPageRim), corner);
        const IVec2 picture = corner + kPageRim;
        page.sprites.push_back(
            CutSprite(parts[i]->Key(), Engine::Rect::FromCorners(picture, picture + shape.size), OutlineOf(shape)));
        WriteSpriteTemplate(job, "Hero/" + PortraitName(*parts[i], shape), path + "/" + parts[i]->Key());
    }
    WriteSheet(job, path, page);
    job.Write(path + ".sampling", Engine::TextureOptions{.mipmaps = true}.Encode());
}

}  // namespace Bake::Model
