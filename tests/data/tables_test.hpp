#pragma once

#include "data/data_system.hpp"
#include "support/engine_test.hpp"

namespace Testing {

// The game's own tables, of which a test may replace some before it loads them.
class TablesTest : public EngineTest {
protected:
    void WriteTable(const std::string& file, const std::string& rows) {
        WriteResource("Json/" + file + ".json", "{\"data\": [" + rows + "]}");
    }

    void LoadWith(const std::string& file, const std::string& rows) {
        WriteTable(file, rows);
        Orv::DataSystem::LoadData();
    }
};

}  // namespace Testing
