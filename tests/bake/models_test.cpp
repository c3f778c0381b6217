/*
 * Checks how model descriptions in YAML become geometry, motion, meshes and pictures. The first
 * tests build geometry and poses in memory through Shapes and ReadMotion. The Models tests write
 * one model file, bake it and load the results through Resources, so the bake has to come before
 * the loading. Some of them count the jobs of repeated bakes, to show that an edit remakes what
 * depends on it and no more, or match an error to the file and line of the mistake.
 */
#include "bake/model/models.hpp"

#include "bake/model/products.hpp"
#include "bake/model/visibility.hpp"
#include "bake_fixture.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/template.hpp"
#include "resources/asset_package.hpp"
#include "support/drawing.hpp"
#include "support/paths.hpp"

namespace {

using namespace Engine;
using Bake::Model::Geometry;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsColor;

// Builds the shapes as the body of a definition named model, whose own w is 1 and h is 9. The part
// post declares only h, so its $w has to come from whoever uses it. The last definition is the one
// built, so model must stay at the end.
Geometry Shapes(const std::string& shapes, const std::string& pose = "{}") {
    Bake::Model::Library library(DataNode::ParseYaml("red: \"#FF0000\"", "palette"));
    library.Add(
        DataNode::ParseYaml("post: {params: {h: 1}, shapes: [{block: [$w, $h, 1]}]}\n"
                            "model: {params: {w: 1, h: 9}, shapes: [" +
                                shapes + "]}",
                            "m.yaml"));
    return library.Build(library.Definitions().back(), Bake::Model::ReadPose(DataNode::ParseYaml(pose, "pose")));
}

// Negative when the faces point inwards.
float Volume(const Geometry& geometry) {
    float volume = 0;
    // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of this
    // product. Over a closed surface the parts outside cancel, so the sum does not depend on where
    // the shape lies.
    for (const auto& triangle : geometry) volume += glm::dot(triangle.points[0], triangle.Cross()) / 6;
    return volume;
}

TEST(ModelShapes, AreClosedFaceOutwardsAndLieWhereTheyAreTold) {
    // Four sides with radius 1.41421 make a square of side 2, so the lathe is a pyramid of 4 * 3 /
    // 3 = 4 and the rod a prism of 4 * 2 = 8. The tapered block shrinks to nothing one way, which
    // halves 2 * 1 * 2. The place [0, 0, 0, 90, 2] doubles and turns the box's own offset as well,
    // so a box at z 2 ends up around x 4 with sides of 2.
    const struct {
        const char* shapes;
        float volume;
        Vec3 min, max;
    } cases[] = {
        {"{box: [1, 2, 3], at: [5, 0, 0]}", 6, {4.5, -1, -1.5}, {5.5, 1, 1.5}},
        {"{block: [2, 1, 2], taper: [1, 0]}", 2, {-1, 0, -1}, {1, 1, 1}},
        {"{lathe: [[0, 3], [1.41421, 0]], sides: 4}", 4, {-1, 0, -1}, {1, 3, 1}},
        {"{rod: [[0, 0, 0, 1.41421], [0, 0, 2, 1.41421]], sides: 4}", 8, {-1, -1, 0}, {1, 1, 2}},
        {"{plate: [[2, 1], [1, 1], [1, 2], [0, 2], [0, 0], [2, 0]], thick: 1}", 3, {0, 0, -0.5}, {2, 2, 0.5}},
        {"{box: 1, places: [[2, 0, 3]], mirror: xz}", 4, {-2.5, -0.5, -3.5}, {2.5, 0.5, 3.5}},
        {"{box: 1, repeat: {count: 3, step: [2, 0, 0]}}", 3, {-0.5, -0.5, -0.5}, {4.5, 0.5, 0.5}},
        {"{box: 1, at: [0, 0, 2], places: [[0, 0, 0, 90, 2]]}", 8, {3, -1, -1}, {5, 1, 1}},
        // A part's own default wins over the caller's parameter, and an argument over both.
        {"{use: post}", 1, {-0.5, 0, -0.5}, {0.5, 1, 0.5}},
        {"{use: post, with: {h: ($h-1)/2+$w*2}}", 6, {-0.5, 0, -0.5}, {0.5, 6, 0.5}},
        {"{joint: arm, at: [0, 5, 0], shapes: [{block: [1, 2, 1]}]}", 2, {-0.5, 4.5, 0}, {0.5, 5.5, 2}},
        {"{box: 1}, {box: 5, joint: hidden}", 1, Vec3(-0.5), Vec3(0.5)},
    };
    // In both cases with post, w is the caller's 1. Without an argument h is post's own 1, not the
    // caller's 9. The argument is worked out with the caller's values: (9 - 1) / 2 + 1 * 2 = 6.
    for (const auto& [shapes, volume, min, max] : cases) {
        SCOPED_TRACE(shapes);
        // Turning arm by 90 about x lays its block from upright to forwards, around the joint at
        // height 5. The zeros make hidden vanish with its box of 5, which would otherwise set the
        // bounds.
        const Geometry geometry = Shapes(shapes, "{arm: [90, 0, 0], hidden: [0, 0, 0, 0, 0, 0, 0]}");
        EXPECT_NEAR(Volume(geometry), volume, 0.001);
        EXPECT_LT(glm::distance(Bake::Model::BoundsOf(geometry).min, min), 0.001);
        EXPECT_LT(glm::distance(Bake::Model::BoundsOf(geometry).max, max), 0.001);
    }
}

TEST(ModelShapes, PaintStaysOnTheFrontOfItsShape) {
    // The paint reaches to x 5 but the box ends at x 1, so it is cut to 1 by 0.5.
    float area = 0;
    for (const auto& triangle : Shapes("{box: 2}, {paint: [[0, 0], [5, 0], [5, 0.5], [0, 0.5]], color: red*0.5}")) {
        if (triangle.surface.color != Vec3(0.5, 0, 0)) continue;
        area += triangle.Cross().z / 2;
        // The paint floats just above the face at z 1; in the very same plane the two would
        // compete for each pixel.
        EXPECT_THAT(triangle.points[0].z, testing::AllOf(testing::Gt(1), testing::Lt(1.01)));
    }
    EXPECT_NEAR(area, 0.5, 0.001);
}

TEST(ModelMotion, LoopsBackToItsFirstKeyUnlessItPlaysOnce) {
    const auto angles = [](const std::string& options) {
        const auto node = DataNode::ParseYaml("{seconds: 1, keys: [{}, {arm: [60, 0, 0]}], " + options + "}", "m");
        std::vector<int> result;
        // The rest pose turns arm by 5 and keys add to it, so the second key means 65. A loop
        // keeps time for the way back: that key falls halfway, and frames at quarters give 5, 35,
        // 65, 35. Played once, it falls at the end, and frames at thirds rise by 20.
        for (const auto& pose : Bake::Model::ReadMotion(node, {{"arm", {.turn = {5, 0, 0}}}}).frames) {
            result.push_back(RoundToInt(pose.at("arm").turn.x));
        }
        return result;
    };
    EXPECT_THAT(angles("frames: 4"), ElementsAre(5, 35, 65, 35));
    EXPECT_THAT(angles("frames: 4, once: true"), ElementsAre(5, 25, 45, 65));
}

class Models : public Testing::BakeTest {
protected:
    Models() {
        Source("Config/Palette.yaml", "red: \"#FF0000\"\nforce_blue: \"#0000FF\"\n");
        // With the other steps left out, jobsRun counts model jobs alone.
        options_.steps = {Bake::PlanModels};
    }

