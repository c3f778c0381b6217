/*
 * Checks that textures, sprites, meshes and materials come back from their files as they went in.
 * Each test stores encoded values or short texts with WriteResource and only then asks
 * Resources::Load for them by path. The last test sends broken bytes along the same route and
 * reads the resulting reports with TakeErrors.
 */
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using RenderAssets = Testing::EngineTest;

TEST_F(RenderAssets, TextureLoadsWithItsSamplingOptionsAndPixels) {
    Image image(3, 2, {1, 2, 3, 4});
    image.At(2, 0) = {200, 100, 50, 255};
    const TextureOptions options{.filter = Filter::Nearest, .wrap = Wrap::Repeat, .mipmaps = true};
    WriteResource("Stone.png", image.ToPng());
    WriteResource("Stone.sampling", options.Encode());

    // The request says stone and the files are called Stone: a path is found whatever its case.
    const auto texture = Resources::Load<Texture>("stone");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Options(), options);
    EXPECT_EQ(texture->Pixels(), image);
    EXPECT_EQ(Resources::Load<Sprite>("Stone")->Uv(), (Rect{0, 0, 1, 1}));
}

TEST_F(RenderAssets, TrimmedSpriteKeepsItsPlaceAroundThePivot) {
    Image image(32, 16);
    image.At(8, 4).a = 255;
    // The trim counts from the top left of the untrimmed 20 x 20 picture, the polygon and pivot
    // from its bottom left.
    const SpriteLayout layout{.name = "walk/0",
                              .rect = {8, 4, 8, 4},
                              .trim = {2, 6},
                              .size = {20, 20},
                              .pivot = {0.5f, 0},
                              .pixelsPerUnit = 2,
                              .polygon = {{2, 10}, {2, 14}, {10, 14}},
                              .triangles = {0, 1, 2}};
    WriteResource("Figures.png", image.ToPng());
    WriteResource("Figures.atlas", Atlas::Encode({&layout, 1}));

    const auto sprite = Resources::Load<Sprite>("figures/Walk/0");
    ASSERT_TRUE(sprite);
    // Left edge: (2 - 0.5 * 20) / 2 = -4. Bottom edge: (20 - 6 - 4) / 2 = 5. The 8 x 4 pixels
    // halve to 4 x 2 units.
    EXPECT_EQ(sprite->Quad(), (Rect{-4, 5, 4, 2}));
    // The rectangle ends at row 8 of 16 from the top, but v runs upwards, so it starts at 1 - 8 /
    // 16 = 0.5.
    EXPECT_EQ(sprite->Uv(), (Rect{0.25f, 0.5f, 0.25f, 0.25f}));
    EXPECT_EQ(sprite->Layout().polygon, layout.polygon);
    // Half a pixel in from the trimmed corner (2, 14) lies image pixel (8, 4), the one opaque
    // pixel; a unit lower is row 5, which is clear.
    EXPECT_EQ(sprite->AlphaAt({2.5f, 13.5f}), 1);
    EXPECT_EQ(sprite->AlphaAt({2.5f, 12.5f}), 0);
    EXPECT_EQ(Resources::Load<Sprite>(sprite->Path()), sprite);
    EXPECT_FALSE(Resources::Load<Sprite>("Figures/run"));
}

TEST_F(RenderAssets, MeshSurvivesItsFileAndFollowsEdits) {
    MeshData data{.positions = {{0, 0, 0}, {0, 0, 2}, {3, 0, 0}},
                  .colors = {kBlack, kWhite, kClear},
                  .subMeshes = {{}, {0, 1, 2}}};
    data.ComputeNormals();
    WriteResource("Floor.mesh", data.Encode());

    const auto mesh = Resources::Load<Mesh>("Floor");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Data().colors, data.colors);
    EXPECT_EQ(mesh->Data().subMeshes, data.subMeshes);
    EXPECT_EQ(mesh->Data().normals[0], kUp) << "clockwise seen from above faces up";
    EXPECT_EQ(mesh->LocalBounds().max, Vec3(3, 0, 2));
    // The bounds were read just before, so a value kept from then would still end at y 0.
    mesh->Edit().positions[0].y = 5;
    EXPECT_EQ(mesh->LocalBounds().max, Vec3(3, 5, 2));
}

TEST_F(RenderAssets, MaterialGoesBeforeTheShaderOfItsPathAndCopiesStandAlone) {
    WriteResource("Glow.shader", "@queue transparent\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}");
    WriteResource("Glow.material", "{shader: Glow, queue: cutout+5, _Color: black@0.5, _Power: 2, _Shift: [1, 2]}");

    const auto material = Resources::Load<Material>("Glow");
    ASSERT_TRUE(material);
    // Material and shader share the path Glow; the material's own queue wins over the transparent
    // one that its shader asks for.
    EXPECT_EQ(material->Queue(), RenderQueue::kCutout + 5);
    EXPECT_EQ(material->GetShader()->Tag("RenderType"), "Transparent");
    EXPECT_EQ(material->GetColor("_Color"), kBlack.WithAlpha(0.5f));
    EXPECT_EQ(material->GetVector("_Shift"), Vec4(1, 2, 0, 0));
    material->Clone()->SetFloat("_Power", 7);
    EXPECT_EQ(material->GetFloat("_Power"), 2);
}

TEST_F(RenderAssets, ADamagedFileGivesOneMessageThatNamesIt) {
    const std::string mesh = Mesh::Quad()->Data().Encode();
    // One vertex but an index of 1: the file is complete, yet its parts contradict each other.
    const std::string wildIndex = MeshData{.positions = {{}}, .subMeshes = {{0, 0, 1}}}.Encode();
    WriteResource("Sheet.png", Image(1, 1).ToPng());
    const struct {
        std::string file, bytes;
        const AssetKind& kind;
        std::string message;
    } cases[] = {
        {"A.png", "GIF89a", AssetKind::Of<Texture>(), "not a PNG"},
        {"B.mesh", mesh.substr(0, mesh.size() - 1), AssetKind::Of<Mesh>(), "cut short"},
        {"C.mesh", wildIndex, AssetKind::Of<Mesh>(), "do not agree"},
        {"Sheet.atlas", "\nicon\t1 2 3", AssetKind::Of<Atlas>(), ":2:"},
        {"D.shader", "\n@blend sideways", AssetKind::Of<Shader>(), ":2: @blend does not know \"sideways\""},
        {"E.shader", "#include \"Nowhere\"", AssetKind::Of<Shader>(), "Nowhere"},
        {"F.shader", "@vertex\nvoid main() {}", AssetKind::Of<Shader>(), "@fragment"},
        {"G.material", "shader: Shaders/Lit\n_MainTex: Nowhere", AssetKind::Of<Material>(), ":2:"},
    };
    for (const auto& [file, bytes, kind, message] : cases) {
        WriteResource(file, bytes);
        EXPECT_FALSE(Resources::Load(kind, file));
        // A single matcher in ElementsAre demands exactly one message, so a failure reported a
        // second time on its way up fails here.
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(file), HasSubstr(message))));
    }
}

}  // namespace
