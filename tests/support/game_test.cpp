#include "support/game_test.hpp"

#include "engine/scene/scenes.hpp"

namespace Testing {

using namespace Engine;

GameTest::GameTest(Start start) {
    if (start == Start::Now) StartRoot();
}

void GameTest::StartRoot() {
    Make("include: Prefab/GameCore");
    Orv::DataSystem::LoadData();
    // The systems register their listeners after a scene load, and the sound starts in the first frame.
    WriteResource("Scenes/Empty.yaml", "objects: []");
    Scenes::LoadNow("Empty");
    RunFrames();
}

TextAsset GameTest::TableOf(std::string_view rows) {
    TextAsset table;
    table.bytes = fmt::format(R"({{"data": {}}})", rows);
    return table;
}

}  // namespace Testing