    void Model(std::string_view text) { Source("Sources/Models/m.yaml", text); }

    static std::shared_ptr<Sprite> SpriteAt(const std::string& path) { return Resources::Load<Sprite>(path); }

    // `at` is in units from the pivot.
    static float AlphaAt(const Sprite& sprite, Vec2 at) {
        // The pivot is a fraction of the sprite's size, so both terms are brought to pixels before
        // they are added.
        return sprite.AlphaAt(sprite.Layout().pivot * sprite.Size() + at * sprite.Layout().pixelsPerUnit);
    }
};

TEST_F(Models, AFigureTurnsClockwiseAroundItsFeetWithItsClothInALayerOfItsOwn) {
    Model(R"(
pointer:
  figure: {motions: {idle: {seconds: 2, keys: [{}, {nose: [0, 180, 0]}]}}}
  shapes:
    - {block: [0.6, 2, 0.6], color: red}
    - {joint: nose, shapes: [{block: [0.6, 0.3, 0.6], at: [0, 0, 2], color: team}]}
)");
    BakeCleanly();
    const auto figure = ListFigures(Bake::Model::LoadLibrary(Bake::Content(options_.content))).at(0);
    const auto layer = [&](int direction, int frame, const char* name) {
        return SpriteAt(figure.SpritePath("idle", direction, frame, name));
    };
    for (int direction = 0; direction < 8; ++direction) {
        SCOPED_TRACE(direction);
        // Direction 2 is a turn of 90 degrees and faces +x, so the nose is expected near 1.7, 0.1.
        // Depth shows as height on the picture: direction 4 faces the viewer and puts the nose
        // near 0, -0.83.
        const Vec3 facing = FromEuler(0, 45.0f * direction, 0) * kForward;
        const auto body = layer(direction, 0, "body"), cloth = layer(direction, 0, "team");
        ASSERT_TRUE(body && cloth);
        EXPECT_EQ(AlphaAt(*body, {0, 0.6}), 1);
        EXPECT_EQ(AlphaAt(*cloth, {0, 0.6}), 0);
        EXPECT_LT(body->Quad().height, 3);
        // Straight behind the post it is hidden.
        if (direction != 0) {
            EXPECT_LT(glm::distance(cloth->Quad().Center(), Vec2(facing.x * 1.7, facing.z * 0.93 + 0.1)), 0.15);
        }
        // Whichever way it faces, the shadow falls to the right.
        EXPECT_GT(AlphaAt(*layer(direction, 0, "shadow"), {0.55, 0.25}), 0.15);
        EXPECT_LT(AlphaAt(*layer(direction, 0, "shadow"), {-0.7, 0.25}), 0.1);
    }
    // In frame 0 this direction has the nose on the right; by frame 1 the motion has swung it to
    // the left.
    EXPECT_LT(layer(2, 1, "team")->Quad().Center().x, -1);
}

TEST_F(Models, AMeshMarksItsClothDarkensCoveredFacesAndHasAShadowForEachDirection) {
    Model(R"(
hall:
  mesh: {directions: 4}
  shapes:
    - {block: [6, 0.1, 1], color: red}
    - {block: [6.5, 0.1, 1.5], at: [0, 0.4, 0], color: team}
)");
    BakeCleanly();
    const MeshData mesh = Resources::Load<Mesh>("Models/hall")->Data();
    ASSERT_TRUE(mesh.IsConsistent());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const bool isRoof = mesh.positions[i].y > 0.3f;
        // Alpha 0 in a vertex colour marks the cloth. The floor ends at height 0.1 and the roof
        // starts at 0.4, so 0.3 tells them apart.
        EXPECT_EQ(mesh.colors[i].a, isRoof ? 0 : 1);
        EXPECT_GT(mesh.normals[i].y, -0.5) << "an underside is never seen";
        // The floor lies under the roof and is darkened, so its red must not pass 0.9 although the
        // palette says full red.
        if (mesh.normals[i].y > 0.9f) {
            EXPECT_EQ(mesh.colors[i].r > 0.9f, isRoof);
        }
    }
    // The hall is long along x. Shadow 1 belongs to a quarter turn, which moves its far end from
    // 2.5, 0 to 0, 2.5.
    EXPECT_GT(AlphaAt(*SpriteAt("Models/hall_shadows/0"), {2.5, 0}), 0.3);
    EXPECT_EQ(AlphaAt(*SpriteAt("Models/hall_shadows/1"), {2.5, 0}), 0);
    EXPECT_GT(AlphaAt(*SpriteAt("Models/hall_shadows/1"), {0, 2.5}), 0.3);
}

