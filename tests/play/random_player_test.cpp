/*
 * Checks the random player first as a whole program on the real game, then through PlayAtRandom on
 * small shell scripts that take the game's side of the exchange, reading a command a line and
 * echoing JSON. The verdict comes back twice, as the return value and as words in the report. The
 * last test covers how the request is read from the command line.
 */
#include "playtest/random_player.hpp"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <sstream>

#include "support/process.hpp"

using namespace testing;
using namespace Testing;

namespace {

// A short bout of the real game: a few seeds, in the campaign and on the story stage, one of them drawn.
TEST(RandomPlayer, ABoutOfPlayFindsNoFault) {
    const std::vector<std::string> bouts[] = {
        {"--random-player", "1", "--minutes", "1.5", "--no-draw"},
        {"--random-player", "2", "--minutes", "1.5", "--no-draw", "--size", "1024x768"},
        {"--random-player", "3", "--minutes", "1", "--no-draw", "--scene", "mystery"},
        {"--random-player", "4", "--minutes", "0.3", "--size", "800x600"},
    };
    for (const std::vector<std::string>& bout : bouts) {
        // A new folder for each bout, so none begins from what another saved.
        const Testing::TempDir data;
        std::vector<std::string> command{BuildDir() / "bin/orv-playtest", "--data-dir", data.Path()};
        command.insert(command.end(), bout.begin(), bout.end());
        Process player(command);
        EXPECT_EQ(player.Wait(), 0) << player.Output() << player.Errors();
        EXPECT_THAT(player.Output(), HasSubstr("no fault")) << bout[1];
    }
}

// Games that misbehave in one way each, as small scripts that read commands and answer them.
TEST(RandomPlayer, ReportsEachKindOfFault) {
    // A shell reports a death by signal as 128 plus the signal's number, so a segmentation fault,
    // signal 11, gives 139.
    const std::pair<std::string, std::string> cases[] = {
        {"exit 3", "ended with status 3"},
        {"read line; kill -SEGV $$", "ended with status 139"},
        {R"(while read line; do echo '{"ok":true,"errors":2,"ui":[]}'; done)", "2 error lines"},
        {R"(while read line; do echo '{"ok":false,"error":"no"}'; done)", "the game refused"},
        // Answers alike for ever, whatever is pressed.
        {R"(while read line; do echo '{"ok":true,"scene":"world","screen":"UIMain","errors":0,"ui":[]}'; done)",
         "a screen without a way out"},
        // Stops when told to, but not with a clean exit.
        {R"(n=0; while read line; do [ "$line" = quit ] && exit 1; n=$((n+1)); echo "{\"ok\":true,\"screen\":\"S$n\"}"; done)",
         "ended with status 1"},
    };
    for (const auto& [script, fault] : cases) {
        const Testing::TempDir folder;
        const std::filesystem::path game = folder.Write("game", "#!/bin/sh\n" + script + "\n");
        // The script is started as a program, so it needs the right to execute.
        chmod(game.c_str(), 0700);
        std::ostringstream report;
        EXPECT_FALSE(Playtest::PlayAtRandom({.game = game, .seed = 5, .minutes = 10}, report)) << script;
        EXPECT_THAT(report.str(), AllOf(HasSubstr(fault), HasSubstr("seed 5: FAULT"))) << script;
    }
}

// A game that ends by its own button is started again, and the play goes on.
TEST(RandomPlayer, ContinuesAfterTheGameEndsOfItsOwnAccord) {
    const Testing::TempDir folder;
    const std::filesystem::path starts = folder.Path() / "starts";
    // Adds a line to the starts file whenever it is started, answers 40 commands with a new screen
    // name each time, S1 to S40, and exits with 0 on the 41st. The changing names keep it from
    // looking like a screen without a way out.
    const std::filesystem::path game =
        folder.Write("game", "#!/bin/sh\necho >> " + starts.string() +
                                 "\nn=0\nwhile read line; do n=$((n+1)); [ $n -gt 40 ] && exit 0;"
                                 R"( echo "{\"ok\":true,\"screen\":\"S$n\",\"errors\":0,\"ui\":[]}"; done)"
                                 "\n");
    chmod(game.c_str(), 0700);
    std::ostringstream report;
    EXPECT_TRUE(Playtest::PlayAtRandom({.game = game, .seed = 7, .minutes = 2}, report)) << report.str();
    EXPECT_THAT(report.str(), HasSubstr("no fault"));
    // Every start writes a single line break, so the file's size counts the starts: more than 2
    // means that the game was started again at least twice.
    EXPECT_GT(ReadWholeFile(starts).size(), 2u);
}

TEST(RandomPlayer, TakesItsOptionsOutOfTheCommandLine) {
    std::vector<std::string> words{"--data-dir", "d", "--random-player", "42", "--no-draw", "--minutes", "2.5"};
    // Takes its own options and their values out of the list and leaves the rest in their order
    // for whoever reads the list next.
    const Playtest::RandomPlayRequest request = Playtest::TakeRandomPlayRequest(words);
    EXPECT_TRUE(request.wanted);
    EXPECT_EQ(request.seed, 42u);
    EXPECT_EQ(request.minutes, 2.5);
    EXPECT_THAT(words, ElementsAre("--data-dir", "d", "--no-draw"));

    std::vector<std::string> plain{"--data-dir", "d"};
    EXPECT_FALSE(Playtest::TakeRandomPlayRequest(plain).wanted);
    // Each list is copied because the call takes it by reference and may change it. The cases are
    // a seed left out, a negative one, one that is no number, and minutes that are not a number.
    for (std::vector<std::string> wrong : std::vector<std::vector<std::string>>{
             {"--random-player"}, {"--random-player", "-1"}, {"--random-player", "x"}, {"--minutes", "nan"}}) {
        EXPECT_THROW(Playtest::TakeRandomPlayRequest(wrong), std::invalid_argument) << wrong.back();
    }
}

}  // namespace
