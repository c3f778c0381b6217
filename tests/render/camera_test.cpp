#include "engine/render/camera.hpp"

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
    for (const bool orthographic : {false, true}) {
        camera.SetOrthographic(orthographic);
        const Vec4 clip = camera.Projection() * camera.View() * Vec4(point, 1);
        const Vec3 screen = camera.WorldToScreen(point);
        EXPECT_NEAR(screen.x, (clip.x / clip.w + 1) * 640, 0.01f);
        EXPECT_NEAR(screen.y, (clip.y / clip.w + 1) * 360, 0.01f);
        EXPECT_LT(glm::distance(camera.ScreenToWorld(screen), point), 1e-3f);

        const Ray ray = camera.ScreenRay(screen);
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 1e-3f);
        EXPECT_NEAR(camera.WorldToViewport(ray.origin).z, camera.Near(), 1e-4f);
        EXPECT_NEAR(camera.GetFrustum().planes[4].DistanceTo(point), screen.z - camera.Near(), 1e-2f);
    }
    Screen::SetSize({400, 400});
    EXPECT_EQ(camera.Aspect(), 1);
}

TEST_F(Cameras, VisibilityFollowsTheViewAndTheMaskWithoutADisplay) {
    Camera& camera = *Make("{Camera: {main: true, far: 50}}")->GetComponent<Camera>();
    MeshRenderer& renderer = *Make("{MeshRenderer: {}}")->GetComponent<MeshRenderer>();
    renderer.SetMesh(Mesh::Quad());
    const std::pair<Vec3, bool> cases[] = {{{0, 0, 10}, true},     {{0, 0, -10}, false}, {{0, 6.1f, 10}, true},
                                           {{0, 6.5f, 10}, false}, {{0, 0, 51}, false},  {{10, 0, 10}, true}};
    for (const auto& [position, visible] : cases) {
        renderer.Object().SetPosition(position);
        RunFrames();
        EXPECT_EQ(renderer.IsVisible(), visible) << position.y << ' ' << position.z;
    }

    bool visibleBeforeCulling = false;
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
        renderer->Object().SetLayer(i % 4 == 0 ? 3 : 0);
        renderers.push_back(renderer);
    }
    for (int round = 0; round < 3; ++round) {
        for (MeshRenderer* renderer : renderers) {
            renderer->Object().SetPosition({coordinate(random), coordinate(random) / 4, coordinate(random)});
        }
        renderers.back()->Object().SetPosition(Vec3(std::nanf("")));
        if (round == 2) renderers[1]->Object().SetActive(false);
        RunFrames(2);
        std::set<const Renderer*> asked, passed;
        for (const MeshRenderer* renderer : renderers) {
            if (renderer->IsVisible()) asked.insert(renderer);
        }
        for (const Camera* camera : {&wide, &narrow}) {
            const CameraPass pass(*camera, {});
            for (const auto& [renderer, distance] : pass.Visible()) passed.insert(renderer);
        }
        EXPECT_EQ(asked, passed) << "round " << round;
        EXPECT_GT(asked.size(), 20u);
        EXPECT_LT(asked.size(), 200u);
    }
}

TEST_F(Cameras, CullInOrderOfDepthAndMayDestroyOneAnother) {
    std::vector<int> order;
    Ref<SceneObject> doomed;
    for (const int depth : {2, -9, 0, 5}) {
        SceneObject* object = Make(fmt::format("Camera: {{depth: {}}}", depth));
        object->GetComponent<Camera>()->PreCull() += {kApplication, [&, depth] {
                                                          order.push_back(depth);
                                                          if (doomed) doomed->DestroyNow();
                                                      }};
        if (depth == 0) doomed = object;
    }
    RunFrames();
    EXPECT_THAT(order, testing::ElementsAre(-9, 2, 5));
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, EachSceneBringsItsOwnEnvironment) {
    WriteResource("Scenes/Misty.yaml", "objects: [{name: Sky, SceneEnvironment: {fog: true, fogEnd: 77}}]");
    WriteResource("Scenes/Plain.yaml", "objects: [{name: Nothing}]");
    ASSERT_TRUE(Scenes::LoadNow("Misty"));
    EXPECT_EQ(Environment::Current().fogEnd, 77);
    ASSERT_TRUE(Scenes::LoadNow("Plain"));
    EXPECT_FALSE(Environment::Current().fog);
}

}  // namespace