// The map's camera looks along +z and down, so of a lone cube it sees the top, the front and the sides, but never the
// back; a cube that turns shows every side. What is buried in the cube or hidden behind the wall is left out, and what
// peeks over the wall stays.
TEST_F(Models, AMeshLeavesOutTheFacesThatTheMapsCameraNeverSees) {
    Model(R"(
yard:
  mesh: {}
  shapes:
    - {block: [4, 2, 0.4], at: [0, 0, -1], color: red}
    - {block: [1, 0.5, 0.3], at: [0, 0, -0.6], color: "#00FF00"}
    - {block: [1, 3, 1], at: [0, 0, 1], color: force_blue}
    - {block: [0.4, 0.4, 0.4], at: [0, 1, 1], color: "#FFFFFF"}
cube:
  mesh: {directions: 6}
  shapes: [{block: [1, 1, 1], color: red}]
)");
    BakeCleanly();
    // Collects the directions in which a part's faces look, as rounded normals. Parts are told
    // apart by colour, with wide thresholds because covered faces are darkened.
    const auto facings = [](const MeshData& mesh, auto isPart) {
        std::set<std::array<int, 3>> found;
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            if (isPart(mesh.colors[i]))
                found.insert(
                    {RoundToInt(mesh.normals[i].x), RoundToInt(mesh.normals[i].y), RoundToInt(mesh.normals[i].z)});
        }
        return found;
    };
    const MeshData yard = Resources::Load<Mesh>("Models/yard")->Data();
    ASSERT_TRUE(yard.IsConsistent());
    const std::set<std::array<int, 3>> cube = {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    EXPECT_EQ(facings(yard, [](Color c) { return c.r > 0.5f && c.g < 0.3f; }), cube) << "the wall";
    EXPECT_THAT(facings(yard, [](Color c) { return c.g > 0.5f && c.r < 0.3f; }), testing::IsEmpty()) << "behind it";
    EXPECT_THAT(facings(yard, [](Color c) { return c.b > 0.5f && c.r < 0.3f; }),
                testing::Contains(std::array{0, 0, -1}))
        << "over it";
    EXPECT_THAT(facings(yard, [](Color c) { return c.r > 0.5f && c.g > 0.5f; }), testing::IsEmpty()) << "within";
    auto all = cube;
    // A cube with directions can be turned, so its back, +z, is kept. The underside still stays
    // out.
    all.insert({0, 0, 1});
    EXPECT_EQ(facings(Resources::Load<Mesh>("Models/cube")->Data(), [](Color) { return true; }), all);
}

