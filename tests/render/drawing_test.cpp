#include "support/drawing.hpp"

#include <random>
#include <set>
#include <span>

#include "engine/render/camera.hpp"
#include "engine/render/camera_pass.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_page.hpp"
#include "engine/scene/scenes.hpp"
#include "support/engine_test.hpp"
#include "support/process.hpp"

namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsColor;
using testing::IsEmpty;

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBright{255, 255, 255}, kDark{0, 0, 0};

// A screen of 80 × 40 pixels, on which the camera of Look() shows x from -4 to 4 and y from -2 to 2.
class Drawing : public Testing::EngineTest {
protected:
    Drawing() {
        Image flag(2, 2, kBright);
        flag.At(0, 0) = kRed;
        WriteResource("Flag.png", flag.ToPng());
        WriteResource("Flag.sampling", "filter: nearest");
        WriteResource("Dot.png", Image(100, 100, kBright).ToPng());
        WriteResource("Quad.mesh", Mesh::Quad()->Data().Encode());
    }

    Camera& Look() {
        return *Make("{position: [0, 0, -10], Camera: {orthographic: true, orthographicSize: 2}}")
                    ->GetComponent<Camera>();
    }

    static Color32 At(const Image& image, float x, float y) {
        return image.At(FloorToInt((x / 8 + 0.5f) * image.Width()), FloorToInt((0.5f - y / 4) * image.Height()));
    }

    static Material Flat(Color32 color) {
        Material material(Resources::Load<Shader>("Shaders/Unlit"));
        material.SetColor("_Color", Color::FromBytes(color));
        return material;
    }

    Material WithShader(const std::string& name, std::string_view code) {
        WriteResource(name + ".shader", code);
        return Material(Resources::Load<Shader>(name));
    }

    // One draw for each quad of `shown`, each of which first sends a thousand red quads out of sight, so that only a
    // quad read from the wrong vertices could show. The draws take two white textures by turns, so that none merge.
    void DrawEachAfterHiddenQuads(Painter& painter, std::span<const std::array<Vertex, 4>> shown) {
        const Material& sprite = *Resources::Load<Material>("Shaders/Sprite");
        std::vector<Vertex> hidden;
        for (int quad = 0; quad < 1000; ++quad) {
            const std::array<Vertex, 4> corners = MakeQuad(
                {Vec3(-900, -900, 500), {-900, -899, 0}, {-899, -899, 0}, {-899, -900, 0}}, {0, 0, 1, 1}, kRed);
            hidden.insert(hidden.end(), corners.begin(), corners.end());
        }
        for (size_t draw = 0; draw < shown.size(); ++draw) {
            std::vector<Vertex> vertices = hidden;
            vertices.insert(vertices.end(), shown[draw].begin(), shown[draw].end());
            painter.DrawQuads(sprite, draw % 2 ? white_ : alsoWhite_, vertices);
        }
    }

    // A square figure of `pixels` a side of `atlas`, tinted, drawn above every figure in `made` before it.
    static SpriteRenderer* AddFigure(std::vector<SpriteRenderer*>& made, const std::shared_ptr<Texture>& atlas,
                                     Vec2 position, Color32 color, float pixels) {
        auto* renderer = made.emplace_back(SceneObject::Create("Figure")->AddComponent<SpriteRenderer>());
        renderer->Object().SetPosition(Vec3(position, 0));
        renderer->SetSprite(std::make_shared<Sprite>(atlas, SpriteLayout{.rect = {0, 0, pixels, pixels}}));
        renderer->SetColor(Color::FromBytes(color));
        renderer->SetSortingOrder(int(made.size()));
        return renderer;
    }

    std::optional<Testing::OffscreenDisplay> display{IVec2(80, 40)};

private:
    std::shared_ptr<Texture> white_ = std::make_shared<Texture>(Image(1, 1, kBright));
    std::shared_ptr<Texture> alsoWhite_ = std::make_shared<Texture>(Image(1, 1, kBright));
};

class DrawingOnADisplay : public Drawing, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, DrawingOnADisplay, testing::Bool(),
                         [](const auto& real) { return real.param ? "Window" : "Offscreen"; });

TEST_P(DrawingOnADisplay, ASceneShowsLitMeshesSortedSpritesAndAnotherCamerasPicture) {
    std::optional<Testing::VirtualDesktop> desktop;
    std::optional<Display> window;
    if (GetParam()) {
        display.reset();
        desktop.emplace();
        window.emplace(DisplayOptions{.title = "Orv", .size = {320, 160}});
    }
    WriteResource("Scenes/Fixture.yaml", R"(
objects:
  - {name: Eye, position: [0, 0, -10], Camera: {orthographic: true, orthographicSize: 2, background: "#202020", cullingMask: [Default]}}
  - {name: Sun, Light: {color: white, intensity: 0.5}, SceneEnvironment: {ambientSky: "#333333", ambientGround: "#333333"}}
  - {name: Facing, position: [-3, 1, 0], MeshRenderer: {mesh: Quad, material: {shader: Shaders/Lit, _Color: "#FF0000"}}}
  - {name: Turned, position: [-1, 1, 0], rotation: [0, 60, 0], MeshRenderer: {mesh: Quad}}
  - {name: Away, position: [1, 1, 0], rotation: [0, 180, 0], MeshRenderer: {mesh: Quad}}
  - {name: Mirrored, position: [3, 1, 0], scale: [-1, 1, 1], MeshRenderer: {mesh: Quad}}
  - {name: Behind, position: [-3, 1, 1], SpriteRenderer: {sprite: Dot}}
  - {name: Upper, position: [-3, -1, 5], SpriteRenderer: {sprite: Dot, color: "#0000FF80", sortingOrder: 2}}
  - {name: Lower, position: [-3, -1, 0], SpriteRenderer: {sprite: Dot, color: "#00FF00", sortingOrder: 1}}
  - {name: Shadow, position: [-3, -1, -5], SpriteRenderer: {sprite: Dot, sortingLayer: Shadow, sortingOrder: 9}}
  - {name: Flipped, position: [-1, -1, 0], scale: 50, SpriteRenderer: {sprite: Flag, flipX: true}}
  - {name: Monitor, position: [2, -1, 0], MeshRenderer: {mesh: Quad, material: Shaders/Unlit}}
  - {name: Spy, position: [0, 0, -1], Camera: {depth: -1, orthographic: true, orthographicSize: 0.5, cullingMask: [Effect]}}
  - {name: Secret, layer: Effect, MeshRenderer: {mesh: Quad, material: {shader: Shaders/Unlit, _MainTex: Flag}}}
)");
    ASSERT_TRUE(Scenes::LoadNow("Fixture"));
    const auto picture = std::make_shared<RenderTarget>(IVec2(16), TargetOptions{.depthBuffer = true});
    Scenes::Find("Spy")->GetComponent<Camera>()->SetTarget(picture);
    Scenes::Find("Monitor")->GetComponent<Renderer>()->OwnMaterial()->SetTexture("_MainTex", picture);

    Testing::RunFrames();
    const Image frame = Display::Current()->Screenshot();
    Display::Current()->Present();
    const Color32 background{32, 32, 32};
    const std::pair<Vec2, Color32> expected[] = {
        {{-3, 1}, {179, 0, 0}},     {{-1, 1}, {115, 115, 115}}, {{1, 1}, background},        {{3, 1}, {179, 179, 179}},
        {{-3, -1}, {0, 127, 128}},  {{-0.75f, -0.75f}, kRed},   {{-1.25f, -0.75f}, kBright}, {{1.75f, -0.75f}, kRed},
        {{1.75f, -1.25f}, kBright}, {{0, 0}, background}};
    for (const auto& [place, color] : expected)
        EXPECT_THAT(At(frame, place.x, place.y), IsColor(color)) << place.x << ", " << place.y;
}

