#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/template.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;

// The reach circles are worked out in their shader rather than read from their picture; either way they must look
// the same, whether the picture is enlarged, drawn at its own size or shrunk.
class IndicatorPicture : public Testing::EngineTest {
protected:
    IndicatorPicture() {
        Make(
            "{position: [0, 10, 0], rotation: [90, 0, 0], Camera: {orthographic: true, orthographicSize: 1, "
            "background: '#203020'}}");
    }

    // The circle at `scale`, drawn by its own material or, if `fromPicture`, by reading its picture.
    Image Draw(std::string_view prefab, float scale, bool fromPicture) {
        SceneObject* circle = Instantiate(*Resources::Load<Template>(prefab), {});
        circle->SetLocalScale(Vec3(scale));
        // A circle larger than the screen shows the part of it where its edge lies.
        circle->SetPosition({std::max(0.0f, scale - 0.5f), 0, 0});
        auto* renderer = circle->GetComponentInChildren<SpriteRenderer>();
        if (fromPicture) renderer->SetMaterial(Resources::Load<Material>("Shaders/Sprite"));
        const Image frame =
            display.DrawFrame(fmt::format("{}-{}-{}", prefab.substr(prefab.rfind('/') + 1), scale, fromPicture));
        circle->SetActive(false);
        circle->Destroy();
        return frame;
    }

    Testing::OffscreenDisplay display{IVec2(320, 320)};
};

TEST_F(IndicatorPicture, ReachCirclesLookAsTheirPictureAtEverySize) {
    for (const char* prefab :
         {"Prefab/SkillIndicator/CircleIndicator360", "Prefab/SkillIndicator/CircleIndicator360e"}) {
        EXPECT_NE(Resources::Load<Template>(prefab)->Root().GetComponentInChildren<SpriteRenderer>()->SharedMaterial(),
                  Resources::Load<Material>("Shaders/Sprite"));
        // Diameters of 1,900, 300, 256, 160, 120 and 80 pixels.
        const Color32 background = display.DrawFrame().At(0, 0);
        for (const float scale : {5.9f, 0.94f, 0.8f, 0.5f, 0.375f, 0.25f}) {
            const Image drawn = Draw(prefab, scale, false), read = Draw(prefab, scale, true);
            int worst = 0, differing = 0, covered = 0;
            for (int y = 0; y < drawn.Height(); ++y) {
                for (int x = 0; x < drawn.Width(); ++x) {
                    const Color32 a = drawn.At(x, y), b = read.At(x, y);
                    const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                    worst = std::max(worst, difference);
                    differing += difference > 2;
                    covered += b != background;
                }
            }
            // Only pixels on the edges of the stroke may differ, where the picture's own smoothing and the texture
            // filter's are matched by one fade: by less than a fifth of the stroke's contrast. A stroke out of place by
            // a pixel, another gradient or texture coordinates of the atlas would differ far more.
            const std::string where = fmt::format("{} at {}: {} of {} differ", prefab, scale, differing, covered);
            EXPECT_GT(covered, 4000) << where;
            EXPECT_LE(worst, 48) << where;
            EXPECT_LE(differing, covered / 8) << where;
        }
    }
}

}  // namespace