// The meshes keep only what the map's camera can see, so that camera must not look from elsewhere.
TEST(MapMeshes, LeaveOutFacesOnlyForTheMapsOwnCamera) {
    const auto camera = DataNode::ParseYaml(
        Testing::ReadWholeFile(Testing::SourceDir() / "content/Prefab/World/Camera.yaml"), "Camera.yaml");
    const auto rotation = camera["rotation"].Items();
    ASSERT_EQ(rotation.size(), 3u);
    EXPECT_EQ(rotation[0].AsFloat(), Bake::Model::kMapCameraPitch);
    EXPECT_EQ(rotation[1].AsFloat(), 0) << "the baker takes the camera to look north";
    EXPECT_EQ(rotation[2].AsFloat(), 0);
    EXPECT_EQ(camera["Camera"]["fieldOfView"].AsFloat(), Bake::Model::kMapCameraFieldOfView);
    EXPECT_EQ(camera["Camera"].Find("orthographic"), nullptr);
}

TEST_F(Models, PortraitsAndCardsAreFoundByTheirTemplates) {
    Model(
        "hero: {card: {}, portrait: {backdrop: red}, shapes: [{ball: 0.5, at: [0, 2, 0], color: team, finish: glow}]}\n"
        "other: {portrait: {backdrop: red}, shapes: [{ball: 0.5, at: [0, 2, 0], color: team}]}");
    BakeCleanly();
    const auto packaged = [](const std::string& name) {
        return Resources::Load<Template>("Prefab/UI/DynamicLoadingSprites/" + name)
            ->Root()
            .GetComponent<AssetPackage>()
            ->Resource;
    };
    const auto circle = packaged("Hero/hero_CharIcon_Circle");
    const Image& pixels = circle->GetTexture()->Pixels();
    const IVec2 corner(circle->Layout().rect.Min());
    const auto at = [&](int x, int y) { return pixels.At(corner.x + x, corner.y + y); };
    // The circle has a radius of 64 around 64, 64. The point 8, 64 is 56 from the middle and shows
    // the backdrop; 8, 8 is about 79 away and clear.
    EXPECT_THAT(at(64, 64), IsColor({0, 0, 255, 255}, 12));
    EXPECT_GT(at(8, 64).r, 100);
    EXPECT_EQ(at(8, 8).a, 0);
    // A polygon of n corners splits into n - 2 triangles of three indices.
    EXPECT_EQ(circle->Layout().triangles.size(), (circle->Layout().polygon.size() - 2) * 3);
    EXPECT_EQ(packaged("Hero/hero_CharIcon_StoryCube")->AlphaAt({20, 200}), 0);
    EXPECT_THAT(packaged("item/hero")->GetTexture()->Pixels().At(96, 96), IsColor({0, 0, 255, 255}, 12));

    // The heroes of banners and lists share a page, on which each picture lies within copies of its own edge.
    const auto other = packaged("Hero/other_CharIcon_Circle");
    EXPECT_EQ(other->GetTexture(), circle->GetTexture());
    EXPECT_NE(other->Layout().rect.Min(), circle->Layout().rect.Min());
    // The picture runs from 0 to 127, so -8 and 135 lie eight pixels out, in the margin.
    for (const int along : {0, 30, 64, 127}) {
        SCOPED_TRACE(along);
        EXPECT_EQ(at(-1, along), at(0, along));
        EXPECT_EQ(at(-8, along), at(0, along));
        EXPECT_EQ(at(135, along), at(127, along));
        EXPECT_EQ(at(along, -8), at(along, 0));
        EXPECT_EQ(at(along, 128), at(along, 127));
    }
    EXPECT_EQ(at(-8, -8), at(0, 0));
    EXPECT_EQ(at(135, 135), at(127, 127));
    // StoryCube pictures are not paged: the two heroes have separate textures.
    EXPECT_NE(packaged("Hero/other_CharIcon_StoryCube")->GetTexture(),
              packaged("Hero/hero_CharIcon_StoryCube")->GetTexture());
}

