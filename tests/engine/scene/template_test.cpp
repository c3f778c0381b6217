/*
 * Checks how text files become templates and how templates become objects: references within a
 * copy, merging of includes and styles, messages for mistakes, and how long loaded resources live.
 * The tests write small files, load them through Resources and look at the template's root or at
 * the errors collected. Since the store hands out shared pointers, comparing pointers shows
 * whether two requests got the same asset.
 */
#include "engine/scene/template.hpp"

#include "engine/scene/layers.hpp"
#include "probe.hpp"

namespace Testing {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Templates = ProbeTest;

TEST_F(Templates, ACopyPointsIntoItselfAndKeepsOutsideReferences) {
    SceneObject* outside = SceneObject::Create("outside");
    SceneObject* original = Make(
        "{name: a, Probe: {others: [., partner/c]}, "
        "children: [{name: partner, Probe: , children: [{name: c}]}]}");
    // Lies outside the copied tree, so the copy must keep pointing at this very object, while its
    // other entries move over to the copy's own parts.
    original->GetComponent<Probe>()->others.push_back(outside);

    SceneObject* copy = Instantiate(*original);
    const Probe& probe = *copy->GetComponent<Probe>();
    // The text sets no partner, yet the field must refer to the child of the same name, and in the
    // copy to the copy's child.
    EXPECT_EQ(&probe.partner->Object(), copy->Find("partner"));
    EXPECT_THAT(probe.others, ElementsAre(copy, copy->Find("partner/c"), outside));
}

TEST_F(Templates, IncludesAndStylesMergeUnderTheFilesOwnValues) {
    WriteResource("Styles/test.yaml", "Dark: {color: black, number: 1}\nFaint: {use: Dark, color: black@0.5}");
    WriteResource("Base.yaml", "{Probe: {use: Faint}, children: [{name: b, Probe: {number: 2, color: '#FF0000'}}]}");
    // The b here merges with the b of the included file instead of adding another: it takes the
    // number 3, keeps the red color and stays ahead of c, although c is listed first.
    WriteResource("Derived.yaml",
                  "{include: base, layer: Effect, children: [{name: c}, {name: b, Probe: {number: 3}}]}");

    const auto derived = Resources::Load<Template>("DERIVED");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived, Resources::Load<Template>("Derived.yaml"));
    const SceneObject& root = derived->Root();
    EXPECT_EQ(root.Name(), "Derived");
    // The number 1 comes from Dark by way of Faint, whose own color wins over that of Dark. Half
    // opacity is 0.5 * 255, rounded to 128, which is 80 in hex.
    EXPECT_EQ(Fields::Of(*root.GetComponent<Probe>()).Write().ToJson(),
              R"({"number":1,"color":"#00000080","partner":null,"others":[]})");
    ASSERT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.Child(0)->GetComponent<Probe>()->number, 3);
    EXPECT_EQ(root.Child(0)->GetComponent<Probe>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(root.Child(1)->Layer(), Layers::Find("Effect"));
    // The objects inside a template are never brought to life, so none of their hooks may have
    // run.
    EXPECT_THAT(Probe::trace, testing::IsEmpty());
}

// Nearly every template reads the styles, so a release of unused resources keeps them; a new style file still counts.
TEST_F(Templates, StylesOutliveAReleaseOfUnusedResourcesButNotANewFile) {
    const auto numberOf = [](std::string_view path) {
        const auto loaded = Resources::Load<Template>(path);
        return loaded ? loaded->Root().GetComponent<Probe>()->number : -1;
    };
    const auto stylesLoaded = [] {
        return std::ranges::any_of(Resources::Loaded(), [](const auto& asset) { return asset->Path() == "Styles"; });
    };
    WriteResource("Styles/test.yaml", "Dark: {number: 1}");
    WriteResource("A.yaml", "Probe: {use: Dark}");
    EXPECT_EQ(numberOf("A"), 1);
    Resources::ReleaseUnused();
    EXPECT_TRUE(stylesLoaded());

    WriteResource("Styles/test.yaml", "Dark: {number: 2}");
    WriteResource("B.yaml", "Probe: {use: Dark}");
    // B has not been loaded before, so it must look up Dark afresh. Styles kept from before the
    // new file would give 1.
    EXPECT_EQ(numberOf("B"), 2);
}

TEST_F(Templates, EachMistakeGivesOneMessageWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Probe: {number: 1]", "illegal"},          {"Ghost: {}", "Ghost: unknown component"},
        {"Probe: {nmber: 1}", "nmber: unknown"},    {"Probe: {number: x}", "whole number"},
        {"Probe: {partner: z}", "no node \"z\""},   {"Probe: {use: Nope}", "no style \"Nope\""},
        {"Probe: {color: teal!}", "teal!"},         {"include: Bad", "refers to itself"},
        {"include: ../Secret", "resource root"},    {"position: [1, 2]", "3 numbers"},
        {"children: &a [*a]", "nested too deeply"}, {"name: again", "twice"},
    };
    for (const auto& [line, problem] : cases) {
        // The mistake always sits on the second line, which the message has to name. A first line
        // with a name also makes the last case a duplicate key.
        WriteResource("Bad.yaml", std::string("name: bad\n") + line);
        EXPECT_FALSE(Resources::Load<Template>("Bad")) << line;
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Bad.yaml:2:"), HasSubstr(problem))));
    }
}

TEST_F(Templates, TheStoreKeepsToItsRootAndReleasesOnlyWhatIsUnused) {
    WriteResource("Texts/a.txt", "first");
    WriteResource("Texts/b.txt", "second");
    // Refused for the dots in the path, even though it would lead back to a file inside the root.
    EXPECT_FALSE(Resources::Load<TextAsset>("Texts/../Texts/a"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Texts/../Texts/a")));
    EXPECT_FALSE(Resources::Load<Template>("Texts/a"));

    const auto held = Resources::Load<TextAsset>("texts/A");
    std::weak_ptr<Asset> dropped;
    // Keeps only a weak pointer, so once the callback is over the store alone holds the asset, and
    // the release may drop it.
    Resources::LoadAsync(kApplication, AssetKind::Of<TextAsset>(), "Texts/b", [&](auto asset) { dropped = asset; });
    RunFrames();
    EXPECT_FALSE(dropped.expired());
    Resources::ReleaseUnused();
    EXPECT_TRUE(dropped.expired());
    // The held asset is still alive, so a second copy would have another address. Equal pointers
    // show that the release spared it and that case does not matter in paths.
    EXPECT_EQ(held, Resources::Load<TextAsset>("Texts/a"));
}

}  // namespace
}  // namespace Testing
