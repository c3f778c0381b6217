/*
 * Checks how cameras convert points, decide what is visible, run their handlers and take their
 * surroundings from a scene, all without opening a display. Objects are made from short texts, and
 * RunFrames moves the engine on so that changes reach the cameras. Visibility is read in two ways:
 * a renderer's IsVisible answers for the cameras together, while a CameraPass built on the spot
 * lists what one camera takes in. Several tests hold the two, or the lists behind them, against
 * each other.
 */
#include "engine/render/camera.hpp"

#include <functional>
#include <map>
#include <random>

#include "engine/render/camera_pass.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using Testing::RunFrames;
using Cameras = Testing::EngineTest;

TEST_F(Cameras, ConversionsAgreeWithTheMatricesAndOneAnother) {
    Camera& camera =
        *Make("{position: [3, 20, -20], rotation: [45, 30, 0], Camera: {orthographicSize: 9}}")->GetComponent<Camera>();
    const Vec3 point(12, 1, -3);
    // Both projections are needed: the division by w below changes nothing for the orthographic
    // one, where w is 1, but matters for perspective.
    for (const bool orthographic : {false, true}) {
        camera.SetOrthographic(orthographic);
        const Vec4 clip = camera.Projection() * camera.View() * Vec4(point, 1);
        const Vec3 screen = camera.WorldToScreen(point);
        // Maps clip x from -1..1 to 0..1280, half the screen's width being 640; the next line does
        // the same with a height of 720, y pointing up.
        EXPECT_NEAR(screen.x, (clip.x / clip.w + 1) * 640, 0.01f);
        EXPECT_NEAR(screen.y, (clip.y / clip.w + 1) * 360, 0.01f);
        EXPECT_LT(glm::distance(camera.ScreenToWorld(screen), point), 1e-3f);

        const Ray ray = camera.ScreenRay(screen);
        // Going the plain distance along the ray reaches the point only if the ray's direction has
        // length one.
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 1e-3f);
        EXPECT_NEAR(camera.WorldToViewport(ray.origin).z, camera.Near(), 1e-4f);
        // Plane 4 is the near plane, and screen.z is depth measured from the camera, so the two
        // differ by the near distance.
        EXPECT_NEAR(camera.GetFrustum().planes[4].DistanceTo(point), screen.z - camera.Near(), 1e-2f);
    }
    Screen::SetSize({400, 400});
    EXPECT_EQ(camera.Aspect(), 1);
}

TEST_F(Cameras, VisibilityFollowsTheViewAndTheMaskWithoutADisplay) {
    Camera& camera = *Make("{Camera: {main: true, far: 50}}")->GetComponent<Camera>();
    MeshRenderer& renderer = *Make("{MeshRenderer: {}}")->GetComponent<MeshRenderer>();
    renderer.SetMesh(Mesh::Quad());
    // The quad reaches half a unit from its centre. At depth 10 its lower edge is at 5.6 in the
    // third case and still shows, at 6.0 in the fourth and does not. Depth 51 is past the far
    // plane at 50, and 10 to the side still shows because the screen is wider than it is high.
    const std::pair<Vec3, bool> cases[] = {{{0, 0, 10}, true},     {{0, 0, -10}, false}, {{0, 6.1f, 10}, true},
                                           {{0, 6.5f, 10}, false}, {{0, 0, 51}, false},  {{10, 0, 10}, true}};
    for (const auto& [position, visible] : cases) {
        renderer.Object().SetPosition(position);
        RunFrames();
        EXPECT_EQ(renderer.IsVisible(), visible) << position.y << ' ' << position.z;
    }

    bool visibleBeforeCulling = false;
    // The handler runs before its camera culls: it still reads the visibility of the frame before,
    // and the mask it sets already counts in this frame.
    camera.PreCull() += {kApplication, [&] {
                             visibleBeforeCulling = renderer.IsVisible();
                             camera.SetCullingMask(LayerMask::All().Without(Layers::kDefault));
                         }};
    RunFrames();
    EXPECT_TRUE(visibleBeforeCulling);
    EXPECT_FALSE(renderer.IsVisible());
}