TEST_F(Models, AHeroAddedEditedOrRemovedRedrawsThePagesButNotTheOtherHeroesOwnPortraits) {
    const std::string first = "a: {portrait: {backdrop: red}, shapes: [{ball: 0.5, at: [0, 2, 0], color: team}]}\n";
    const auto second = [](const char* color) {
        return std::string("b: {portrait: {backdrop: red}, shapes: [{ball: 0.5, at: [0, 2, 0], color: ") + color +
               "}]}\n";
    };
    // Each paged shape has one page job, so the counts below follow that list. An added or edited
    // hero brings one job of its own besides; a removed one leaves just the pages.
    const auto pages = int(Bake::Model::PagedPortraitShapes().size());
    const auto template_ = [&](const std::string& hero) {
        return std::filesystem::exists(options_.out /
                                       ("Prefab/UI/DynamicLoadingSprites/Hero/" + hero + "_CharIcon_Circle.yaml"));
    };
    Model(first);
    BakeCleanly();
    Model(first + second("team"));
    EXPECT_EQ(RunBake().jobsRun, 1 + pages);
    EXPECT_TRUE(template_("b"));
    EXPECT_EQ(Resources::Load<Sprite>("Portraits/CharIcon_Circle/b")->GetTexture(),
              Resources::Load<Sprite>("Portraits/CharIcon_Circle/a")->GetTexture());
    Model(first + second("red"));
    EXPECT_EQ(RunBake().jobsRun, 1 + pages);
    Model(first);
    EXPECT_EQ(RunBake().jobsRun, pages);
    EXPECT_FALSE(template_("b"));
    EXPECT_TRUE(template_("a"));
}

TEST_F(Models, ADioramaHasPerspectiveAndCastShadows) {
    Model(R"(
view:
  diorama: {size: 80, pitch: 90, distance: 10, view: 90, sky: [force_blue, force_blue]}
  shapes:
    - {block: [16, 0.01, 16]}
    - {box: [2, 0.1, 2], at: [0, 5, 0], color: red, finish: matte}
)");
    BakeCleanly();
    const Image picture = Resources::Load<Texture>("Pictures/view")->Pixels();
    // The camera looks straight down from height 10 with a view of 90 degrees, so 80 pixels span
    // 20 units of ground, 4 a unit. The 16 units of ground fill pixels 8 to 72 and leave sky at 2,
    // 2.
    EXPECT_THAT(picture.At(2, 2), IsColor({0, 0, 255, 255}));
    // At half the distance the slab is twice as large as it would be on the ground.
    EXPECT_EQ(picture.At(34, 40).g, 0);
    EXPECT_GT(picture.At(29, 40).g, 200);
    // The slab's shadow falls to the right, so the ground is darker there than equally far out on
    // the left.
    EXPECT_LT(picture.At(54, 30).r + 30, picture.At(26, 30).r);
}