TEST_F(Drawing, EveryShaderOfTheGameCompiles) {
    for (const std::string& file : Resources::ListFiles("")) {
        if (!file.ends_with(".shader")) continue;
        const auto shader = Resources::Load<Shader>(file);
        ASSERT_TRUE(shader) << file;
        for (int pass = 0; pass < std::ssize(shader->Passes()); ++pass) EXPECT_TRUE(shader->Compiled(pass)) << file;
    }
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsReportedOnceWithItsFileAndLine) {
    Look();
    WriteResource("Helper.glsl", "// A comment.\nfloat Half() { return missing; }");
    const Material broken =
        WithShader("Broken", "#include \"Shaders/Blit\"\n@fragment\n#include \"Helper\"\nvoid main() {}");
    Make("MeshRenderer: {mesh: Quad}")->GetComponent<Renderer>()->SetMaterial(broken.Clone());
    display->DrawFrame();
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kDark));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("Broken.shader"), HasSubstr("Helper.glsl:2"), HasSubstr("missing"))));
}

TEST_F(Drawing, FogAndSkyFollowTheEnvironment) {
    Look();
    Make("MeshRenderer: {mesh: Quad, material: Shaders/Unlit}");
    Environment& environment = Environment::Current();
    environment = {.skybox = Resources::Load<Material>("Shaders/Skybox")->Clone(),
                   .fogColor = kBlack,
                   .fogStart = 5,
                   .fogEnd = 25,
                   .fogDensity = 0.05f};
    for (const char* part : {"_ZenithColor", "_HorizonColor", "_GroundColor"})
        environment.skybox->SetColor(part, Color::FromBytes(kBlue));
    const Image clear = display->DrawFrame();
    EXPECT_THAT(At(clear, 0, 0), IsColor(kBright));
    EXPECT_THAT(At(clear, 3, 1), IsColor(kBlue));

    environment.fog = true;
    for (const auto& [mode, shade] :
         {std::pair{FogMode::Linear, 191}, {FogMode::Exponential, 155}, {FogMode::ExponentialSquared, 199}}) {
        environment.fogMode = mode;
        EXPECT_NEAR(At(display->DrawFrame(), 0, 0).r, shade, 2);
    }
}

TEST_F(Drawing, SpritesOfOneAtlasMakeOneCallWhateverTheirColours) {
    Look();
    const auto texture = Resources::Load<Texture>("Dot");
    for (int i = 0; i < 3000; ++i) {
        auto* renderer = SceneObject::Create("Soldier")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::make_shared<Sprite>(texture, SpriteLayout{.rect = {i % 50 * 1.0f, 0, 20, 20}}));
        renderer->SetColor(Color::FromBytes(i == 7 ? kGreen : kRed));
        renderer->SetSortingOrder(i == 7 ? 3000 : i);
    }
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kGreen));
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
}

// Figures' cards, outlined or not, gather into one call and each shows its own colour from corner to corner.
TEST_F(Drawing, FigureCardsInOneCallShowEachItsOwnColourEvenly) {
    Look();
    const auto dot = Resources::Load<Texture>("Dot");
    const auto outlined = std::make_shared<Sprite>(dot, SpriteLayout{.rect = {0, 0, 60, 60},
                                                                     .polygon = {{0, 0}, {0, 60}, {60, 60}, {60, 0}},
                                                                     .triangles = {0, 1, 2, 0, 2, 3}});
    const Color32 colors[] = {kRed, kGreen, kBlue, kBright};
    std::vector<SpriteRenderer*> made;
    for (int i = 0; i < 8; ++i) {
        SpriteRenderer* card = AddFigure(made, dot, {-3.5f + float(i), 0}, colors[i % 4], 60);
        if (i % 2) card->SetSprite(outlined);
        card->SetMaterial(Resources::Load<Material>("Shaders/Figure"));
    }
    const Image frame = display->DrawFrame();
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    for (int i = 0; i < 8; ++i) {
        for (const Vec2 offset : {Vec2(0), Vec2(-0.25f, -0.25f), Vec2(0.25f, 0.25f), Vec2(-0.25f, 0.25f)}) {
            EXPECT_THAT(At(frame, -3.5f + float(i) + offset.x, offset.y), IsColor(colors[i % 4])) << i;
        }
    }
}

// The driver shades the opaque things while the see-through ones are drawn, and those while the interface is.
TEST_F(Drawing, ACameraHandsOverItsOpaqueAndThenItsSeeThroughDrawing) {
    Look();
    const auto handOvers = [this] {
        const int64_t before = Graphics::Stats().handOvers;
        display->DrawFrame();
        return Graphics::Stats().handOvers - before;
    };
    EXPECT_EQ(handOvers(), 0) << "nothing drawn yet";
    auto* sprite = Make("{SpriteRenderer: {sprite: Dot, color: \"#00FF0080\"}}");
    EXPECT_EQ(handOvers(), 1) << "see-through only";
    Make("{position: [0, 0, 1], MeshRenderer: {mesh: Quad, material: {shader: Shaders/Unlit, _Color: \"#FF0000\"}}}");
    EXPECT_EQ(handOvers(), 2);
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor({127, 128, 0}));
    sprite->DestroyNow();
    EXPECT_EQ(handOvers(), 1) << "opaque only";
}

// A drawn frame culls the renderers with nothing opaque to draw only after the opaque things are handed over. By its
// end it must have marked what a whole pass takes in, in view or not, whatever the order of the opaque and see-through
// slots; the see-through things still show over the opaque ones.
TEST_F(Drawing, ADrawnFrameMarksWhatAWholePassTakesInWhateverTheMaterials) {
    const Camera& camera = Look();
    const char* const kinds[] = {
        "MeshRenderer: {mesh: Quad, material: {shader: Shaders/Unlit, _Color: \"#FF0000\"}}",
        "SpriteRenderer: {sprite: Dot, color: \"#00FF0080\"}",
        "MeshRenderer: {mesh: Quad, material: [Shaders/UnlitTransparent, {shader: Shaders/Unlit}]}",
    };
    // In view, each in front of the one before, and out of it.
    std::vector<const Renderer*> renderers;
    for (size_t kind = 0; kind < std::size(kinds); ++kind) {
        for (const float x : {kind < 2 ? -2.0f : 2.0f, 9.0f}) {
            const std::string made = fmt::format("{{position: [{}, 0, {}], {}}}", x, -float(kind), kinds[kind]);
            renderers.push_back(Make(made)->GetComponent<Renderer>());
        }
    }
    const Image shown = display->DrawFrame();
    std::set<const Renderer*> marked, taken;
    for (const Renderer* renderer : renderers) {
        if (renderer->IsVisible()) marked.insert(renderer);
    }
    const CameraPass whole(camera, {});
    for (const auto& [renderer, distance] : whole.Visible()) taken.insert(renderer);
    EXPECT_EQ(marked, taken);
    EXPECT_EQ(marked.size(), 3u);
    EXPECT_THAT(At(shown, -2, 0), IsColor({127, 128, 0}));
}

// A window of a house is culled with its opaque wall, the sprite behind the window only after the hand-over; the
// see-through things of both are still drawn in one order, from the back: the window tints the sprite.
TEST_F(Drawing, SeeThroughThingsCulledBeforeAndAfterTheHandOverAreDrawnInOneOrder) {
    Look();
    MeshData house;
    const MeshData& quad = Mesh::Quad()->Data();
    for (const float x : {-2.0f, 2.0f}) {
        auto& triangles = house.subMeshes.emplace_back(quad.subMeshes[0]);
        for (uint32_t& corner : triangles) corner += static_cast<uint32_t>(house.positions.size());
        for (const Vec3& corner : quad.positions) house.positions.push_back(corner + Vec3(x, 0, 0));
        house.uvs.insert(house.uvs.end(), quad.uvs.begin(), quad.uvs.end());
    }
    WriteResource("House.mesh", house.Encode());
    Make(R"({position: [0, 0, -1], MeshRenderer: {mesh: House,
             material: [{shader: Shaders/Sprite, _Color: "#0000FF80"}, {shader: Shaders/Unlit, _Color: "#FF0000"}]}})");
    Make(R"({position: [-2, 0, 0], SpriteRenderer: {sprite: Dot, color: "#00FF0080"}})");
    const Image shown = display->DrawFrame();
    EXPECT_THAT(At(shown, -2, 0), IsColor({0, 64, 128}));
    EXPECT_THAT(At(shown, 2, 0), IsColor(kRed));
}

