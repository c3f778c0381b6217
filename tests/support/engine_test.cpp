/*
 * Sets the engine up for one test, steps its clock by hand and checks the log at the end. The
 * listener copies each line it hears into the fixture, and errors into a second list that must be
 * empty when the fixture is destroyed.
 */
#include "support/engine_test.hpp"

#include "app/game.hpp"
#include "engine/base/random.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/loop.hpp"

namespace Testing {

using namespace Engine;

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Loop::RunFrame(kFrameSeconds);
}

void RunSeconds(float seconds) {
    // Rounds to whole frames: 0.5 seconds is 30 frames, and less than half a frame runs none.
    RunFrames(RoundToInt(seconds / kFrameSeconds));
}

EngineTest::EngineTest()
    : listener_([this](Log::Level level, std::string_view text) {
          lines_.emplace_back(text);
          if (level == Log::Level::Error) errors_.emplace_back(text);
      }) {
    Orv::RegisterComponents();
    Random::Seed(1);
    DataFolder::Open(data_.Path());
    Resources::Mount(BuildDir() / "resources");
}

EngineTest::~EngineTest() {
    // Shutdown comes before the check, while the listener still exists, so errors logged on the
    // way down count too.
    Loop::Shutdown();
    EXPECT_THAT(errors_, testing::IsEmpty()) << "unexpected error lines";
}

void EngineTest::WriteResource(const std::string& path, std::string_view bytes) {
    resources_.Write(path, bytes);
    Resources::Mount(resources_.Path());
}

SceneObject* EngineTest::Make(std::string_view yaml, SceneObject* parent) {
    // The counter gives each template a path of its own: Made1.yaml, Made2.yaml and so on.
    const std::string path = fmt::format("Made{}.yaml", ++madeTemplates_);
    return Instantiate(*Template::Load({path, std::string(yaml)}), {.parent = parent});
}

}  // namespace Testing
