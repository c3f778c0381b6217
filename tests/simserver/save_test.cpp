/*
 * Checks that a game can be saved, resumed, reset and recovered when its file is damaged or half
 * written. PlayAWhile() builds a world in mid-battle, SaveDB() puts it into one file per player in
 * the data folder, and LoadDB() or Start() reads it back. Child processes play the part of earlier
 * runs, or of runs that die while writing. The fixture leaves the server unstarted, because some
 * tests have to put a save in place before Start() looks for one.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>

#include "engine/net/crypto.hpp"
#include "server_test.hpp"
#include "simserver/database/save_data.hpp"

namespace Testing {
namespace {

namespace DataFolder = Engine::DataFolder;
using Data::SaveData;

class Save : public UnstartedServerTest {
protected:
    // Something of everything that a save holds, two rounds into a battle.
    void PlayAWhile() {
        // The order of these steps fixes the uids that the tests name: castle 101, market 102,
        // poisoner 103, archer 104, enemy 105 and the scenery object 106.
        AddFlatGround();
        Start();
        const UnitPtr castle = AddCastle(kPlayer, 2, 2);
        AddBuilding(castle, kMarket, 4, 2, kHouses);
        Database().AddHeroToStronghold(9, castle->uid());
        Attributes().LearnedTech(kDrill);
        Attributes().GetBadge(kMedal);
        Attributes().AddLevelBuff(kPlayer, 1);

        const UnitPtr poisoner = AddArmy(kPlayer, {0, 0, 20}, kInfantry, 3000, kPoisoner);
        const UnitPtr archer = AddArmy(kPlayer, {-5, 0, 20}, kArcher),
                      enemy = AddArmy(kEnemy, {4, 0, 20}, kRider, 5000);
        Database().GetPlayer(kPlayer)->JoinGroup(*archer);
        Database().AddEnvObj(1, 6, 6);
        RequestCommand::SendConflunces(archer->uid(), poisoner->uid());
        for (const UnitPtr& army : {poisoner, archer}) RequestCommand::AttackTarget(army->uid(), enemy->uid());
        Round(2);
    }

    // All that is posted over the rest of the battle, and the world that it leaves.
    std::string FightOn() {
        // Drops the lines from before, so that two runs are compared on the same stretch of the
        // battle.
        Heard();
        Round(20);
        std::string outcome = testing::PrintToString(Heard());
        for (const UnitPtr& unit : Database().GetAllButEnvObj()) outcome += unit->DebugString();
        // The text ends with the saved file, so a difference that no notice or unit shows still
        // counts. The save also writes over the file that the battle was resumed from.
        return outcome + (Database().SaveDB() ? Stored() : "");
    }

    // The child's wait status. It shares the data folder, and nothing else.
    static int InAnotherProcess(const std::function<void()>& work) {
        const pid_t child = fork();
        if (child == 0) {
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
            work();
            // _exit skips the exit handlers and static destructors, which belong to the parent's
            // run. An expectation that fails in the child is lost with it: only files and the
            // status get out.
            _exit(0);
        }
        // Stays at -1 if waitpid fails, so a lost child is not taken for one that ended with 0.
        int status = -1;
        waitpid(child, &status, 0);
        return status;
    }

    static std::filesystem::path Path() { return Database().SavePath(kPlayer); }
    static std::string Stored() { return DataFolder::Read(Path()).value(); }
};

TEST_F(Save, ResumesABattleInANewProcess) {
    ASSERT_EQ(0, InAnotherProcess([&] {
                  PlayAWhile();
                  Database().SaveDB();
                  // FightOn() saves over this file, so the bytes from mid-battle are kept here and
                  // put back once the outcome is written.
                  const std::string midBattle = Stored();
                  DataFolder::Write("outcome", FightOn());
                  DataFolder::Write(Path(), midBattle);
              }));

    AddFlatGround();
    Start();
    EXPECT_TRUE(Database().HaveSaved());
    EXPECT_THAT(Uids(Database().GetAllUnit()), ElementsAre(103, 104, 105, 101, 102));
    EXPECT_FALSE(Database().GetPlayer(kEnemy)->groups);
    EXPECT_TRUE(Database().GetStrongholdInfo(101)->BelongSelf());

    // This process did not fight the first two rounds, so an equal outcome means that the save
    // holds what decides the next twenty.
    const std::string outcome = FightOn();
    EXPECT_THAT(outcome, testing::AllOf(HasSubstr("kill"), HasSubstr("tick"), HasSubstr("skill")));
    EXPECT_EQ(outcome, DataFolder::Read("outcome"));
    // Uid 106 went to the scenery in the other process. The object is not loaded but the numbering
    // goes on, so the next one is 107, and the cell must be free to take it.
    EXPECT_EQ(Database().AddEnvObj(1, 6, 6)->uid(), 107);
    EXPECT_EQ(Database().GetMapUnit(Database().HexToVector3s(6, 6)), Database().GetUnit(107));
}

TEST_F(Save, DropsCampChangesMarchesAndTheTroopsOfMissingUnits) {
    PlayAWhile();
    StartClock();
    // Leaves 104 halfway through a camp change, 103 on a march and 105 deleted out of a battle
    // before the world is saved.
    RequestCommand::StartCamp(104);
    RequestCommand::SendMarch(103, {}, false);
    Server().DeleteUnit(105);
    ASSERT_TRUE(Database().SaveDB() && Database().LoadDB(kPlayer));

    EXPECT_EQ(Database().GetUnit(104)->state(), Unit::eIdle);
    // The state of a march is saved and its movement is not: 103 loads as eMarch with neither a
    // behaviour nor an agent.
    EXPECT_EQ(Database().GetUnit(103)->state(), Unit::eMarch);
    EXPECT_FALSE(Database().GetMarchBehaviour(103) || Database().GetUnit(103).agent());
    EXPECT_FALSE(Database().BattleManager()->FindTroop(105));
    Round();
    EXPECT_EQ(Database().GetUnit(103)->battle(), Unit::ePeace);
}

TEST_F(Save, KeepsNoCellsOfTheSceneryThatTheLevelBringsBack) {
    PlayAWhile();
    std::vector<size_t> sizes;
    // Each load leaves the cell at (6, 6) empty, and the object is then added again as a level
    // would do. If its old cell were saved too, the file would grow from pass to pass.
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(Database().SaveDB() && Database().LoadDB(kPlayer));
        EXPECT_FALSE(Database().GetMapUnit(Database().HexToVector3s(6, 6)));
        Database().AddEnvObj(1, 6, 6);
        sizes.push_back(Stored().size());
    }
    EXPECT_THAT(sizes, testing::Each(sizes.front()));
}

TEST_F(Save, IsNotWrittenBeforeThePlayerIsKnown) {
    EXPECT_FALSE(Database().SaveDB());
    Database().ResetDB();
    EXPECT_FALSE(DataFolder::FolderExists("Data"));

    // 0 is a valid player id, not a mark for nobody, and gets a file of its own.
    Database().SetPlayerOrvID(0);
    EXPECT_TRUE(Database().SaveDB());
    EXPECT_THAT(DataFolder::ListFiles("Data"), ElementsAre("DB_0.txt"));
    Database().ClearDB();
    EXPECT_FALSE(DataFolder::FolderExists("Data"));
}

TEST_F(Save, AResetKeepsProgressAndOtherPlayersSaves) {
    DataFolder::Write("Data/DB_1.txt", "theirs");
    PlayAWhile();
    Attributes().StageClear(kFirstStage);
    Database().BattleManager()->DamageToOne = true;
    Database().associationMapping()[103] = std::make_shared<Data::AssociationData>(103, kPlayer);
    Heard();
    Database().ResetDB();
    // Six deletions: units 101 to 105 and the scenery object 106.
    EXPECT_THAT(Heard("delete"), testing::SizeIs(6));
    EXPECT_TRUE(Database().BattleManager()->DamageToOne);
    // Who fought whom ends with the stage's units.
    EXPECT_THAT(Database().associationMapping(), IsEmpty());
    EXPECT_EQ(DataFolder::Read("Data/DB_1.txt"), "theirs");

    // Choosing a stage resets, starts it and only then logs in.
    Database().SetStage(kFirstStage);
    Database().SetPlayerOrvID(kPlayer);
    EXPECT_EQ(Database().Stage(), kFirstStage);

    // The test calls no SaveDB() itself, so this load finds what was written along the way: stage
    // 0 without units, yet with the cleared stage and the badge. The login above must not have put
    // that over the newly chosen stage.
    ASSERT_TRUE(Database().LoadDB(kPlayer));
    EXPECT_EQ(Database().Stage(), 0);
    EXPECT_THAT(Database().GetAllUnit(), IsEmpty());
    EXPECT_TRUE(Attributes().IsStageCleared(kFirstStage) && Attributes().HasBadge(kMedal));
}

TEST_F(Save, SurvivesAKillOrAFullDiskAtAnyByte) {
    PlayAWhile();
    ASSERT_TRUE(Database().SaveDB());
    const std::string before = Stored();
    // Makes the next save differ from `before`, so that a replaced file would show.
    Attributes().AddGold(1);

    // Writing past the limit kills the process or, with the signal ignored, fails as on a full disk.
    const auto saveWithin = [](rlim_t bytes, void (*onLimit)(int)) {
        // The limits last as long as the child, and each try forks a new one, so the parent can
        // still write freely afterwards.
        return InAnotherProcess([=] {
            const rlimit size{bytes, bytes}, noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &size);
            std::signal(SIGXFSZ, onLimit);
            const int errors = Engine::Log::ErrorCount();
            // Status 1 marks a save that claimed success or failed without logging an error.
            // Status 0 means that it returned false and said why.
            if (Database().SaveDB() || Engine::Log::ErrorCount() == errors) _exit(1);
        });
    };
    for (const size_t bytes : {size_t{0}, size_t{1}, size_t{40}, before.size() / 2, before.size() - 20}) {
        EXPECT_TRUE(WIFSIGNALED(saveWithin(bytes, SIG_DFL))) << bytes;
        EXPECT_EQ(saveWithin(bytes, SIG_IGN), 0) << bytes;
        EXPECT_EQ(Stored(), before) << bytes;
    }
    EXPECT_TRUE(Database().SaveDB() && Stored() != before && Database().LoadDB(kPlayer));
}

TEST_F(Save, ADamagedOneIsSetAsideAndANewWorldBegins) {
    // The child makes the save, so that the first damaged file meets a process that has no world
    // yet.
    InAnotherProcess([&] {
        PlayAWhile();
        Database().SaveDB();
    });
    std::string altered = Stored();
    // Flipping one bit keeps the length, so only the content can give the damage away.
    altered[altered.size() / 2] ^= 1;
    const Lines damaged = {Stored().substr(0, 100), altered, "",
                           Engine::RecordFile::Encode({"SaveData", SaveData::kFileFormat.version + 1}, 0)};

    // The address tells the first pass from the rest: it goes through Start() and the others
    // through LoadDB(), which covers both ways in. Each must end in a new world that can be saved.
    for (const std::string& bytes : damaged) {
        DataFolder::Write(Path(), bytes);
        &bytes == &damaged.front() ? Start() : void(Database().LoadDB(kPlayer));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be used")));
        EXPECT_FALSE(Database().HaveSaved());
        EXPECT_EQ(Attributes().PlayerGold(), 1000);
        EXPECT_TRUE(Database().SaveDB());
    }
    // Files set aside are numbered from 1 in order of arrival, so index 0 is found in ".damaged1",
    // and a later one must not replace an earlier one.
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(DataFolder::Read(fmt::format("{}.damaged{}", Path().string(), i + 1)), damaged[i]);
    }
}

// The checksum is made right again, so that the changes reach the decoder.
TEST_F(Save, NoMutationCrashesTheLoad) {
    PlayAWhile();
    Database().WorldEvents()->InitNewStage(kScriptedStage);
    ASSERT_TRUE(Database().SaveDB());
    // Encodes the loaded save again as a bare record, which can be altered before its checksum is
    // computed.
    Engine::RecordWriter writer = Engine::RecordFile::Begin(SaveData::kFileFormat);
    writer.Write(Engine::RecordFile::Load<SaveData>(Path(), SaveData::kFileFormat).value());

    // The fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 random(7);
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string record = writer.Bytes();
        for (int changes = 1 + i % 3; changes > 0; --changes) {
            const size_t at = random() % record.size();
            const char byte = static_cast<char>(random());
            // The two comparisons serve as lengths of 0 or 1. If i ends in 0, a byte is inserted;
            // if it ends in 1, one is removed; otherwise one is overwritten. So i = 20 makes three
            // insertions and i = 21 a single removal.
            record.replace(at, i % 10 != 0, i % 10 != 1, byte);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(DataFolder::Resolve(Path()), std::ios::binary)
            << "ORVR" << Engine::Crypto::Sha256(record) << record;
        loaded += Database().LoadDB(kPlayer);
        // Clears away the file that a refused load sets aside, so that the next one is numbered 1
        // again. After a successful load there is nothing to remove, which is no error.
        std::filesystem::remove(DataFolder::Resolve(Path()) += ".damaged1");
    }
    // Each refused load logs exactly one error. The bounds below make sure that plenty of records
    // are refused and plenty still load.
    EXPECT_EQ(std::ssize(TakeErrors()), 3000 - loaded);
    EXPECT_THAT(loaded, testing::AllOf(testing::Gt(100), testing::Lt(2900)));
}

}  // namespace
}  // namespace Testing