TEST_F(Models, PlantsStandOnTheBottomEdgeOfSquareCells) {
    Model("tall: {plant: {}, shapes: [{block: [1, 4, 1]}]}\nflat: {plant: {}, shapes: [{block: [2, 0.2, 0.2]}]}");
    BakeCleanly();
    const auto flat = SpriteAt("Models/Plants/flat");
    EXPECT_NEAR(flat->Quad().width, 2, 0.2);
    // The cell is square though the plant is ten times as wide as tall; 0.15 lies in the block and
    // 1 in the empty part above.
    EXPECT_EQ(flat->Quad().width, flat->Quad().height);
    EXPECT_EQ(AlphaAt(*flat, {0, 0.15}), 1);
    EXPECT_EQ(AlphaAt(*flat, {0, 1}), 0);
    EXPECT_EQ(AlphaAt(*SpriteAt("Models/Plants/tall"), {0, 3}), 1);
}

TEST_F(Models, AnEditRemakesOnlyTheModelsThatUseIt) {
    // Model a reaches brick only through via, whose use is filled in from an argument, so the
    // dependency shows only once parameters are resolved. Neither via nor brick asks for a
    // product, so neither gets a job.
    const std::string models =
        "a: {mesh: {}, shapes: [{use: via, with: {what: brick}}]}\n"
        "b: {mesh: {}, shapes: [{box: 1}]}\nvia: {shapes: [{use: $what}]}\n";
    Model(models + "brick: {shapes: [{box: 1, color: red*0.5}]}");
    EXPECT_EQ(RunBake().jobsRun, 2);
    Model(models + "brick: {shapes: [{box: 2, color: red*0.5}]}");
    EXPECT_EQ(RunBake().jobsRun, 1);
    // The new red reaches a through brick; b names no colour and is left alone.
    Source("Config/Palette.yaml", "red: \"#EE0000\"\nforce_blue: \"#0000FF\"\n");
    EXPECT_EQ(RunBake().jobsRun, 1);

    std::filesystem::remove(options_.out / "Models/a_shadow.png");
    EXPECT_EQ(RunBake().filesWritten, 1) << "the same model gives the same bytes";
}

TEST_F(Models, AMistakeNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"{use: nothing}", "no part or motion \"nothing\""},
        {"{box: 1, color: mauve}", "no colour \"mauve\""},
        {"{box: 1, color: red*dark}", "malformed factor"},
        {"{box: $size}", "no parameter \"size\""},
        {"{box: 1/0}", "is not a number"},
        {"{box: [1, 2]}", "expected 3 numbers"},
        {"{box: 1, colour: red}", "colour"},
        {"{at: [0, 0, 0]}", "names no primitive"},
        {"{lathe: [[1, 0]]}", "too few points"},
        {"{ball: 1, sides: 0}", "from 3 to 64"},
        {"{spot: 1}", "no shape before this"},
        {"{hexes: [x], legend: {}}", "legend has no \"x\""},
        {"{use: model}", "uses itself"},
        {"{box: [1, 0, 1]}", "sides must be above 0"},
        {"{block: [1, 1, -1]}", "sides must be above 0"},
    };
    for (const auto& [shape, problem] : cases) {
        Model(fmt::format("\nmodel: {{mesh: {{}}, shapes: [{}]}}", shape));
        EXPECT_THAT(RunBake().errors, ElementsAre(testing::AllOf(HasSubstr("Models/m.yaml:2: "), HasSubstr(problem))));
    }
    Model("\nmodel: {figure: {motions: {idle: {seconds: 0, keys: [{}]}}}, shapes: [{box: 1}]}");
    EXPECT_THAT(RunBake().errors, ElementsAre(AllOf(HasSubstr("Models/m.yaml:2: "), HasSubstr("above 0 seconds"))));
}

}  // namespace
