#pragma once

#include <string_view>

#include "data/data_system.hpp"
#include "engine/io/resources.hpp"
#include "support/engine_test.hpp"

namespace Testing {

// The game as it stands after start-up, in an empty scene: the root of Prefab/GameCore with its systems, pools and
// sound, and the real tables.
class GameTest : public EngineTest {
protected:
    // A fixture that must store preferences or write resources first passes Start::Later, and then calls StartRoot.
    enum class Start { Now, Later };

    explicit GameTest(Start start = Start::Now);

    void StartRoot();

    // Puts these rows, a JSON list, in place of a table until the tables are loaded again.
    template <class Row>
    static void SetTable(std::string_view rows) {
        Orv::DataSystem::JsonManager().PremierLoadData<Row>(TableOf(rows));
    }

private:
    static Engine::TextAsset TableOf(std::string_view rows);
};

}  // namespace Testing
