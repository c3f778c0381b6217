/*
 * Bakes a small content folder repeatedly and checks what a run does: the jobs it runs, the files
 * it writes or removes, what it takes from a cache and the errors it reports. Most checks go
 * through RunBake and its report. The test of job keys plans jobs without running them, and the
 * last test starts the built program. Sources or output change between runs, so the order of steps
 * within a test matters.
 */
#include <sys/wait.h>

#include "bake/atlases/atlases.hpp"
#include "bake/bake_fixture.hpp"
#include "bake/job_key.hpp"
#include "bake/model/models.hpp"
#include "bake/textures/textures.hpp"

namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

constexpr const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
    <rect width="8" height="8" fill="gold"/></svg>)";

class Baker : public BakeTest {
protected:
    Baker() {
        Source("Json/table.json", "[1]");
        Source("Sources/Atlases/Kit/square.svg", kSquare);
    }

    // Lists what lies below the output folder, directories included, so two equal maps mean that
    // nothing was added, removed or rewritten. The folder must exist, or the iterator throws.
    std::map<fs::path, fs::file_time_type> WriteTimes() const {
        std::map<fs::path, fs::file_time_type> times;
        for (const auto& entry : fs::recursive_directory_iterator(options_.out)) times[entry] = entry.last_write_time();
        return times;
    }
};

TEST_F(Baker, RemakesOnlyWhatChanged) {
    EXPECT_EQ(RunBake().jobsRun, 3);
    const auto times = WriteTimes();
    EXPECT_EQ(RunBake().jobsRun, 0);
    EXPECT_EQ(WriteTimes(), times);

    Source("Json/table.json", "[2]");
    EXPECT_EQ(RunBake().jobsRun, 1);
    EXPECT_EQ(ReadWholeFile(options_.out / "Json/table.json"), "[2]");

    const std::string picture = ReadWholeFile(options_.out / "Kit.png");
    fs::remove(options_.out / "Kit.png");
    // Just the missing picture is written again, with the same bytes as before.
    EXPECT_EQ(RunBake().filesWritten, 1);
    EXPECT_EQ(ReadWholeFile(options_.out / "Kit.png"), picture);

    // The drawing names gold and is itself unchanged, so its atlas has to depend on the palette
    // too.
    Source("Config/Palette.yaml", "gold: \"#FF0000\"");
    BakeCleanly();
    EXPECT_NE(ReadWholeFile(options_.out / "Kit.png"), picture);
}

TEST_F(Baker, RemovesItsOwnStaleFilesAndNoOthers) {
    BakeCleanly();
    const fs::path foreign = Scratch().Write("out/notes.txt", "mine");
    RemoveSource("Sources/Atlases/Kit/square.svg");
    EXPECT_EQ(RunBake().filesRemoved, 3);
    EXPECT_FALSE(fs::exists(options_.out / "Kit.atlas"));
    EXPECT_TRUE(fs::exists(foreign));
}

TEST_F(Baker, SharesWorkThroughTheCacheAndSurvivesADamagedEntry) {
    options_.cache = Scratch().Path() / "cache";
    BakeCleanly();
    const std::string picture = ReadWholeFile(options_.out / "Kit.png");
    options_.out = Scratch().Path() / "second";
    // The new output folder is empty, so the unchanged work can come from the cache.
    EXPECT_EQ(RunBake().jobsFromCache, 1);
    EXPECT_EQ(ReadWholeFile(options_.out / "Kit.png"), picture);

    // An entry that is one byte short must count as absent, so that the picture is built anew.
    for (const auto& entry : fs::directory_iterator(options_.cache)) fs::resize_file(entry, entry.file_size() - 1);
    options_.out = Scratch().Path() / "third";
    EXPECT_EQ(RunBake().jobsFromCache, 0);
    EXPECT_EQ(ReadWholeFile(options_.out / "Kit.png"), picture);
}

TEST_F(Baker, AChangeToTheEnginesNumbersColoursOrImagesRemakesEveryPicture) {
    Source("Sources/Models/m.yaml", "m: {mesh: {}, shapes: [{box: 1}]}");
    Source("Sources/Textures/t.yaml", "size: 4\nlayers: [{color: gold}]");
    const Bake::Content content(options_.content);
    std::vector<Bake::Job> jobs;
    for (const Bake::Step step : {Bake::PlanModels, Bake::PlanAtlases, Bake::PlanTextures}) step(content, jobs);
    ASSERT_THAT(jobs, testing::SizeIs(3));
    for (const char* file : {"src/engine/base/math.cpp", "src/engine/base/color.cpp", "src/engine/render/image.cpp"}) {
        std::string digests = Bake::kSourceDigests;
        const size_t line = digests.find(fmt::format("  {}\n", file));
        ASSERT_NE(line, std::string::npos) << file;
        // A digest stands before two spaces and the file's path, so line - 1 is its last
        // character. Swapping that for a different digit imitates an edit to this one file.
        digests[line - 1] = digests[line - 1] == '0' ? '1' : '0';
        for (const Bake::Job& job : jobs) {
            EXPECT_NE(Bake::JobKeys(content).Of(job), Bake::JobKeys(content, digests).Of(job)) << job.name << file;
        }
    }
}

TEST_F(Baker, ReportsAMistakeWithItsFileAndLineUntilItIsMended) {
    Scratch().Write("icons.json", R"({"icons": {}})");
    const struct {
        std::string file, text;
        int line;
    } mistakes[] = {
        {"Json/bad.json", "[\n1,\n}", 3},
        {"Config/Bad.yaml", "a: 1\nb: ]\n", 2},
        {"Words.txt", "fine\n\xFF", 2},
        {"Sources/Fonts.yaml", "\n- /no/such/font.ttf", 2},
        {"Sources/Atlases/Kit/bad.svg", "<svg width=\"4\" height=\"4\">\n<rect fill=\"glod\"/></svg>", 2},
        {"Sources/Atlases/Kit/bad.svg", "<svg width=\"4\" height=\"4\">\n\n<g></svg>", 3},
        {"Sources/Atlases/Kit/icons.yaml", "icons:\n  a:\n    icon: unheard-of", 3},
        {"Sources/Atlases/Kit/icons.yaml", "icons:\n  a:\n    icon: b\n    colour: gold", 4},
    };
    for (const auto& [file, text, line] : mistakes) {
        Source(file, text);
        // The second attempt shows that a failed job is not remembered as done.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THAT(RunBake().errors, ElementsAre(StartsWith(fmt::format("{}:{}: ", file, line))));
        }
        RemoveSource(file);
        BakeCleanly();
    }
}

TEST_F(Baker, RefusesTwoMakersOfOneResource) {
    // The folder Kit already makes Kit.atlas, so names that differ just in case count as one
    // resource.
    Source("kit.atlas", "");
    EXPECT_THAT(RunBake().errors, ElementsAre(HasSubstr("is also made by")));
    RemoveSource("kit.atlas");
    BakeCleanly();
}

TEST_F(Baker, TheProgramFailsOnATemplateThatTheGameCannotLoad) {
    Source("Prefab/Tower.yaml", "NavigationObstacle:\n  radius: 5\n  hieght: 2\n");
    const fs::path log = Scratch().Path() / "log";
    const int status =
        std::system(fmt::format("'{}' --content '{}' --out '{}' >'{}' 2>&1", (BuildDir() / "bin/orv-bake").string(),
                                options_.content.string(), options_.out.string(), log.string())
                        .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(ReadWholeFile(log), testing::ContainsRegex("Prefab/Tower.yaml:3: .*hieght"));
}

}  // namespace
