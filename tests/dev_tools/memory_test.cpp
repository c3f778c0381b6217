/*
 * Checks the memory panel through the lines it writes to the log: loaded textures, new scene
 * objects, and the single instance that survives a change of scene. Most tests note the length of
 * the log, press one of the panel's functions and read what was added since. The component for
 * periodic collection is checked apart from the panel.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/io/resources.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scenes.hpp"
#include "support/engine_test.hpp"
#include "ui/dev/memory_diagnostics.hpp"

namespace {

using Orv::DetectMemoryLeaks;
using testing::HasSubstr;

class MemoryPanel : public Testing::EngineTest {
protected:
    // Runs a frame so that a second panel has had the chance to remove itself.
    DetectMemoryLeaks& Panel(std::string name = "Memory") {
        auto* panel = Engine::SceneObject::Create(std::move(name))->AddComponent<DetectMemoryLeaks>();
        Testing::RunFrames();
        return *panel;
    }

    // The lines logged from here on.
    std::vector<std::string> LogSince(size_t from) const {
        return {LogLines().begin() + static_cast<std::ptrdiff_t>(from), LogLines().end()};
    }
};

TEST(MemoryLines, LeaveOutUnnamedEntriesButKeepTheirIndices) {
    // The empty name at index 1 is skipped without closing the gap, so rock keeps the number 2.
    EXPECT_EQ(Orv::ListLines({"grass", "", "rock"}), "0. grass\n2. rock\n");
}

TEST_F(MemoryPanel, ASecondPanelRemovesItselfAndTheFirstOutlivesItsScene) {
    DetectMemoryLeaks& first = Panel();
    Panel("Later");
    EXPECT_EQ(DetectMemoryLeaks::Instance(), &first);
    EXPECT_EQ(Engine::Scenes::Find("Later"), nullptr);

    WriteResource("Scenes/Next.yaml", "objects: [{name: Stage}]");
    // Loading another scene clears away the objects of the old one, and "Memory" must still be
    // found afterwards.
    Engine::Scenes::LoadNow("Next");
    Testing::RunFrames();
    ASSERT_NE(Engine::Scenes::Find("Stage"), nullptr);
    EXPECT_EQ(DetectMemoryLeaks::Instance(), &first);
    EXPECT_NE(Engine::Scenes::Find("Memory"), nullptr);
}

TEST_F(MemoryPanel, Lists1200TexturesInThreeMessages) {
    const std::string png = Engine::Image(1, 1).ToPng();
    std::vector<std::shared_ptr<Engine::Texture>> held;
    const auto path = [](int index) { return fmt::format("Test/t{:04}.png", index); };
    for (int index = 0; index < 1200; ++index) WriteResource(path(index), png);
    // The shared pointers in held keep all 1200 textures loaded until the list is written; without
    // them nothing would have to stay in memory.
    for (int index = 0; index < 1200; ++index) held.push_back(Engine::Resources::Load<Engine::Texture>(path(index)));
    const size_t from = LogLines().size();
    Panel().ListLoadedTextures();
    const std::vector<std::string> lines = LogSince(from);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr("textures has "));
    EXPECT_THAT(lines[1], HasSubstr("500. "));
    // The cut between the second and third message lies exactly between entries 500 and 501.
    EXPECT_THAT(lines[1], testing::Not(HasSubstr("501. ")));
    EXPECT_THAT(lines[2], HasSubstr("501. "));
}

TEST_F(MemoryPanel, TheFirstNewObjectsPressRecordsTheBaselineAndTheSecondCounts) {
    DetectMemoryLeaks& panel = Panel();
    size_t from = LogLines().size();
    panel.ListDiffLoadedSceneObjects();
    EXPECT_THAT(LogSince(from).back(), HasSubstr("orginal objs set!"));

    Engine::SceneObject::Create("Newcomer");
    // Objects that are switched off count as well, which makes the difference 2 and not 1.
    Engine::SceneObject::Create("Hidden")->SetActive(false);
    from = LogLines().size();
    panel.ListDiffLoadedSceneObjects();
    const std::vector<std::string> lines = LogSince(from);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], HasSubstr("2 difference Found!"));
    EXPECT_THAT(lines[2], HasSubstr("Newcomer"));
    EXPECT_THAT(lines[2], HasSubstr("Hidden"));
}

TEST_F(MemoryPanel, PeriodicCollectionRemovesItselfOnThisPlatform) {
    auto* object = Engine::SceneObject::Create("Collector");
    object->AddComponent<Orv::GarbageCollect>();
    Testing::RunFrames(2);
    // The component takes itself off, but its object stays in the scene and can still be asked.
    EXPECT_EQ(object->GetComponent<Orv::GarbageCollect>(), nullptr);
}

}  // namespace
