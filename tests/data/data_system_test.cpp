/*
 * Checks the static DataSystem facade and the settings fed by data tables. A test writes tables,
 * resources or preferences first, then loads or starts the system and reads the result through
 * static calls. Settings outlive one DataSystem component, so a second Start stands for a new
 * launch that reads the preferences again. Pausing and shutting down are the moments at which
 * values go back to storage.
 */
#include "core/message_system.hpp"
#include "data/animator_config.hpp"
#include "data/game_config.hpp"
#include "data/layer_config.hpp"
#include "data/rows/system_rows.hpp"
#include "data/tables_test.hpp"
#include "engine/app/app.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/layers.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "simserver/database/simulate_db_manager.hpp"

namespace {

using namespace Orv;
using namespace testing;
namespace Preferences = Engine::Preferences;

class DataFacade : public Testing::TablesTest {
protected:
    // Puts a new component on a new object with each call, so calling it again re-reads the
    // preferences over the current static values.
    DataSystem& Start() {
        DataSystem& system = *Make("name: Root")->AddComponent<DataSystem>();
        system.StartGameSystem();
        return system;
    }

    // The fog cheat, vegetation, scenery and real-time chunks.
    static std::array<bool, 4> Switches() {
        return {DataSystem::FogCheat(), DataSystem::ShowVegetation(), DataSystem::ShowEnvobj(),
                DataSystem::RealTimeCalcChunk()};
    }
};

TEST_F(DataFacade, ReadsStoredSettings) {
    Start();
    // With nothing stored, the fog cheat is off and the other three switches are on.
    EXPECT_EQ(DataSystem::language(), eLGG_English);
    EXPECT_THAT(Switches(), ElementsAre(false, true, true, true));

    // Stored numbers other than 0 and 1 are read differently by each switch: 5 turns the fog cheat
    // on, while 2 turns vegetation off.
    Preferences::SetInt("FOGKey", 5);
    Preferences::SetInt("VegetationKey", 2);
    Preferences::SetInt("LanguageKey", 2);
    Start();
    EXPECT_EQ(DataSystem::language(), eLGG_TChinese);
    EXPECT_THAT(Switches(), ElementsAre(true, false, true, true));
}

TEST_F(DataFacade, SwitchesAreAnnouncedAtOnceAndStoredOnPauseAndAtShutdown) {
    DataSystem& system = Start();
    std::vector<bool> heard;
    // One handler serves both messages, so the order in which the values arrive shows which setter
    // sent which.
    const MessageHandler listener(Engine::kApplication,
                                  [&](const IMessage& message) { heard.push_back(*message.Payload<bool>()); });
    MessageSystem::AddListener("MESSAGE_TOGGLE_VEGETATION", listener);
    MessageSystem::AddListener("MESSAGE_TOGGLE_CHUNK", listener);
    DataSystem::SetVegetation(true);
    DataSystem::SetRealTimeCalcChunk(false);
    // Fog and the fog cheat are opposites: switching fog off turns the cheat on, which is stored
    // as 1.
    DataSystem::SetFog(false);
    EXPECT_THAT(heard, ElementsAre(true, false));

    // A false argument means the application resumes, which stores nothing.
    system.OnApplicationPause(false);
    EXPECT_FALSE(Preferences::Has("FOGKey"));
    system.OnApplicationPause(true);
    EXPECT_EQ(Preferences::GetInt("FOGKey"), 1);
    // Changed after the pause had already stored the values, so it can reach the next Start only
    // if shutdown stores them again.
    DataSystem::SetEnvobj(false);
    system.DestoryGameSystem();
    Start();
    EXPECT_THAT(Switches(), ElementsAre(true, true, false, false));
}

TEST_F(DataFacade, TheWorldIsSavedOnPauseButAtShutdownOnlyInDevelopment) {
    DataSystem::LoadData();
    Data::Database().SetPlayerOrvID(7);
    // Removes the save before the action runs, so a file found afterwards was written by that
    // action and not by an earlier one.
    const auto savesTheWorld = [](const std::function<void()>& action) {
        const auto file = Data::SimulateDBManager::SavePath(7);
        Engine::DataFolder::Remove(file);
        action();
        return Engine::DataFolder::FileExists(file);
    };
    EXPECT_TRUE(savesTheWorld([&] { Start().OnApplicationPause(true); }));
    EXPECT_FALSE(savesTheWorld([&] { Start().DestoryGameSystem(); }));
    Engine::App::SetDevelopmentEnvironment(true);
    EXPECT_TRUE(savesTheWorld([&] { Start().DestoryGameSystem(); }));
}

TEST_F(DataFacade, TipsCoverTheirWholeRangeOrAreEmpty) {
    DataSystem::LoadData();
    // Rewriting the table alone changes nothing that is already loaded, hence the reload.
    const auto setRange = [&](const std::string& rows) {
        WriteTable("paramater_data", rows);
        DataSystem::JsonManager().LoadData();
    };
    // Parameters 6 and 7 are the first and last tip, both included, so 1 to 3 gives three tips.
    // The chance that 100 draws miss one of them is about 7 in 10^18.
    setRange(R"({"id":6,"data":"1"},{"id":7,"data":"3"})");
    std::set<std::string> tips;
    for (int i = 0; i < 100; ++i) tips.insert(DataSystem::GetRandTips());
    EXPECT_THAT(tips, UnorderedElementsAre("Gold", "Diamonds", "Grain"));

    // The end is missing, the start is no number, or the start 4 lies above the end 3. Each case
    // gives an empty tip and exactly one error.
    for (const char* rows : {R"({"id":6,"data":"1"})", R"({"id":6,"data":"a"},{"id":7,"data":"3"})",
                             R"({"id":6,"data":"4"},{"id":7,"data":"3"})"}) {
        setRange(rows);
        EXPECT_EQ(DataSystem::GetRandTips(), "");
        EXPECT_THAT(TakeErrors(), SizeIs(1));
    }
}

TEST_F(DataFacade, ForbiddenWordsAreFoundInAnyCase) {
    LoadWith("dirty_data", R"({"id":1,"cn":"bad","fr":"Zut","ru":"ЗЛО"},{"id":2,"cn":"adder","tr":"壞"})");
    // Each find becomes three asterisks whatever its length, so a one-character word also gives
    // three. Neighbouring finds stay separate, and zutZUTbad gives nine. Overlapping finds merge:
    // "bad" and "adder" cover all of "badder" and leave three. A text with a find also comes back
    // in lower case, while one without is left untouched.
    const std::pair<std::string, std::string> cases[] = {{"A BAD DAY", "a *** day"}, {"zutZUTbad", "*********"},
                                                         {"Зло壞!", "******!"},      {"badder", "***"},
                                                         {"Hello", "Hello"},         {"", ""}};
    // Taken by value because FilterDirty changes the text in place.
    for (auto [text, filtered] : cases) {
        EXPECT_EQ(DataSystem::CheckDirty(text), text != filtered) << text;
        DataSystem::FilterDirty(text);
        EXPECT_EQ(text, filtered);
    }
}

TEST_F(DataFacade, SystemOptionsCountOnlyWhileEnabled) {
    WriteTable("options", R"({"id":600,"option":false})");
    DataSystem::JsonManager().LoadData<Data::SystemOptionsJsonData>("options");
    // The row that turns Battle off has no effect until the option check itself is enabled.
    EXPECT_TRUE(DataSystem::CheckSystem(SystemOptionEnum::Battle));
    DataSystem::SystemOptionEnable(true);
    EXPECT_FALSE(DataSystem::CheckSystem(SystemOptionEnum::Battle));
    EXPECT_TRUE(DataSystem::CheckSystem(SystemOptionEnum::Replay));
}

TEST_F(DataFacade, LoadingSetsTheConstantsThatComeFromParameters) {
    EXPECT_EQ(GameConfig::BuildingDestroyTime(), 0);
    // The unreadable parameter 24 is reported and does not stop parameter 25, whose thousandths
    // become seconds: 1500 gives 1.5.
    LoadWith("paramater_data", R"({"id":24,"data":"much"},{"id":25,"data":"1500"})");
    EXPECT_FLOAT_EQ(GameConfig::BuildingDestroyTime(), 1.5f);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Parameter 24")));
    EXPECT_EQ(LayerConfig::Projection(), Engine::Layers::Find("ParticleProjection"));
    // Equality alone would also hold if both sides had failed with the same value, so the layer
    // must be a real one above 0.
    EXPECT_GT(LayerConfig::Projection(), 0);
}

TEST_F(DataFacade, AnimatorStatesComeFromTheirAsset) {
    // Asked for before the asset exists. This failed lookup must not block the later load, which
    // finds the animal states.
    EXPECT_EQ(AnimatorControllerInfo::GetInfoData(AnimatorControllerType::Hero), nullptr);
    WriteResource("Config/AnimatorControllerInfo.yaml",
                  "animal: [{self: Hurt, exitState: Idle, isDefaultState: true}]");
    using enum AnimatorControllerState;
    EXPECT_THAT(AnimatorControllerInfo::GetInfoData(AnimatorControllerType::Animal),
                Pointee(ElementsAre(FieldsAre(Hurt, Idle, true))));
    // A value without an entry gives null instead of an error.
    EXPECT_EQ(AnimatorControllerInfo::GetInfoData(static_cast<AnimatorControllerType>(4)), nullptr);
}

// The loop covers every row, so a new screen that needs another level has to be added to this
// condition as well as to the count.
TEST(ScreenTable, OnlyLoginAndStoryDepartFromTheRule) {
    using namespace UIConfig;
    EXPECT_THAT(uiSettings(), SizeIs(8));
    EXPECT_EQ(uiSettings().at(UIID::UILogin).fileName, "UILoginDemo");
    for (const auto& [id, row] : uiSettings())
        EXPECT_EQ(row.uiLevel, id == UIID::UIStory ? UILevel::Forward : UILevel::Common);
}

}  // namespace
