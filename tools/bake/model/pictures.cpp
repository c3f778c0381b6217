/*
 * Draws cards, the plant sheet and dioramas by the same path: build the geometry, settle its team
 * colour where the product has one, set up a camera, render and write. Cards and plants scale the
 * camera to the model with Fit, while a diorama takes its view from the settings. BakeCard and
 * BakeDiorama write their own files, but DrawPlants only returns a sheet for its caller to write.
 */
#include "bake/model/sheet.hpp"
#include "bake/option.hpp"

namespace Bake::Model {
namespace {

constexpr int kCardSize = 192;
constexpr int kPlantCell = 128, kPlantColumns = 4;

// Lets a shadow that is too long for the picture die away before the edge.
void FadeEdges(Picture& picture, float width) {
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            // The distance to the nearest edge is 0 on the border itself, so the outermost pixels
            // vanish. With a width of 16, a pixel 8 from the edge keeps half. All four channels
            // are scaled, so the colour fades along with the alpha.
            const int toEdge = std::min({x, y, picture.size.x - 1 - x, picture.size.y - 1 - y});
            picture.At(x, y) *= glm::smoothstep(0.0f, width, float(toEdge));
        }
    }
}

// An opaque backdrop that reaches `bottom` at `bottomRow`, which need not be the last row.
Picture Gradient(IVec2 size, Vec3 top, Vec3 bottom, float bottomRow) {
    Picture picture(size);
    for (int y = 0; y < size.y; ++y) {
        std::fill_n(&picture.At(0, y), size.x, Vec4(Engine::Lerp(top, bottom, float(y) / bottomRow), 1));
    }
    return picture;
}

}  // namespace

// `settings` is the product's own node and not the part, so a part's card and portrait may differ
// in team.
Vec3 TeamColor(const Library& library, const DataNode& settings) {
    const DataNode* team = settings.Find("team");
    return library.ReadSurface(team ? *team : DataNode::Text(kDefaultTeam)).color;
}

void BakeCard(const Library& library, const DataNode& part, JobContext& job) {
    const DataNode& settings = part["card"];
    settings.AllowOnly({"yaw", "pitch", "team", "shapes"});
    Geometry geometry = library.Build(part, StanceOf(part));
    // The extra shapes must join before the team colour is settled and the camera fitted, so that
    // they are coloured and framed with the rest.
    if (settings.Find("shapes")) Append(geometry, library.Build(settings));
    SettleTeam(geometry, TeamColor(library, settings));

    // Figures and other models differ only in their default angles and in the contour gap; the
    // settings can override the angles.
    const bool isFigure = part.Find("figure");
    Camera camera{.pitch = Scope().Number(settings, "pitch", isFigure ? 14 : 28),
                  .yaw = Scope().Number(settings, "yaw", isFigure ? 208 : -25),
                  .size = IVec2(kCardSize)};
    camera.Fit(geometry, 6);
    // The shadow is faded before the model is drawn over it, so the model keeps its full strength
    // near the edges. Both use the one fitted camera, which keeps them aligned.
    Picture card = RenderGroundShadow(geometry, camera, 5);
    FadeEdges(card, 16);
    const RenderStyle style{.outline = 1.2f, .contourGap = isFigure ? 0.1f : 0.4f, .sunMapSize = 512, .softness = 1.2f};
    DrawOver(card, Render(geometry, Sky(geometry, 24, 192), camera, style).body);
    WriteIcon(job, "Cards/" + part.Key(), card);
    WriteSpriteTemplate(job, "item/" + part.Key(), "Cards/" + part.Key());
}