// Sprites of two atlases alternate in the order; those that lie apart join the runs of their atlas, while a pile keeps
// its order: red under blue under green.
TEST_F(Drawing, SpritesThatLieApartGatherByAtlasAndOverlappingOnesKeepTheirOrder) {
    WriteResource("Spot.png", Image(100, 100, kBright).ToPng());
    const std::shared_ptr<Texture> atlases[] = {Resources::Load<Texture>("Dot"), Resources::Load<Texture>("Spot")};
    struct Placed {
        int atlas;
        Vec2 position;
        Color32 color;
    };
    const Placed sprites[] = {{0, {-3, -1}, kRed}, {1, {-1, -1}, kGreen}, {0, {1, -1}, kRed},    {1, {3, -1}, kGreen},
                              {0, {0, 1}, kRed},   {1, {0.3f, 1}, kBlue}, {0, {0.6f, 1}, kGreen}};
    Look();
    for (int i = 0; i < std::ssize(sprites); ++i) {
        auto* renderer = SceneObject::Create("Figure")->AddComponent<SpriteRenderer>();
        renderer->Object().SetPosition(Vec3(sprites[i].position, 0));
        renderer->SetSprite(
            std::make_shared<Sprite>(atlases[sprites[i].atlas], SpriteLayout{.rect = {0, 0, 100, 100}}));
        renderer->SetColor(Color::FromBytes(sprites[i].color));
        renderer->SetSortingOrder(i);
    }
    const Image frame = display->DrawFrame();
    EXPECT_EQ(Graphics::Stats().drawCalls, 3);
    EXPECT_THAT(At(frame, -3, -1), IsColor(kRed));
    EXPECT_THAT(At(frame, 3, -1), IsColor(kGreen));
    EXPECT_THAT(At(frame, -0.35f, 1), IsColor(kRed));
    EXPECT_THAT(At(frame, 0, 1), IsColor(kBlue));
    EXPECT_THAT(At(frame, 0.45f, 1), IsColor(kGreen));
}

// Two sprites that tie in every sorting key, on layers that the camera finds in the other order: the one activated
// later is drawn over the other, and one switched off and on within a frame counts as activated then.
TEST_F(Drawing, SpritesThatTieDrawInTheOrderOfActivationWhateverTheirLayers) {
    Look();
    const auto add = [](int layer, Color32 color) {
        auto* renderer = SceneObject::Create("Figure")->AddComponent<SpriteRenderer>();
        renderer->Object().SetLayer(layer);
        renderer->SetSprite(Resources::Load<Sprite>("Dot"));
        renderer->SetColor(Color::FromBytes(color));
        return renderer;
    };
    SpriteRenderer* first = add(5, kRed);
    add(Layers::kDefault, kGreen);
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kGreen));
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kRed));
}

// A sprite, a long row of another atlas, and a sprite of the first atlas on one of the row's last: that one may not
// move back to the first, however far along the row the sprite under it stands.
TEST_F(Drawing, ASpriteStaysAboveWhatItCoversAtTheEndOfALongRun) {
    WriteResource("Spot.png", Image(100, 100, kBright).ToPng());
    const auto dot = Resources::Load<Texture>("Dot"), spot = Resources::Load<Texture>("Spot");
    Look();
    const Vec2 covered(-3.8f + 18 * 0.38f, -1);
    std::vector<SpriteRenderer*> made;
    const auto add = [&](const std::shared_ptr<Texture>& atlas, Vec2 position, Color32 color) {
        AddFigure(made, atlas, position, color, 30);
    };
    add(dot, {-3.8f, 1}, kRed);
    for (int i = 0; i < 20; ++i) add(spot, {-3.8f + float(i) * 0.38f, -1}, kBlue);
    add(dot, covered, kGreen);
    const Image frame = display->DrawFrame();
    EXPECT_EQ(Graphics::Stats().drawCalls, 3);
    EXPECT_THAT(At(frame, covered.x, covered.y), IsColor(kGreen));
    EXPECT_THAT(At(frame, -3.8f, 1), IsColor(kRed));
}

// A grid of 33 sprites of one atlas between two of another: the last may join the first only while it covers none of
// the grid, wherever in the blocks of 16 the one under it stands, and frames after the grid is gone gather anew.
TEST_F(Drawing, ASpriteOverAnyOfARunStaysAboveItFrameAfterFrame) {
    WriteResource("Spot.png", Image(100, 100, kBright).ToPng());
    const auto dot = Resources::Load<Texture>("Dot"), spot = Resources::Load<Texture>("Spot");
    Look();
    const auto place = [](int at) { return Vec2(-3.5f + float(at % 11) * 0.7f, -1.5f + float(at / 11) * 0.7f); };
    for (const int covered : {0, 15, 16, 17, 31, 32}) {
        SCOPED_TRACE(covered);
        std::vector<SpriteRenderer*> made;
        const auto add = [&](const std::shared_ptr<Texture>& atlas, Vec2 position, Color32 color) {
            AddFigure(made, atlas, position, color, 30);
        };
        add(dot, {0, 1.5f}, kRed);
        for (int at = 0; at < 33; ++at) add(spot, place(at), kBlue);
        add(dot, place(covered), kGreen);
        const auto draw = [&](int64_t calls) {
            const auto before = Graphics::Stats().drawCalls;
            Image frame = display->DrawFrame();
            EXPECT_EQ(Graphics::Stats().drawCalls - before, calls);
            return frame;
        };
        Image frame = draw(3);
        EXPECT_THAT(At(frame, place(covered).x, place(covered).y), IsColor(kGreen));
        EXPECT_THAT(At(frame, 0, 1.5f), IsColor(kRed));

        made.back()->Object().SetPosition({2, 1.5f, 0});
        frame = draw(2);
        EXPECT_THAT(At(frame, 2, 1.5f), IsColor(kGreen));
        EXPECT_THAT(At(frame, place(covered).x, place(covered).y), IsColor(kBlue));
        for (SpriteRenderer* renderer : made) renderer->Object().DestroyNow();
    }
}

// A sprite that covers a sprite of another atlas by a sliver, across the middle of the view either way, still follows
// it: what overlaps anywhere is never taken for lying apart.
TEST_F(Drawing, ASpriteOverlappingAnotherOnlyByASliverStaysAboveIt) {
    WriteResource("Spot.png", Image(100, 100, kBright).ToPng());
    const auto dot = Resources::Load<Texture>("Dot"), spot = Resources::Load<Texture>("Spot");
    Look();
    struct Sliver {
        Vec2 under, over, seen;
    };
    // Sprites of 100 x 100 pixels are a unit wide; the two overlap by a fifth of one.
    for (const Sliver& sliver : {Sliver{{-0.3f, 0}, {0.5f, 0}, {0.1f, 0}}, Sliver{{0, -0.3f}, {0, 0.5f}, {0, 0.1f}}}) {
        SCOPED_TRACE(sliver.seen.x);
        std::vector<SpriteRenderer*> made;
        const auto add = [&](const std::shared_ptr<Texture>& atlas, Vec2 position, Color32 color) {
            AddFigure(made, atlas, position, color, 100);
        };
        add(dot, {-3, 1.5f}, kRed);
        add(spot, sliver.under, kBlue);
        add(dot, sliver.over, kGreen);
        const auto before = Graphics::Stats().drawCalls;
        const Image frame = display->DrawFrame();
        EXPECT_EQ(Graphics::Stats().drawCalls - before, 3);
        EXPECT_THAT(At(frame, sliver.seen.x, sliver.seen.y), IsColor(kGreen));
        EXPECT_THAT(
            At(frame, sliver.under.x - 0.3f * (sliver.seen.x != 0), sliver.under.y - 0.3f * (sliver.seen.y != 0)),
            IsColor(kBlue));
        for (SpriteRenderer* renderer : made) renderer->Object().DestroyNow();
    }
}