// Without a display the cameras only keep their views, and visibility is worked out when asked. It must give the set
// that a full pass of each camera takes in, over both cameras' masks and with renderers out of view, moved or gone.
TEST_F(Cameras, KeptViewsGiveTheSameVisibleSetAsAFullPass) {
    Camera& wide = *Make("{position: [0, 20, -30], rotation: [35, 0, 0], Camera: {far: 80}}")->GetComponent<Camera>();
    Camera& narrow = *Make("{position: [10, 5, 0], rotation: [0, -40, 0], Camera: {fieldOfView: 20, far: 40}}")
                          ->GetComponent<Camera>();
    narrow.SetCullingMask(LayerMask::Only(3));
    wide.SetCullingMask(LayerMask::All().Without(3));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-60, 60);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        MeshRenderer* renderer = Make("{MeshRenderer: {}}")->GetComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Quad());
        // Every fourth renderer, 75 of 300, goes to layer 3. The two masks share no layer, so each
        // renderer can be seen by one camera at most.
        renderer->Object().SetLayer(i % 4 == 0 ? 3 : 0);
        renderers.push_back(renderer);
    }
    for (int round = 0; round < 3; ++round) {
        for (MeshRenderer* renderer : renderers) {
            // Braces evaluate their values from left to right, which keeps the order of the random
            // draws fixed; a call with parentheses would not.
            renderer->Object().SetPosition({coordinate(random), coordinate(random) / 4, coordinate(random)});
        }
        // Comparisons with NaN are false, so a culling test written the other way round would
        // decide differently; both ways of culling have to agree on it.
        renderers.back()->Object().SetPosition(Vec3(std::nanf("")));
        if (round == 2) renderers[1]->Object().SetActive(false);
        RunFrames(2);
        // IsVisible is asked before any pass is built, so that a pass cannot have supplied the
        // answers.
        std::set<const Renderer*> asked, passed;
        for (const MeshRenderer* renderer : renderers) {
            if (renderer->IsVisible()) asked.insert(renderer);
        }
        for (const Camera* camera : {&wide, &narrow}) {
            const CameraPass pass(*camera, {});
            for (const auto& [renderer, distance] : pass.Visible()) passed.insert(renderer);
        }
        EXPECT_EQ(asked, passed) << "round " << round;
        // Two empty or two full sets would be equal as well; these limits make sure that culling
        // had something to decide.
        EXPECT_GT(asked.size(), 20u);
        EXPECT_LT(asked.size(), 200u);
    }
}