Sheet DrawPlants(const Library& library) {
    std::vector<const DataNode*> plants;
    for (const DataNode& part : library.Definitions()) {
        if (part.Find("plant")) plants.push_back(&part);
    }
    // Rounds up, so 5 plants take (5 + 3) / 4 = 2 rows. With no plants there is still one row, and
    // the image never has zero height.
    const int rows = std::max(1, (int(plants.size()) + kPlantColumns - 1) / kPlantColumns);
    Sheet sheet{.image = Engine::Image(kPlantCell * kPlantColumns, kPlantCell * rows)};
    for (int i = 0; i < std::ssize(plants); ++i) {
        const Geometry geometry = library.Build(*plants[i]);
        Camera camera{.pitch = 28, .size = IVec2(kPlantCell)};
        camera.Fit(geometry, 4);
        // Replaces the height that Fit chose, so that the lowest point stands 3 pixels above the
        // cell's bottom. If that point is 0.5 units below the view's origin at 40 pixels a unit,
        // the centre goes to 128 - 3 - 20 = 105. This needs the scale from Fit, so it must follow
        // it.
        camera.center.y = kPlantCell - 3 - BoundsOf(geometry, camera.View()).max.y * camera.pixelsPerUnit;
        const RenderStyle style{.outline = 0.8f, .contourGap = 1.5f, .sunMapSize = 256};
        // Cells fill row by row: plant 6 is in column 2 of row 1, at (256, 128).
        const IVec2 corner = IVec2(i % kPlantColumns, i / kPlantColumns) * kPlantCell;
        sheet.image.Paste(ToImage(Render(geometry, Sky(geometry, 24, 128), camera, style).body), corner);
        // Fit scales each plant by itself, so the sprite must carry that scale to get its size
        // back. At 40 pixels a unit, the cell of 128 spans 3.2 units.
        sheet.sprites.push_back({.name = plants[i]->Key(),
                                 .rect = Engine::Rect::FromCorners(corner, corner + kPlantCell),
                                 .pivot = {0.5f, 0},
                                 .pixelsPerUnit = camera.pixelsPerUnit});
    }
    return sheet;
}

void BakeDiorama(const Library& library, const DataNode& part, JobContext& job) {
    const DataNode& settings = part["diorama"];
    settings.AllowOnly({"size", "at", "pitch", "yaw", "distance", "view", "sky", "haze", "team", "sun"});
    const Scope scope;
    const Vec2 size(SizeOption(settings, "size", 512, 4096));
    const auto skyColors = settings["sky"].Items();
    if (skyColors.size() != 2) settings["sky"].Fail("the sky has two colours");
    const float distance = scope.Number(settings["distance"]);
    const float halfView = scope.Number(settings, "view", 30) / 2 * Engine::kDegToRad;
    // Both values go into the divisor of pixelsPerUnit below.
    if (distance <= 0 || halfView <= 0) settings.Fail("the distance and the view must be above 0");

    Geometry geometry = library.Build(part);
    SettleTeam(geometry, TeamColor(library, settings));
    // The scale holds at the target's distance, where half the picture's height spans distance ×
    // tan(halfView). For a height of 512, a distance of 10 and a view of 30 degrees, that is 256 /
    // 2.68, about 96 pixels a unit.
    const Camera camera{.target = scope.Vector3(settings, "at", {}),
                        .pitch = scope.Number(settings, "pitch", 25),
                        .yaw = scope.Number(settings, "yaw", 0),
                        .distance = distance,
                        .pixelsPerUnit = size.y / 2 / (distance * std::tan(halfView)),
                        .size = size,
                        .center = size / 2.0f};
    // The sun map grows with the picture's width, and pictures wider than 1000 pixels take 2
    // samples instead of 3.
    const RenderStyle style{.samples = size.x > 1000 ? 2 : 3,
                            .outline = 0.6f,
                            .contourGap = 0.6f,
                            .sunMapSize = camera.size.x * 2,
                            .softness = 1.1f,
                            .toSun = Engine::Normalized(scope.Vector3(settings, "sun", kToSun)),
                            .haze = library.ReadSurface(skyColors[1]).color,
                            .hazeDistance = scope.Number(settings, "haze", 0)};
    // The backdrop reaches the horizon colour 36% of the way down. The haze has the same colour,
    // so hazy shapes blend into the horizon.
    Picture picture = Gradient(camera.size, library.ReadSurface(skyColors[0]).color, style.haze, size.y * 0.36f);
    DrawOver(picture, Render(geometry, Sky(geometry, 14, std::max(camera.size.x * 2 / 3, 16)), camera, style).body);
    job.Write("Pictures/" + part.Key() + ".png", ToImage(picture).ToPng());
}

}  // namespace Bake::Model