// Random piles of sprites of three atlases, seen whole by a flat camera and in part by a slanted one: the gathered
// frame is the frame in which every sprite has an atlas of its own, and so is drawn strictly in its order, pixel for
// pixel; see-through colours let every layer of a pile show. Sizes run from nothing to far beyond the view and places
// from off the screen to the borders of the cells the runs are kept in; sprites are turned, mirrored and flipped, and
// the display changes its size.
TEST_F(Drawing, GatheredSpritesLookExactlyAsSpritesDrawnOneByOne) {
    std::mt19937 random(11);
    const auto uniform = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const auto chance = [&](float odds) { return uniform(0, 1) < odds; };
    const auto white = [] { return std::make_shared<Texture>(Image(100, 100, kBright)); };
    const std::shared_ptr<Texture> atlases[] = {white(), white(), white()};
    for (int pile = 0; pile < 12; ++pile) {
        SCOPED_TRACE(pile);
        display.emplace(pile % 2 ? IVec2(256, 128) : IVec2(200, 150));
        std::vector<SceneObject*> made{&Look().Object()};
        Camera& slanted = *Make("{position: [1, 2, -6], rotation: [15, -10, 5], Camera: {depth: 1, clear: depth}}")
                               ->GetComponent<Camera>();
        slanted.SetViewport({0.4f, 0.1f, 0.5f, 0.7f});
        made.push_back(&slanted.Object());
        // On the wider display the flat camera sees cells a quarter of a unit wide and an eighth high.
        const auto place = [&](float low, float high, float step) {
            const float at = uniform(low, high);
            return chance(0.3f) ? std::round(at / step) * step : at;
        };
        std::vector<SpriteRenderer*> sprites;
        for (int i = 0; i < 150; ++i) {
            auto* renderer = SceneObject::Create("Figure")->AddComponent<SpriteRenderer>();
            SceneObject& object = renderer->Object();
            made.push_back(&object);
            object.SetPosition({place(-6, 6, 0.25f), place(-3.5f, 3.5f, 0.125f), uniform(-8, 3)});
            Vec3 scale(place(0.1f, 2, 0.25f), place(0.1f, 2, 0.125f), 1);
            if (chance(0.02f)) scale *= 30;
            if (chance(0.05f)) scale[random() % 2] = 0;
            if (chance(0.2f)) scale.x = -scale.x;
            object.SetLocalScale(scale);
            if (chance(0.3f)) object.SetLocalEulerAngles({0, chance(0.3f) ? uniform(-60, 60) : 0, uniform(0, 360)});
            renderer->SetFlipX(chance(0.2f));
            renderer->SetFlipY(chance(0.2f));
            renderer->SetColor(Color::FromBytes(
                {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(128 + random() % 128)}));
            renderer->SetSortingOrder(int(random() % 75));
            renderer->SetSprite(
                std::make_shared<Sprite>(atlases[random() % 3], SpriteLayout{.rect = {0, 0, 100, 100}}));
            sprites.push_back(renderer);
        }
        auto calls = Graphics::Stats().drawCalls;
        const Image gathered = display->DrawFrame();
        const auto gatheredCalls = Graphics::Stats().drawCalls - calls;
        for (SpriteRenderer* sprite : sprites)
            sprite->SetSprite(std::make_shared<Sprite>(white(), SpriteLayout{.rect = {0, 0, 100, 100}}));
        calls = Graphics::Stats().drawCalls;
        const Image alone = display->DrawFrame();
        EXPECT_LT(gatheredCalls, Graphics::Stats().drawCalls - calls);
        int differing = 0;
        for (int y = 0; y < alone.Height(); ++y) {
            for (int x = 0; x < alone.Width(); ++x) differing += gathered.At(x, y) != alone.At(x, y);
        }
        EXPECT_EQ(differing, 0);
        for (SceneObject* object : made) object->DestroyNow();
    }
}

// Three pictures overlap in the order a, b, a, scaled up so that smoothing reaches across them to their edges.
TEST_F(Drawing, PicturesOnAPageLookAsAloneDrawTogetherAndComeBackOnANewDisplay) {
    Image a(2, 2, kBright), b(3, 1, kGreen);
    a.At(0, 0) = kRed;
    a.At(1, 1) = kBlue;
    b.At(2, 0) = Color32{0, 0, 0, 0};
    WriteResource("SheetA.png", a.ToPng());
    WriteResource("SheetB.png", b.ToPng());
    WriteResource("Sharp.png", a.ToPng());
    WriteResource("Sharp.sampling", "filter: nearest");
    const std::shared_ptr<Texture> sheets[] = {Resources::Load<Texture>("SheetA"), Resources::Load<Texture>("SheetB")};
    Look();
    SpriteRenderer* figures[3];
    for (int i = 0; i < 3; ++i) {
        figures[i] = Make(fmt::format("{{position: [{}, 0, 0], scale: [{}, 60, 1], SpriteRenderer: {{}}}}", i - 1,
                                      i == 1 ? 40 : 60))
                         ->GetComponent<SpriteRenderer>();
        figures[i]->SetSortingOrder(i);
    }
    const auto show = [&](const std::shared_ptr<Texture>& on, const IVec2 corners[2]) {
        for (int i = 0; i < 3; ++i) {
            const Texture& sheet = *sheets[i % 2];
            const IVec2 corner = corners ? corners[i % 2] : IVec2(0);
            figures[i]->SetSprite(std::make_shared<Sprite>(
                on ? on : sheets[i % 2],
                SpriteLayout{.rect = {float(corner.x), float(corner.y), float(sheet.Width()), float(sheet.Height())}}));
        }
        const int64_t calls = Graphics::Stats().drawCalls;
        const Image frame = display->DrawFrame();
        return std::pair(frame, Graphics::Stats().drawCalls - calls);
    };
    const auto [alone, callsAlone] = show(nullptr, nullptr);
    EXPECT_EQ(callsAlone, 3);

    const auto page = std::make_shared<TexturePage>(IVec2(9, 6));
    const std::optional<IVec2> corners[] = {page->Add(sheets[0]), page->Add(sheets[1])};
    ASSERT_TRUE(corners[0] && corners[1]);
    EXPECT_EQ(*corners[0], IVec2(1, 1));
    EXPECT_EQ(*corners[1], IVec2(5, 1));
    const IVec2 placed[] = {*corners[0], *corners[1]};
    const auto [together, callsTogether] = show(page, placed);
    EXPECT_EQ(callsTogether, 1);
    EXPECT_TRUE(together == alone);

    // A short picture fills in under another one beside a tall one, where a row of its own would not fit, and each
    // still draws its own pixels.
    const auto packed = std::make_shared<TexturePage>(IVec2(9, 7));
    EXPECT_EQ(packed->Add(std::make_shared<Texture>(Image(2, 5, kRed))), IVec2(1, 1));
    const IVec2 under[] = {packed->Add(sheets[0]).value_or(IVec2(-1)), packed->Add(sheets[1]).value_or(IVec2(-1))};
    EXPECT_EQ(under[0], IVec2(5, 1));
    EXPECT_EQ(under[1], IVec2(5, 5));
    EXPECT_TRUE(show(packed, under).first == alone);
    EXPECT_EQ(packed->Add(std::make_shared<Texture>(Image(1, 1, kRed))), std::nullopt);

    // The next row is full; pictures that sample otherwise, or that are render targets, are refused.
    EXPECT_EQ(page->Add(sheets[0]), std::nullopt);
    EXPECT_EQ(std::make_shared<TexturePage>(IVec2(8, 8))->Add(Resources::Load<Texture>("Sharp")), std::nullopt);
    EXPECT_EQ(std::make_shared<TexturePage>(IVec2(8, 8))->Add(std::make_shared<RenderTarget>(IVec2(1))), std::nullopt);

    display.reset();
    Testing::RunFrames();
    display.emplace(IVec2(80, 40));
    EXPECT_TRUE(display->DrawFrame() == alone);
}

