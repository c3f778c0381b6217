#pragma once

#include "bake/bake.hpp"
#include "engine/io/resources.hpp"
#include "support/engine_test.hpp"

namespace Testing {

// A small content folder of the test's own, and the resource tree that it bakes into.
class BakeTest : public EngineTest {
protected:
    BakeTest() { Source("Config/Palette.yaml", "gold: \"#FFC000\"\nink: \"#000040\"\n"); }

    void Source(const std::string& path, std::string_view text) { Scratch().Write("content/" + path, text); }

    // Afterwards the baked tree is the one in the resource store.
    Bake::Report RunBake() {
        const Bake::Report report = Bake::Run(options_);
        if (std::filesystem::exists(options_.out)) Engine::Resources::Mount(options_.out);
        return report;
    }

    void BakeCleanly() { ASSERT_THAT(RunBake().errors, testing::IsEmpty()); }

    void RemoveSource(const std::string& path) { std::filesystem::remove(options_.content / path); }

    Bake::Options options_{.content = Scratch().Path() / "content",
                           .out = Scratch().Path() / "out",
                           .iconSet = Scratch().Path() / "icons.json"};
};

}  // namespace Testing
