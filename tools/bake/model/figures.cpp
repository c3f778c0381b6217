/*
 * Draws figures as sheets of sprites. BakeFigure builds the model for each frame of each
 * animation, scales it and lets DrawFrame render it from every direction into one SheetBuilder,
 * which is packed and written at the end. ReadFigure and SpriteName serve both this drawing and
 * the callers that only need names, so the sprites and the references to them follow the same
 * scheme.
 */
#include <fmt/format.h>

#include "bake/model/sheet.hpp"

namespace Bake::Model {
namespace {

// The screen shows 15 at normal zoom.
constexpr float kPixelsPerUnit = 20;
// Shadows are drawn coarser than bodies, at 8 pixels to a unit against 20.
constexpr float kShadowPixelsPerUnit = 8;
// From the size at which figures are modelled to their size on the map.
constexpr float kMapScale = 0.85f;
// Lower than the game's camera, so that figures show more than the tops of their helmets.
constexpr float kPitch = 33;

// Frame 0 of "attack" in direction 3 has the body sprite "attack/3/0/body".
std::string SpriteName(std::string_view animation, int direction, int frame, std::string_view layer) {
    return fmt::format("{}/{}/{}/{}", animation, direction, frame, layer);
}

Figure ReadFigure(const Library& library, const DataNode& part) {
    part["figure"].AllowOnly({"stance", "scale", "motions"});
    Figure figure{.name = part.Key()};
    for (const DataNode& entry : part["figure"]["motions"].Entries()) {
        // A motion is either written out in place as a map or given as the name of a definition in
        // the library.
        const DataNode& motion = entry.IsMap() ? entry : library.Definition(entry.AsText(), entry);
        figure.animations.push_back({entry.Key(), ReadMotion(motion, StanceOf(part))});
    }
    return figure;
}

// Makes up for the blur of drawing a sprite between the screen's pixels.
Picture Sharpened(const Picture& picture) {
    constexpr float kStrength = 0.14f;
    Picture sharp = picture;
    // The outermost pixels lack a neighbour on some side, so they keep their copied values.
    for (int y = 1; y + 1 < picture.size.y; ++y) {
        for (int x = 1; x + 1 < picture.size.x; ++x) {
            const Vec4 around =
                picture.At(x - 1, y) + picture.At(x + 1, y) + picture.At(x, y - 1) + picture.At(x, y + 1);
            // The weights are 1.56 for the pixel and -0.14 for each of four neighbours, which add
            // up to 1, so even areas do not change. A value of 0.5 among neighbours of 0.3 becomes
            // 0.78 - 0.168 = 0.612. Reading from `picture` keeps sharpened neighbours out of the
            // sum.
            const Vec4 pixel = picture.At(x, y) * (1 + 4 * kStrength) - around * kStrength;
            // No channel may exceed the pixel's own alpha, as colour premultiplied by alpha
            // requires.
            sharp.At(x, y) = glm::clamp(pixel, 0.0f, Engine::Clamp01(pixel.a));
        }
    }
    return sharp;
}

// The model stands still while the camera and the sun go round it, so that one sky serves every direction.
void DrawFrame(const Geometry& geometry, std::string_view animation, int frame, SheetBuilder& sheet) {
    const Sky sky(geometry, 12, 56);
    for (int direction = 0; direction < kFigureDirections; ++direction) {
        const float yaw = -360.0f / kFigureDirections * float(direction);
        Camera camera{.pitch = kPitch, .yaw = yaw, .pixelsPerUnit = kPixelsPerUnit};
        // The camera has to be fitted before it renders. Body and team share it, so the two layers
        // cover each other exactly.
        camera.Enclose(geometry, 2);
        const Rendering rendering = Render(geometry, sky, camera, {.contourGap = 0.22f, .sunMapSize = 96});
        sheet.Add(SpriteName(animation, direction, frame, "body"), Sharpened(rendering.body), camera);
        sheet.Add(SpriteName(animation, direction, frame, "team"), Sharpened(rendering.team), camera);

        // The shadow gets its own camera, with the same yaw so that it belongs to the same
        // direction.
        Camera ground{.pitch = 45, .yaw = yaw, .pixelsPerUnit = kShadowPixelsPerUnit};
        EncloseShadow(ground, geometry, 3);
        sheet.Add(SpriteName(animation, direction, frame, "shadow"), RenderGroundShadow(geometry, ground, 2), ground);
    }
}

}  // namespace

std::string Figure::SpritePath(std::string_view animation, int direction, int frame, std::string_view layer) const {
    return fmt::format("Figures/{}/{}", name, SpriteName(animation, direction, frame, layer));
}

// A part without a figure or without a stance gets the default pose.
Pose StanceOf(const DataNode& part) {
    const DataNode* figure = part.Find("figure");
    const DataNode* stance = figure ? figure->Find("stance") : nullptr;
    return stance ? ReadPose(*stance) : Pose();
}

std::vector<Figure> ListFigures(const Library& library) {
    std::vector<Figure> figures;
    for (const DataNode& part : library.Definitions()) {
        if (part.Find("figure")) figures.push_back(ReadFigure(library, part));
    }
    return figures;
}

void BakeFigure(const Library& library, const DataNode& part, JobContext& job) {
    // A scale of 1.2 in the part becomes 1.2 * 0.85 = 1.02 on that axis.
    const Mat4 scale = Engine::Trs({}, {}, Scope().Vector3(part["figure"], "scale", Vec3(1)) * kMapScale);
    SheetBuilder sheet;
    for (const auto& [name, motion] : ReadFigure(library, part).animations) {
        for (int frame = 0; frame < std::ssize(motion.frames); ++frame) {
            // The geometry is built anew for each frame, so the scale is applied to it just once,
            // and before the cameras are fitted to it.
            Geometry geometry = library.Build(part, motion.frames[frame]);
            Transform(geometry, scale);
            DrawFrame(geometry, name, frame, sheet);
        }
    }
    // This has to stay the same prefix that SpritePath puts before a sprite's name.
    WriteSheet(job, "Figures/" + part.Key(), sheet.Pack());
}

}  // namespace Bake::Model