// A picture that joins a page that is already on the graphics processor is sent into it before the next frame is
// drawn, once, and not while nothing is drawn; a page that has not been drawn yet, and a texture that is only read,
// stay off the graphics processor, and a texture that goes before that frame is forgotten.
TEST_F(Drawing, PicturesThatJoinAPageAreSentBeforeTheNextFrame) {
    Look();
    Texture::UploadWaiting();
    ASSERT_TRUE(Resources::Load<Texture>("Dot"));
    const auto page = std::make_shared<TexturePage>(IVec2(16, 8));
    const auto show = [&](IVec2 corner) {
        Make("{scale: [400, 400, 1], SpriteRenderer: {}}")
            ->GetComponent<SpriteRenderer>()
            ->SetSprite(std::make_shared<Sprite>(page, SpriteLayout{.rect = {float(corner.x), float(corner.y), 2, 2}}));
        return At(display->DrawFrame(), 0, 0);
    };
    const std::optional<IVec2> green = page->Add(std::make_shared<Texture>(Image(2, 2, kGreen)));
    ASSERT_TRUE(green);
    EXPECT_EQ(Texture::UploadWaiting(), 0);
    EXPECT_THAT(show(*green), IsColor(kGreen));
    const int baseline = GpuObject::LiveCount();

    const auto picture = std::make_shared<Texture>(Image(2, 2, kBlue));
    const std::optional<IVec2> blue = page->Add(picture);
    ASSERT_TRUE(blue);
    std::make_shared<Texture>(Image(1, 1, kRed))->UploadBeforeDrawing();
    Graphics::SetDrawing(false);
    EXPECT_EQ(Texture::UploadWaiting(), 0);
    Graphics::SetDrawing(true);
    EXPECT_EQ(Texture::UploadWaiting(), 1);
    EXPECT_EQ(Texture::UploadWaiting(), 0);
    EXPECT_EQ(GpuObject::LiveCount(), baseline);
    // The page keeps what it was sent: had the picture waited for the draw, it would show as changed.
    picture->SetPixels(Image(2, 2, kRed));
    EXPECT_THAT(show(*blue), IsColor(kBlue));
}

// A picture read from a file keeps none of the file's bytes once it is on the graphics processor: after a loss of the
// context it reads the file again, and a file that no longer holds a picture of that size is named and shows blank.
TEST_F(Drawing, APictureFromAFileReadsItAgainOnlyWhenTheGraphicsProcessorHasLostIt) {
    WriteResource("Stone.png", Image(2, 2, kRed).ToPng());
    const auto stone = Resources::Load<Texture>("Stone");
    ASSERT_TRUE(stone);
    Look();
    Make("{scale: [400, 400, 1], SpriteRenderer: {}}")
        ->GetComponent<SpriteRenderer>()
        ->SetSprite(std::make_shared<Sprite>(stone));
    const auto lose = [&] {
        display.reset();
        Testing::RunFrames();
        display.emplace(IVec2(80, 40));
    };
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kRed));
    WriteResource("Stone.png", Image(2, 2, kGreen).ToPng());
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kRed));
    lose();
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kGreen));

    WriteResource("Stone.png", Image(3, 2, kBlue).ToPng());
    lose();
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kDark));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The picture Stone is damaged")));
}

// What is decoded ahead on the worker draws as what is decoded at the draw: a picture alone, as one channel, and on a
// page, where it keeps its edges. Pixels set meanwhile win over it, and a file that no longer fits is named.
TEST_F(Drawing, PicturesDecodedAheadLookAsThoseDecodedAtTheirDraw) {
    Image picture(3, 2, kBright);
    picture.At(0, 0) = kRed;
    picture.At(1, 0) = kGreen;
    picture.At(2, 1) = kBlue;
    picture.At(0, 1) = Color32{200, 100, 0, 120};
    for (const char* name : {"Plain", "AlsoPlain", "OnPage", "Mask", "AlsoMask", "Changed"}) {
        WriteResource(fmt::format("{}.png", name), picture.ToPng());
    }
    for (const char* name : {"Mask", "AlsoMask"}) WriteResource(fmt::format("{}.sampling", name), "format: alpha");
    Look();
    auto* figure = Make("{scale: [250, 190, 1], SpriteRenderer: {}}")->GetComponent<SpriteRenderer>();
    const auto draw = [&](const std::shared_ptr<Texture>& texture, IVec2 corner = {}) {
        figure->SetSprite(
            std::make_shared<Sprite>(texture, SpriteLayout{.rect = {float(corner.x), float(corner.y), 3, 2}}));
        return display->DrawFrame();
    };
    const auto ahead = [&](const std::shared_ptr<Texture>& texture, IVec2 corner = {}) {
        texture->DecodeAhead();
        EXPECT_EQ(Texture::KeepingDecodedAhead(), 1);
        const Image frame = draw(texture, corner);
        EXPECT_EQ(Texture::KeepingDecodedAhead(), 0);
        return frame;
    };

    const Image alone = draw(Resources::Load<Texture>("AlsoPlain"));
    EXPECT_THAT(At(alone, -3.5f, 1.5f), IsColor(kRed));
    const auto plain = Resources::Load<Texture>("Plain");
    EXPECT_TRUE(ahead(plain) == alone);
    EXPECT_TRUE(ahead(Resources::Load<Texture>("Mask")) == draw(Resources::Load<Texture>("AlsoMask")));
    const auto page = std::make_shared<TexturePage>(IVec2(8, 8));
    const std::optional<IVec2> corner = page->Add(Resources::Load<Texture>("OnPage"));
    ASSERT_TRUE(corner);
    EXPECT_TRUE(ahead(page, *corner) == alone);

    const auto changed = Resources::Load<Texture>("Changed");
    changed->DecodeAhead();
    changed->SetPixels(Image(3, 2, kGreen));
    EXPECT_EQ(Texture::KeepingDecodedAhead(), 0);
    EXPECT_THAT(At(draw(changed), -3.5f, 1.5f), IsColor(kGreen));

    // Once it is on the graphics processor, the picture lets go of its bytes, and after a loss of the context the
    // worker reads the file again.
    WriteResource("Plain.png", Image(3, 3, kBlue).ToPng());
    display.reset();
    Testing::RunFrames();
    display.emplace(IVec2(80, 40));
    ASSERT_TRUE(plain->AwaitsDecoding());
    plain->DecodeAhead();
    EXPECT_THAT(At(draw(plain), -3.5f, 1.5f), IsColor(kDark));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The picture Plain is damaged")));
}

// A sprite that comes within reach of the view has its picture decoded ahead of its first draw, and one far off does
// not; what was decoded for a sprite that stays out of view is let go of a few seconds later, and not decoded again
// for a while, but the sprite still shows its picture once it comes into view.
TEST_F(Drawing, PicturesNearTheViewAreDecodedAheadAndLetGoOfWhenTheyDoNotShow) {
    WriteResource("Near.png", Image(2, 2, kGreen).ToPng());
    WriteResource("Far.png", Image(2, 2, kBlue).ToPng());
    Look();
    const auto place = [&](const char* picture, float x) {
        auto* sprite = Make(fmt::format("{{position: [{}, 0, 0], scale: [100, 100, 1], SpriteRenderer: {{}}}}", x))
                           ->GetComponent<SpriteRenderer>();
        sprite->SetSprite(std::make_shared<Sprite>(Resources::Load<Texture>(picture)));
        return sprite;
    };
    SpriteRenderer* near = place("Near", 10);
    SpriteRenderer* far = place("Far", 100);
    display->DrawFrame();
    EXPECT_EQ(Texture::KeepingDecodedAhead(), 1);
    EXPECT_TRUE(Resources::Load<Texture>("Far")->AwaitsDecoding());
    near->Object().SetPosition(Vec3(0));
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kGreen));
    EXPECT_EQ(Texture::KeepingDecodedAhead(), 0);

    far->Object().SetPosition(Vec3(10, 0, 0));
    Testing::RunSeconds(4);
    EXPECT_EQ(Texture::KeepingDecodedAhead(), 1);
    Testing::RunSeconds(2);
    EXPECT_EQ(Texture::KeepingDecodedAhead(), 0);
    Testing::RunSeconds(2);
    EXPECT_EQ(Texture::KeepingDecodedAhead(), 0);
    far->Object().SetPosition(Vec3(0));
    EXPECT_THAT(At(display->DrawFrame(), 0, 0), IsColor(kBlue));
}