// A camera reads only the renderers of its layers. Whatever happens to a renderer within a frame (another layer,
// switched off and on, its object off or gone), each camera finds it exactly once or not at all, as its mask says.
TEST_F(Cameras, EachCameraFindsTheRenderersOfItsLayersOnce) {
    constexpr int kEffect = 3, kStreet = 5;
    Camera& main = *Make("{Camera: {main: true}}")->GetComponent<Camera>();
    Camera& effect = *Make("{Camera: {}}")->GetComponent<Camera>();
    Camera& several = *Make("{Camera: {}}")->GetComponent<Camera>();
    main.SetCullingMask(LayerMask::All().Without(kEffect).Without(kStreet));
    effect.SetCullingMask(LayerMask::Only(kEffect));
    several.SetCullingMask(LayerMask::Only(kEffect).With(kStreet));

    std::map<std::string, MeshRenderer*> renderers;
    for (const auto& [name, layer] : {std::pair{"a", 0}, {"b", kEffect}, {"c", kStreet}, {"d", 0}}) {
        MeshRenderer* renderer = Make(fmt::format("{{name: {}, position: [0, 0, 10], MeshRenderer: {{}}}}", name))
                                     ->GetComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Quad());
        renderer->Object().SetLayer(layer);
        renderers[name] = renderer;
    }
    // Names are sorted because only membership counts here, and kept as a list rather than a set
    // so that a renderer found twice shows up as "a a".
    const auto found = [](const Camera& camera) {
        std::vector<std::string> names;
        const CameraPass pass(camera, {});
        for (const auto& [renderer, distance] : pass.Visible()) names.push_back(renderer->Object().Name());
        std::ranges::sort(names);
        return fmt::format("{}", fmt::join(names, " "));
    };
    // The map keeps plain pointers, so a step may not ask for an object that an earlier step
    // destroyed: a and b are out of bounds after the fifth step.
    const auto object = [&](const std::string& name) -> SceneObject& { return renderers.at(name)->Object(); };

    struct Step {
        const char* what;
        std::function<void()> change;
        const char *byMain, *byEffect, *bySeveral;
    };
    // The steps build on one another and must run in this order. For example, d moves to the
    // streets while its object is off, and only the next step, which switches it on, makes it
    // appear to the third camera.
    const Step steps[] = {
        {"as made", [] {}, "a d", "b", "b c"},
        {"a to the effects, c there and back",
         [&] {
             object("a").SetLayer(kEffect);
             object("c").SetLayer(0);
             object("c").SetLayer(kStreet);
         },
         "d", "a b", "a b c"},
        {"b off and on, d's object off and moved to the streets",
         [&] {
             renderers.at("b")->SetEnabled(false);
             renderers.at("b")->SetEnabled(true);
             object("d").SetActive(false);
             object("d").SetLayer(kStreet);
         },
         "", "a b", "a b c"},
        {"d's object on again", [&] { object("d").SetActive(true); }, "", "a b", "a b c d"},
        {"a gone at once, c off, b at the end of the frame",
         [&] {
             object("a").DestroyNow();
             renderers.at("c")->SetEnabled(false);
             object("b").Destroy();
             RunFrames();
         },
         "", "", "d"},
        {"c on again on the default layer",
         [&] {
             object("c").SetLayer(0);
             renderers.at("c")->SetEnabled(true);
         },
         "c", "", "d"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(found(main), step.byMain) << step.what;
        EXPECT_EQ(found(effect), step.byEffect) << step.what;
        EXPECT_EQ(found(several), step.bySeveral) << step.what;
        // Adds up the lists of all layers. A renderer left behind in its old layer's list, or
        // entered twice, makes the sum larger than the number of active ones, even where no camera
        // would show it.
        size_t listed = 0;
        for (int layer = 0; layer < Layers::kCount; ++layer) listed += Renderer::OnLayer(layer).size();
        EXPECT_EQ(listed, Renderer::Active().size()) << step.what;
    }
}

TEST_F(Cameras, CullInOrderOfDepthAndMayDestroyOneAnother) {
    std::vector<int> order;
    Ref<SceneObject> doomed;
    for (const int depth : {2, -9, 0, 5}) {
        SceneObject* object = Make(fmt::format("Camera: {{depth: {}}}", depth));
        object->GetComponent<Camera>()->PreCull() += {kApplication, [&, depth] {
                                                          order.push_back(depth);
                                                          // The camera of depth -9 comes first and destroys
                                                          // the one of depth 0 before its turn. The Ref is
                                                          // empty from then on, so the later handlers skip
                                                          // this.
                                                          if (doomed) doomed->DestroyNow();
                                                      }};
        // Set after the earlier handlers were attached; they see it because they capture it by
        // reference.
        if (depth == 0) doomed = object;
    }
    RunFrames();
    EXPECT_THAT(order, testing::ElementsAre(-9, 2, 5));
    // None of these cameras was marked as main, and the remaining ones do not step in.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, EachSceneBringsItsOwnEnvironment) {
    WriteResource("Scenes/Misty.yaml", "objects: [{name: Sky, SceneEnvironment: {fog: true, fogEnd: 77}}]");
    WriteResource("Scenes/Plain.yaml", "objects: [{name: Nothing}]");
    ASSERT_TRUE(Scenes::LoadNow("Misty"));
    EXPECT_EQ(Environment::Current().fogEnd, 77);
    // Plain has no SceneEnvironment, so fog left on here would have leaked from Misty.
    ASSERT_TRUE(Scenes::LoadNow("Plain"));
    EXPECT_FALSE(Environment::Current().fog);
}

}  // namespace
