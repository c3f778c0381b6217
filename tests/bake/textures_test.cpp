/*
 * Samples noise directly and takes a texture recipe through the whole path: its YAML is written as
 * a source, baked, and loaded back as textures whose pixels are compared. A second bake of the
 * same source must fail and name the faulty line.
 */
#include "bake/bake_fixture.hpp"
#include "bake/textures/noise.hpp"
#include "engine/render/texture.hpp"

namespace {

using namespace Engine;

class Textures : public Testing::BakeTest {};

TEST(Noise, EveryKindVariesAndTiles) {
    for (size_t kind = 0; kind < EnumNames(Bake::NoiseKind{}).size(); ++kind) {
        const Bake::Noise noise{.kind = static_cast<Bake::NoiseKind>(kind), .cells = {3, 5}, .octaves = 3};
        float lowest = 1, highest = 0;
        for (int step = 0; step < 200; ++step) {
            // Integer division splits the step into 20 columns and 10 rows inside the unit square,
            // and a shift by one whole unit must give the same value.
            const Vec2 point(step % 20 / 19.3f, step / 20 / 9.7f);
            ASSERT_NEAR(noise.At(point), noise.At(point + Vec2(1, -1)), 1e-3f) << kind;
            lowest = std::min(lowest, noise.At(point));
            highest = std::max(highest, noise.At(point));
        }
        EXPECT_GT(highest - lowest, 0.3f) << kind;
    }
}

TEST_F(Textures, ARecipePaintsRampsMasksAlphaAndNormals) {
    Source("Sources/Textures/Land/slope.yaml", R"(
        size: 16
        fields:
          up: {shape: y}
          right: {shape: x, range: [0.49, 0.51]}
          left: {sum: {right: 0.5}, range: [0.5, 0]}
        layers:
          - {ramp: ["#000000", "#FF0000"], by: up}
          - {color: gold, mask: right}
        alpha: left
        normals: {of: up, height: 1})");
    BakeCleanly();
    const auto texture = Resources::Load<Texture>("Land/slope");
    EXPECT_EQ(texture->Options().wrap, Wrap::Repeat);
    // The centre of the top row lies 15.5/16 of the way up, and 0.96875 * 255 rounds to 247.
    EXPECT_EQ(texture->Pixels().At(2, 0), (Color32{247, 0, 0, 255}));
    EXPECT_EQ(texture->Pixels().At(12, 8), (Color32{255, 192, 0, 0}));
    // Ground that rises by 45 degrees up the picture leans down it.
    const Color32 normal = Resources::Load<Texture>("Land/slope_normal")->Pixels().At(8, 8);
    EXPECT_EQ(normal, (Color32{128, 37, 218, 255}));

    Source("Sources/Textures/Land/slope.yaml", "fields:\n  a: {sum: {b: 1}}\n  b: {shape: x}\nlayers: []");
    EXPECT_THAT(RunBake().errors, testing::ElementsAre(testing::StartsWith("Sources/Textures/Land/slope.yaml:2: ")));
}

}  // namespace
