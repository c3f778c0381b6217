#include <csignal>
#include <random>
#include <thread>

#include "data/data_system.hpp"
#include "play/launch.hpp"
#include "play/script.hpp"
#include "resources/serialized_file.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/save_data.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "widgets/stage/victory_widget.hpp"

using namespace testing;
using namespace Testing;
using Json = nlohmann::json;

namespace {

// How many times the game is killed; a run by hand can ask for more.
constexpr const char* kKillsSetting = "ORV_KILLS";
constexpr int kKillsInCi = 4;

int Kills() {
    const char* wanted = getenv(kKillsSetting);
    return wanted ? std::max(1, std::atoi(wanted)) : kKillsInCi;
}

// A player who taps, drags, zooms and waits at random over the middle of the map, away from the screen's buttons.
std::string RandomPlay(std::mt19937& chance, int steps) {
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(chance); };
    std::string lines;
    for (int step = 0; step < steps; ++step) {
        switch (between(0, 4)) {
            case 0:
                lines += fmt::format("tap {} {}\n", between(300, 980), between(200, 560));
                break;
            case 1:
                lines += fmt::format("drag {} {} {} {} 0.4\n", between(300, 980), between(200, 560), between(300, 980),
                                     between(200, 560));
                break;
            case 2:
                lines += fmt::format("wheel {}\n", between(0, 1) ? 1 : -1);
                break;
            default:
                lines += fmt::format("wait {}\n", between(1, 4));
        }
    }
    return lines;
}

// The first stage cleared and the second started, as a player leaves them; the game is then killed at random
// moments of play, quits and the saves they make included, and each restart must offer what the last complete save
// held.
class Saves : public Launch {
protected:
    void SetUp() override {
        Script script(*game);
        script.StartTheFirstStage();
        Orv::Data::Database().AttributeManager().StageClear(1);
        script.Key("Escape");
        script.Press("yesBtn");
        ASSERT_FALSE(game->IsRunning());
        game.reset();
    }

    // What is shown at the start, and on the stage choice, without changing the save.
    std::pair<Json, Json> Probe() const {
        Process start(PlaytestCommand(data.Path()), "wait 7\nstate\nquit\n");
        EXPECT_EQ(start.Wait(), 0) << start.Errors();
        const Json login = Answers(start.Output()).at(1);
        Process choice(PlaytestCommand(data.Path()), "wait 7\n" + TapOn(login, "NewGame") + "wait 1.5\nstate\nquit\n");
        EXPECT_EQ(choice.Wait(), 0) << choice.Errors();
        return {login, Answers(choice.Output()).at(3)};
    }
};

TEST_F(Saves, KilledAtRandomMomentsTheGameAlwaysStartsAgainWithItsLastSave) {
    const auto [login, choice] = Probe();
    ASSERT_TRUE(Tappable(login, "Continue")) << login.dump();
    ASSERT_TRUE(Tappable(choice, "pic2")) << "the cleared stage is lost: " << choice.dump();
    // Each run checks what the previous one left before it plays on: the start, the stage choice, the world.
    const std::string checks = "wait 7\nstate\n" + TapOn(login, "NewGame") + "wait 1.5\nstate\n" +
                               TapOn(choice, "Back") + "wait 1.5\n" + TapOn(login, "Continue") + "wait 8\nstate\n";
    constexpr size_t kWorldAnswer = 9;

    std::mt19937 chance(14);
    int killed = 0, run = 0;
    // A run that is done before its moment comes counts for nothing.
    for (; killed < Kills() && run < 3 * Kills(); ++run) {
        const std::string input = checks + RandomPlay(chance, 12) + "quit\n";
        const size_t lines = std::ranges::count(input, '\n');
        const size_t killAfter = std::uniform_int_distribution(kWorldAnswer + 1, lines)(chance);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution(0, 300'000)(chance));

        Process game(PlaytestCommand(data.Path(), {"--seed", std::to_string(chance())}), input);
        const auto answered = [&] { return static_cast<size_t>(std::ranges::count(game.Output(), '\n')); };
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
             answered() < killAfter && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The moment falls within the play: a game that answers as fast as it reads is killed before it quits.
        for (const auto moment = std::chrono::steady_clock::now() + delay;
             answered() + 1 < lines && std::chrono::steady_clock::now() < moment;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        game.Signal(SIGKILL);
        const int status = game.Wait();
        killed += status == 128 + SIGKILL;
        ASSERT_THAT(status, AnyOf(0, 128 + SIGKILL)) << "run " << run << ": " << game.Errors();

        const std::vector<Json> answers = Answers(game.Output());
        ASSERT_GT(answers.size(), kWorldAnswer) << "run " << run << ": " << game.Errors();
        const Json &start = answers[1], &stages = answers[4], &world = answers[kWorldAnswer];
        EXPECT_EQ(start.value("errors", -1), 0) << "run " << run << ": " << game.Errors();
        ASSERT_TRUE(Tappable(start, "Continue")) << "run " << run;
        ASSERT_TRUE(Tappable(stages, "pic2")) << "run " << run << ": the cleared stage is lost";
        ASSERT_EQ(world.value("scene", ""), "world") << "run " << run;
        EXPECT_THAT(world["units"], Contains(Truly([](const Json& unit) { return unit["owner"] == 0; })));
    }
    EXPECT_EQ(killed, Kills());

    // A kill between writing a file and putting it in place leaves nothing behind once the game has run again.
    Process again(PlaytestCommand(data.Path()), "wait 7\nstate\nquit\n");
    ASSERT_EQ(again.Wait(), 0) << again.Errors();
    EXPECT_TRUE(Tappable(Answers(again.Output()).at(1), "Continue"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        EXPECT_FALSE(entry.path().extension() == ".new") << entry.path();
    }
    std::cerr << killed << " of " << run << " runs were killed\n";
}

}  // namespace

namespace {

TEST_F(Launch, AWonStageIsSavedAsSoonAsItsResultShows) {
    Script(*game).StartTheFirstStage();
    const auto saved = [] {
        const auto save = ResMgr::LoadSerializedFile<Orv::Data::SaveData>(
            Orv::Data::SimulateDBManager::SavePath(Orv::Data::Database().PlayerOrvID()));
        return save.value().AttributeManager->ClearedStages();
    };
    ASSERT_THAT(saved(), IsEmpty());
    VictoryWidget::Create(1, {true, false, false}, true, false);
    EXPECT_THAT(saved(), ElementsAre(1));
}

}  // namespace