TEST_F(Drawing, ACommandBufferKeepsWhatItWasGivenWhenRecording) {
    Material material = WithShader("Stamp", R"(
varying vec4 tint;
@vertex
in vec4 _Tint;
in float _Strength;
void main() { tint = _Tint * _Strength; gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
@fragment
uniform sampler2D _MainTex;
uniform float _Cheat;
void main() { fragColor = vec4((tint * texture(_MainTex, vec2(0.5))).rgb * _Cheat, 1.0); })");
    const auto target = std::make_shared<RenderTarget>(IVec2(1023, 2));
    CommandBuffer buffer;
    buffer.SetViewProjection(Mat4(1), Orthographic(0, 1023, 0, 2, -1, 1));
    buffer.SetTarget(target);

    std::vector<Mat4> matrices(1023);
    std::vector<Vec4> tints(1023, Vec4(1));
    tints.back() = Vec4(0.5f);
    PropertyBlock block;
    for (const auto& [y, color] : {std::pair{1.5f, kRed}, {0.5f, kBlue}}) {
        for (int x = 0; x < 1023; ++x) matrices[x] = Trs({x + 0.5f, y, 0}, {}, Vec3(1));
        material.SetTexture("_MainTex", Texture::Solid(Color::FromBytes(color)));
        block.SetVectorArray("_Tint", tints);
        block.SetFloatArray("_Strength", std::vector<float>(y > 1 ? 1023 : 10, 1));
        buffer.DrawInstanced(Mesh::Quad(), matrices, material, block);
    }
    material.SetTexture("_MainTex", nullptr);
    ShaderGlobals().SetFloat("_Cheat", 1);
    EXPECT_THAT(target->ReadPixels().At(0, 0), IsColor({0, 0, 0, 0}));

    Graphics::SetDrawing(false);
    buffer.Execute();
    const Image pixels = target->ReadPixels();
    EXPECT_THAT(pixels.At(1021, 0), IsColor(kRed));
    EXPECT_THAT(pixels.At(1022, 0), IsColor({128, 0, 0}));
    EXPECT_THAT(pixels.At(9, 1), IsColor(kBlue));
    EXPECT_THAT(pixels.At(10, 1), IsColor(kDark)) << "an array that is too short goes on with zeros";
    EXPECT_EQ(Graphics::Stats().drawCalls, 2);
}

// A draw sets only what differs from the draw before it: what it leaves out must still be right.
TEST_F(Drawing, EachDrawSeesItsOwnValuesWhateverTheDrawBeforeLeftInPlace) {
    Material red = WithShader("Tinted", R"(
varying vec4 tint;
@vertex
in vec4 _Tint;
void main() { tint = _Tint; gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
@fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { fragColor = vec4(tint.rgb * _Color.rgb * texture(_MainTex, vec2(0.5)).rgb, 1.0); })");
    red.SetVector("_Tint", Vec4(1));
    red.SetColor("_Color", Color::FromBytes(kRed));
    Material green = red;
    green.SetColor("_Color", Color::FromBytes(kGreen));
    PropertyBlock halved;
    halved.SetVectorArray("_Tint", std::vector<Vec4>(2, Vec4(0.5f)));

    const auto target = std::make_shared<RenderTarget>(IVec2(6, 1));
    const auto draw = [&](const std::vector<std::tuple<int, const Material*, PropertyBlock>>& draws) {
        CommandBuffer buffer;
        buffer.SetViewProjection(Mat4(1), Orthographic(0, 6, 0, 1, -1, 1));
        buffer.SetTarget(target);
        buffer.ClearTarget(kBlack);
        for (const auto& [x, material, block] : draws) {
            const std::vector<Mat4> matrices(block.Empty() ? 1 : 2, Trs({x + 0.5f, 0.5f, 0}, {}, Vec3(1)));
            buffer.DrawInstanced(Mesh::Quad(), matrices, *material, block);
        }
        buffer.Execute();
        return target->ReadPixels();
    };
    const Image pixels = draw({{0, &red, {}}, {1, &green, {}}, {2, &red, {}}, {3, &red, halved}, {4, &red, {}}});
    EXPECT_THAT(pixels.At(0, 0), IsColor(kRed));
    EXPECT_THAT(pixels.At(1, 0), IsColor(kGreen));
    EXPECT_THAT(pixels.At(2, 0), IsColor(kRed)) << "the colour comes back after another material's";
    EXPECT_THAT(pixels.At(3, 0), IsColor({128, 0, 0}));
    EXPECT_THAT(pixels.At(4, 0), IsColor(kRed)) << "an input read from a list takes its own value again";

    // Each texture goes after its frame, and the next one takes its place on the same unit.
    Graphics::SetDrawing(false);
    for (const Color32 color : {kBlue, kGreen, kRed}) {
        Material textured = red;
        textured.SetColor("_Color", kWhite);
        textured.SetTexture("_MainTex", Texture::Solid(Color::FromBytes(color)));
        EXPECT_THAT(draw({{5, &textured, {}}}).At(5, 0), IsColor(color));
    }
    red.SetColor("_Color", Color::FromBytes(kBlue));
    EXPECT_THAT(draw({{0, &red, {}}}).At(0, 0), IsColor(kBlue)) << "a material's change reaches the next draw";
}

TEST_F(Drawing, BlitsRunOnePassOrAllAndMayReadTheirOwnTarget) {
    const Material passes = WithShader("Passes", R"(
#include "Shaders/Blit"
@pass
@fragment
void main() { fragColor = texture(_MainTex, uv).bgra; }
@pass
@blend one one
@channels g
@fragment
void main() { fragColor = vec4(0.5); })");
    const auto flag = Resources::Load<Texture>("Flag");
    const auto first = RenderTarget::Temporary({2, 2}), all = RenderTarget::Temporary({2, 2});
    const auto red =
        std::make_shared<RenderTarget>(IVec2(4), TargetOptions{.format = PixelFormat::Red, .resolution = 0.5f});
    CommandBuffer buffer;
    buffer.Blit(flag, first, passes, 0);
    buffer.Blit(flag, all, passes);
    buffer.Blit(all, all, passes, 0);
    buffer.Blit(first, red);
    buffer.Execute();

    EXPECT_THAT(first->ReadPixels().Pixels(), ElementsAre(kBlue, kBright, kBright, kBright));
    EXPECT_THAT(all->ReadPixels().At(0, 0), IsColor({255, 128, 0}));
    EXPECT_THAT(red->ReadPixels().Pixels(), ElementsAre(kDark, kRed, kRed, kRed));
}

TEST_F(Drawing, APaintedTextureTakesEachCopyPixelForPixelWhereItIsPutAndKeepsTheRest) {
    const auto painted = std::make_shared<PaintedTexture>(IVec2(4, 2), TextureOptions{.filter = Filter::Nearest});
    const auto scratch = RenderTarget::Temporary({2, 1});
    const auto paint = [&](CommandBuffer& buffer, Color32 left, Color32 right) {
        buffer.SetViewProjection(Mat4(1), Orthographic(0, 2, 0, 1, -1, 1));
        buffer.SetTarget(scratch);
        buffer.DrawMesh(Mesh::Quad(), Trs({0.5f, 0.5f, 0}, {}, Vec3(1)), Flat(left));
        buffer.DrawMesh(Mesh::Quad(), Trs({1.5f, 0.5f, 0}, {}, Vec3(1)), Flat(right));
    };
    // The scratch is painted again after the first copy: each copy takes what it held at that step.
    CommandBuffer buffer;
    paint(buffer, kRed, kGreen);
    buffer.Copy(scratch, painted, {1, 1});
    paint(buffer, kBlue, kBright);
    buffer.Copy(scratch, painted, {0, 0});
    buffer.Copy(scratch, painted, {3, 0});
    buffer.Execute();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not fit")));

    // Drawn with it, so read as the frame reads it; the top row is the upper one.
    const auto shown = RenderTarget::Temporary({4, 2});
    CommandBuffer show;
    show.Blit(painted, shown);
    show.Execute();
    const Color32 clear{0, 0, 0, 0};
    for (const Image& pixels : {painted->ReadPixels(), shown->ReadPixels()}) {
        EXPECT_THAT(pixels.Pixels(), ElementsAre(clear, kRed, kGreen, clear, kBlue, kBright, clear, clear));
    }
}

TEST_F(Drawing, AClearAndACopyOfAnAreaTouchOnlyItsPixels) {
    const auto target = RenderTarget::Temporary({4, 2});
    const auto painted = std::make_shared<PaintedTexture>(IVec2(4, 2), TextureOptions{.filter = Filter::Nearest});
    CommandBuffer buffer;
    buffer.Blit(Texture::Solid(Color::FromBytes(kRed)), target);
    buffer.CopyArea(target, painted, Rect{0, 0, 4, 2});
    buffer.ClearTarget(Color::FromBytes(kBlue), Rect{1, 0, 2, 1});
    buffer.ClearTarget(kBlack, Rect{3, 1, 1, 1});
    buffer.CopyArea(target, painted, Rect{0, 0, 2, 1});
    buffer.CopyArea(target, painted, Rect{3, 1, 1, 1});
    buffer.CopyArea(target, painted, Rect{3, 0, 2, 2});
    buffer.CopyArea(target, painted, Rect{2, 0, 0, 2});
    buffer.Execute();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not fit")));

    // The top row first.
    const Color32 black{0, 0, 0, 255};
    EXPECT_THAT(target->ReadPixels().Pixels(), ElementsAre(kRed, kRed, kRed, black, kRed, kBlue, kBlue, kRed));
    EXPECT_THAT(painted->ReadPixels().Pixels(), ElementsAre(kRed, kRed, kRed, black, kRed, kBlue, kRed, kRed));
}

// A copy is made only when the painter next needs the driver, by which time its caller may have let go of both.
TEST_F(Drawing, ACopyArrivesAfterItsBufferAndSourceAreGoneAndBeforeTheSourceIsDrawnAgain) {
    const auto painted = std::make_shared<PaintedTexture>(IVec2(2, 1), TextureOptions{.filter = Filter::Nearest});
    auto source = std::make_shared<RenderTarget>(IVec2(2, 1));
    const std::weak_ptr<RenderTarget> watched = source;
    {
        CommandBuffer buffer;
        buffer.Blit(Texture::Solid(Color::FromBytes(kRed)), source);
        buffer.CopyArea(source, painted, Rect{0, 0, 1, 1});
        buffer.Blit(Texture::Solid(Color::FromBytes(kBlue)), source);
        buffer.CopyArea(source, painted, Rect{1, 0, 1, 1});
        buffer.Execute();
    }
    source.reset();
    EXPECT_THAT(painted->ReadPixels().Pixels(), ElementsAre(kRed, kBlue));
    EXPECT_TRUE(watched.expired());
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Drawing, ACommandBufferRunInPartsDrawsWhatItDrawsWhole) {
    const auto left = std::make_shared<RenderTarget>(IVec2(4, 1)), right = std::make_shared<RenderTarget>(IVec2(4, 1));
    CommandBuffer buffer;
    buffer.SetViewProjection(Mat4(1), Orthographic(0, 4, 0, 1, -1, 1));
    buffer.SetTarget(left);
    buffer.ClearTarget(kBlack);
    buffer.DrawMesh(Mesh::Quad(), Trs({0.5f, 0.5f, 0}, {}, Vec3(1)), Flat(kRed));
    buffer.Blit(Texture::Solid(Color::FromBytes(kBlue)), right);
    buffer.DrawMesh(Mesh::Quad(), Trs({1.5f, 0.5f, 0}, {}, Vec3(1)), Flat(kGreen));
    buffer.SetViewProjection(Mat4(1), Orthographic(0, 2, 0, 1, -1, 1));
    buffer.SetTarget(left);
    buffer.DrawMesh(Mesh::Quad(), Trs({1.5f, 0.5f, 0}, {}, Vec3(1)), Flat(kBlue));
    const auto run = [&](std::initializer_list<size_t> cuts) {
        for (const auto& target : {left, right}) {
            CommandBuffer clear;
            clear.Blit(Texture::Solid(Color::FromBytes(kDark)), target);
            clear.Execute();
        }
        size_t first = 0;
        for (const size_t cut : cuts) {
            buffer.Execute(first, cut);
            first = cut;
        }
        buffer.Execute(first, buffer.Steps().size() + 5);
        const Image leftPixels = left->ReadPixels(), rightPixels = right->ReadPixels();
        return std::pair(std::vector(leftPixels.Pixels().begin(), leftPixels.Pixels().end()),
                         std::vector(rightPixels.Pixels().begin(), rightPixels.Pixels().end()));
    };
    const auto whole = run({});
    EXPECT_THAT(whole.first, ElementsAre(kRed, kDark, kBlue, kBlue));
    EXPECT_THAT(whole.second, ElementsAre(kBlue, kGreen, kBlue, kBlue)) << "a blit's target stays the target";
    for (size_t cut = 1; cut < buffer.Steps().size(); ++cut) EXPECT_EQ(run({cut}), whole) << "cut before " << cut;
    EXPECT_EQ(run({1, 2, 3, 4, 5, 6, 7, 8}), whole);
}

TEST_F(Drawing, SubmissionsLastOneFrameAndAttachedBuffersStay) {
    Camera& camera = Look();
    const auto sky = std::make_shared<CommandBuffer>();
    sky->DrawMesh(Mesh::Quad(), Trs({1, 0, -1}, {}, Vec3(1)), Flat(kBlue));
    camera.AddCommandBuffer(CameraStage::AfterGeometry, sky);
    const Mat4 ground = Trs({}, {}, Vec3(4));
    Graphics::Submit(Mesh::Quad(), {&ground, 1}, Flat(kGreen));

    const Image first = display->DrawFrame();
    camera.Render();
    EXPECT_TRUE(display->Screenshot() == first) << "a picture taken between frames still has the ground";
    const Image second = display->DrawFrame();
    EXPECT_THAT((std::array{At(first, 0, 0), At(first, 1, 0), At(second, 0, 0), At(second, 1, 0)}),
                ElementsAre(kGreen, kBlue, kDark, kBlue));
    camera.RemoveCommandBuffer(sky);
    EXPECT_EQ(At(display->DrawFrame(), 1, 0), kDark);
}

TEST_F(Drawing, AReplacementShaderDrawsOnlyItsTagAndADepthTargetCanBeSampled) {
    Camera& camera = Look();
    Make("{position: [-2, 0, 0], MeshRenderer: {mesh: Quad}}");
    Make("{position: [2, 0, 0], SpriteRenderer: {sprite: Dot}}");
    const Material mask =
        WithShader("Mask", "#include \"Shaders/Blit\"\n@fragment\nvoid main() { fragColor = vec4(0, 1, 0, 1); }");
    const auto color = std::make_shared<RenderTarget>(Screen::Size()),
               copy = std::make_shared<RenderTarget>(Screen::Size());
    const auto depth = std::make_shared<RenderTarget>(Screen::Size(), TargetOptions{.format = PixelFormat::Depth});
    camera.SetClipPlanes(0, 40);
    camera.SetTarget(color, depth);
    camera.SetReplacementShader(mask.GetShader(), "RenderType");
    camera.Render();
    CommandBuffer buffer;
    buffer.Blit(depth, copy);
    buffer.Execute();

    EXPECT_EQ(At(color->ReadPixels(), -2, 0), kGreen);
    EXPECT_EQ(At(color->ReadPixels(), 2, 0), kDark);
    EXPECT_NEAR(At(copy->ReadPixels(), -2, 0).r, 64, 1);
    EXPECT_EQ(At(copy->ReadPixels(), 2, 0).r, 255);
}

TEST_F(Drawing, OverlaysDrawInPixelsWithinTheirClipAndSeeTextureChanges) {
    const auto glyphs =
        std::make_shared<Texture>(Image(3, 2), TextureOptions{.format = PixelFormat::Alpha, .filter = Filter::Nearest});
    Graphics::Overlay(Graphics::OverlayLayer::Interface) +=
        {kApplication, [&](Painter& painter) {
             painter.SetClip(Rect{0, 0, 10, 100});
             painter.DrawQuads(*Resources::Load<Material>("Shaders/Sprite"), glyphs,
                               MakeQuad({Vec3(0, 0, 500), {0, 20, 0}, {30, 20, 0}, {30, 0, 0}}, {0, 0, 1, 1}, kGreen));
         }};
    EXPECT_EQ(Testing::CountPixels(display->DrawFrame(), kGreen), 0);

    glyphs->Write(Image(3, 1, kDark), {0, 0});
    display->Resize({64, 64});
    const Image frame = display->DrawFrame();
    EXPECT_EQ(frame.Size(), IVec2(64));
    EXPECT_EQ(Testing::CountPixels(frame, kGreen), 100);
    EXPECT_EQ(frame.At(0, 63 - 15), kGreen);
}

// Draws of made triangles share their attribute pointers while 16-bit indices reach: more vertices than that in one
// frame must still each draw their own quads.
TEST_F(Drawing, MadeTrianglesBeyondWhatSixteenBitIndicesReachStillDrawTheirOwnVertices) {
    // 20 draws of 4000 vertices each.
    std::vector<std::array<Vertex, 4>> shown;
    for (int draw = 0; draw < 20; ++draw) {
        shown.push_back(MakeQuad({Vec3(draw * 2, 0, 500), {draw * 2, 1, 0}, {draw * 2 + 1, 1, 0}, {draw * 2 + 1, 0, 0}},
                                 {0, 0, 1, 1}, kGreen));
    }
    Graphics::Overlay(Graphics::OverlayLayer::Interface) +=
        {kApplication, [&](Painter& painter) { DrawEachAfterHiddenQuads(painter, shown); }};
    const Image frame = display->DrawFrame();
    EXPECT_EQ(Testing::CountPixels(frame, kGreen), 20);
    EXPECT_EQ(Testing::CountPixels(frame, kRed), 0);
}

// Each frame sends more than one buffer of a stream holds, so the stream moves from buffer to buffer and takes up each
// one again: every frame still shows its own quads, never those of an earlier frame.
TEST_F(Drawing, MadeTrianglesOfFrameAfterFrameShowOnlyTheirOwnFrame) {
    int row = 0;
    Graphics::Overlay(Graphics::OverlayLayer::Interface) +=
        {kApplication, [&](Painter& painter) {
             std::vector<std::array<Vertex, 4>> shown;
             for (int draw = 0; draw < 30; ++draw) {
                 const float x = float(draw * 2 % 80), y = float(row * 2);
                 shown.push_back(
                     MakeQuad({Vec3(x, y, 0), {x, y + 1, 0}, {x + 1, y + 1, 0}, {x + 1, y, 0}}, {0, 0, 1, 1}, kGreen));
             }
             DrawEachAfterHiddenQuads(painter, shown);
         }};
    for (row = 0; row < 8; ++row) {
        const Image frame = display->DrawFrame();
        EXPECT_EQ(Testing::CountPixels(frame, kGreen), 30) << row;
        EXPECT_EQ(Testing::CountPixels(frame.Crop({0, 40 - 1 - row * 2}, {80, 1}), kGreen), 30) << row;
    }
}

TEST_F(Drawing, AnImageEffectCoversItsCamerasPictureWhileEnabled) {
    Camera& camera = Look();
    camera.SetBackground(kWhite);
    auto& effect = *Make("ImageEffect: {}", &camera.Object())->GetComponent<ImageEffect>();
    const Image shaded = display->DrawFrame();
    EXPECT_EQ(At(shaded, 0, 0), kBright);
    EXPECT_LT(shaded.At(0, 0).r, 200);
    effect.SetEnabled(false);
    EXPECT_EQ(display->DrawFrame().At(0, 0), kBright);
}

TEST_F(Drawing, SwitchedOffItStillCullsButDrawsNothing) {
    Look();
    const Renderer& renderer = *Make("MeshRenderer: {mesh: Quad}")->GetComponent<Renderer>();
    Graphics::SetDrawing(false);
    Testing::RunFrames();
    EXPECT_TRUE(renderer.IsVisible());
    EXPECT_EQ(Graphics::Stats().drawCalls, 0);
}

TEST_F(Drawing, GpuObjectsGoWithTheirOwnersAndComeBackOnANewDisplay) {
    Look();
    Make("MeshRenderer: {mesh: Quad, material: {shader: Shaders/Unlit, _MainTex: Flag}}");
    const Image before = display->DrawFrame();
    const int baseline = GpuObject::LiveCount();
    RenderTarget::Temporary({8, 8}, {.depthBuffer = true})->ReadPixels();
    RenderTarget::Temporary({8, 8}, {.depthBuffer = true})->ReadPixels();
    EXPECT_EQ(GpuObject::LiveCount(), baseline + 3);
    Graphics::SetDrawing(false);
    Testing::RunSeconds(6);
    EXPECT_EQ(GpuObject::LiveCount(), baseline);

    display.reset();
    Graphics::SetDrawing(true);
    Testing::RunFrames();
    display.emplace(IVec2(80, 40));
    EXPECT_TRUE(display->DrawFrame() == before);
}

TEST(Window, RefusesToOpenWhereNobodyCouldSeeIt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_THAT([] { Display({.title = "Orv"}); }, testing::ThrowsMessage<DisplayError>(HasSubstr("no display")));
    EXPECT_EQ(Display::Current(), nullptr);
}

TEST_F(Drawing, ASpriteWithAnOutlineDrawsOnlyWithinItAndFlipsItWithThePicture) {
    Image picture(40, 20, kRed);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) picture.At(x, y) = kGreen;
    }
    WriteResource("Card.png", picture.ToPng());
    WriteResource("Card.sampling", "filter: nearest");
    Look();
    // Four units by two, around the origin; the outline leaves out the top left, above the diagonal of the left half.
    auto* card = SceneObject::Create("Card")->AddComponent<SpriteRenderer>();
    card->SetSprite(std::make_shared<Sprite>(Resources::Load<Texture>("Card"),
                                             SpriteLayout{.rect = {0, 0, 40, 20},
                                                          .pixelsPerUnit = 10,
                                                          .polygon = {{0, 0}, {40, 0}, {40, 20}, {20, 20}},
                                                          .triangles = {0, 1, 2, 0, 2, 3}}));
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        card->SetFlipX(flip);
        const Image frame = display->DrawFrame();
        const float side = flip ? -1 : 1;
        const Color32 background = At(frame, -3.5f, 1.5f);
        EXPECT_THAT(At(frame, -1.5f * side, 0.8f), IsColor(background));
        EXPECT_THAT(At(frame, -1.5f * side, -0.8f), IsColor(kRed));
        EXPECT_THAT(At(frame, 1.5f * side, 0.8f), IsColor(kGreen));
        EXPECT_THAT(At(frame, 0.5f * side, -0.8f), IsColor(kGreen));
    }
}

// A sprite whose outline reaches past its rectangle over a sprite of another atlas: it stays above that one, though
// their rectangles lie apart.
TEST_F(Drawing, ASpriteStaysAboveWhatItsOutlineReachesOver) {
    WriteResource("Spot.png", Image(100, 100, kBright).ToPng());
    const auto dot = Resources::Load<Texture>("Dot"), spot = Resources::Load<Texture>("Spot");
    Look();
    std::vector<SpriteRenderer*> made;
    AddFigure(made, dot, {-3, 1.5f}, kRed, 100);
    AddFigure(made, spot, {-0.2f, 0}, kBlue, 100);
    // The right half of a picture a unit wide, whose outline reaches four tenths of a unit left of it.
    AddFigure(made, dot, {0.5f, 0}, kGreen, 100)
        ->SetSprite(std::make_shared<Sprite>(dot, SpriteLayout{.rect = {50, 0, 50, 100},
                                                               .trim = {50, 0},
                                                               .size = {100, 100},
                                                               .polygon = {{10, 0}, {100, 0}, {100, 100}, {10, 100}},
                                                               .triangles = {0, 1, 2, 0, 2, 3}}));
    const Image frame = display->DrawFrame();
    EXPECT_EQ(Graphics::Stats().drawCalls, 3);
    EXPECT_THAT(At(frame, 0.2f, 0), IsColor(kGreen));
    EXPECT_THAT(At(frame, -0.5f, 0), IsColor(kBlue));
    EXPECT_THAT(At(frame, -3, 1.5f), IsColor(kRed));
}

}  // namespace
