/*
 * Checks how data reaches the disk and comes back: plain files in the data folder, the preferences
 * and settings kept there, and the binary record format. The Storage tests work on real files,
 * some of them with writes that fail or are killed halfway, and look at the content as well as at
 * what is left lying about. The Records tests stay in memory and hand bytes from the writer, or
 * built by hand, to the reader. SomeArmy() supplies the sample for both the round trip and the
 * damage test.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "engine/io/preferences.hpp"
#include "engine/io/record_file.hpp"
#include "engine/io/settings.hpp"
#include "support/engine_test.hpp"

using namespace Engine;
using namespace testing;
using namespace std::string_literals;

namespace {

using Storage = Testing::EngineTest;

// While it lives, no file can grow beyond a few bytes.
class FullDisk {
public:
    FullDisk() {
        // Writing past the limit raises this signal, which would end the process by default. Once
        // it is ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &usual_);
        // Only the soft limit is lowered. The hard one stays, because a process without privileges
        // could not raise it again in the destructor.
        const rlimit tight{8, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &usual_); }

private:
    // The limits found on entry, read before they are lowered and put back by the destructor.
    rlimit usual_;
};

TEST_F(Storage, FilesAreWrittenMovedListedAndRemoved) {
    EXPECT_FALSE(DataFolder::Read("Data/a"));
    DataFolder::Write("Data/a", "one");
    // An absolute path is accepted as long as it lies within the root.
    DataFolder::Append(DataFolder::Root() / "Data/a", "+two");
    DataFolder::Write("Other/b", "old");
    DataFolder::Write("Other/Inner/c", "");
    // Moving replaces a file that is already there, so "old" is gone and the size is the 7 bytes
    // of "one+two".
    DataFolder::Move("Data/a", "Other/b");
    EXPECT_EQ(DataFolder::Read("Other/b"), "one+two");
    EXPECT_EQ(DataFolder::FileSize("Other/b"), 7);
    EXPECT_THAT(DataFolder::ListFiles("Other/"), ElementsAre("b"));
    // Reading a folder is an error, whereas a file that does not exist just gives no value.
    EXPECT_THROW(DataFolder::Read("Other"), FileError);
    DataFolder::Remove("Other/");
    // Removing what is already gone must not throw.
    DataFolder::Remove("Other/");
    EXPECT_FALSE(DataFolder::FolderExists("Other"));
}

TEST_F(Storage, NoPathLeavesTheDataFolder) {
    const std::string outside = Scratch().Write("victim", "safe"), root = DataFolder::Root();
    // "a/../b" would end up inside the folder, yet it is refused like every other path here that
    // climbs. The "-twin" path begins with the same text as the root but is a different folder, so
    // comparing text prefixes alone would let it through.
    for (const std::string& path : {"../x"s, "a/../../x"s, "a/../b"s, outside, root + "-twin/x", root + "/../x"}) {
        EXPECT_THAT([&] { DataFolder::Write(path, "x"); }, ThrowsMessage<FileError>(HasSubstr(path)));
        EXPECT_THROW(DataFolder::Read(path), FileError);
        EXPECT_THROW(DataFolder::Remove(path), FileError);
    }
    // The empty path and "." mean the root itself, which must not be removed. The last path holds
    // a null byte, at which a system call would stop and see only "..".
    for (const std::string& path : {""s, "."s, "..\0x"s}) EXPECT_THROW(DataFolder::Remove(path), FileError);
    EXPECT_EQ(Testing::ReadWholeFile(outside), "safe");
}

TEST_F(Storage, AFullDiskIsReportedAndKeepsTheOldFile) {
    DataFolder::Write("save", "the old save");
    Preferences::SetInt("volume", 3);
    {
        const FullDisk full;
        // The 12 bytes of the new text exceed the limit of 8, so the write can fail after a part
        // has been written. The old file must survive that.
        EXPECT_THAT([] { DataFolder::Write("save", "a newer save"); }, ThrowsMessage<FileError>(HasSubstr("/save:")));
        EXPECT_FALSE(Preferences::Flush());
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("preferences.json")));
    EXPECT_EQ(DataFolder::Read("save"), "the old save");
    // Neither a half-written file nor a first preferences file may be left behind.
    EXPECT_THAT(DataFolder::ListFiles(""), ElementsAre("save"));

    // The failed flush must keep the change pending: this one writes it, and the reload proves
    // that it reached the disk.
    EXPECT_TRUE(Preferences::Flush());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("volume"), 3);
}

TEST_F(Storage, AWriteKilledAtAnyMomentLeavesAWholeFileAndOpeningSweepsWhatItLeft) {
    // A megabyte makes each write last long enough for a kill to fall inside it.
    const std::string before(1 << 20, 'a'), after(1 << 20, 'b');
    DataFolder::Write("Data/save", before);
    std::mt19937 chance(3);
    bool cut = false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t writer = fork();
        if (writer == 0) {
            // The child never leaves this loop, so it cannot go on into the parent's part of the
            // test. Each attempt writes the other text than the attempt before.
            for (;;) DataFolder::Write("Data/save", attempt % 2 ? before : after);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(100, 20'000)(chance)));
        kill(writer, SIGKILL);
        // Waits until the child is really gone, so that nothing changes the folder while it is
        // examined.
        waitpid(writer, nullptr, 0);
        const std::optional<std::string> saved = DataFolder::Read("Data/save");
        ASSERT_TRUE(saved == before || saved == after) << "torn at " << (saved ? saved->size() : 0) << " bytes";
        // A second file in the folder is what an interrupted write left. Without at least one such
        // case the test would pass without having tried anything.
        cut = cut || DataFolder::ListFiles("Data").size() > 1;
    }
    EXPECT_TRUE(cut) << "no kill fell inside a write";

    // The sweep on opening must tell three cases apart: leftovers of dead writers go, a file
    // bearing the id of this running process stays, and so does a name that ends in .new but has
    // no process id.
    DataFolder::Write(fmt::format("Data/mine.{}.new", getpid()), "being written");
    DataFolder::Write("Data/notes.new", "a name of the player's choosing");
    DataFolder::Open(DataFolder::Root());
    EXPECT_THAT(DataFolder::ListFiles("Data"), ElementsAre(fmt::format("mine.{}.new", getpid()), "notes.new", "save"));
}

TEST_F(Storage, PreferencesLastOnceFlushed) {
    Preferences::SetInt("number", -5);
    Preferences::SetText("text", "\"領主\"\n");
    Preferences::SetInt("removed", 1);
    Preferences::Flush();
    Preferences::Remove("removed");
    Preferences::Flush();
    // Never flushed, so the reload drops it. The removal above was flushed and must last.
    Preferences::SetInt("unflushed", 1);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("number"), -5);
    EXPECT_EQ(Preferences::GetText("text"), "\"領主\"\n");
    // A value of another type counts as absent and gives the caller's default.
    EXPECT_EQ(Preferences::GetInt("text", 9), 9);
    EXPECT_FALSE(Preferences::Has("removed") || Preferences::Has("unflushed"));
}

TEST_F(Storage, AMalformedPreferenceIsNamedAndTheOthersAreRead) {
    // The huge number is 2^64 - 1, more than a signed 64-bit integer holds. Asking for "sound" as
    // a text fails, but must not spoil it for the later call that asks for an integer.
    DataFolder::Write("preferences.json", R"({"word": "on", "huge": 18446744073709551615, "sound": 3})");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("word", 7), 7);
    EXPECT_EQ(Preferences::GetInt("huge", 7), 7);
    EXPECT_EQ(Preferences::GetText("sound", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("sound"), 3);
    for (const char* report : {"word is not an integer", "huge is not an integer", "sound is not a text"}) {
        EXPECT_THAT(LogLines(), testing::Contains(HasSubstr(report)));
    }
}

TEST_F(Storage, ADamagedPreferenceFileIsReportedOnceAndCountsAsEmpty) {
    // The texts are cut short, an array instead of an object, empty, and an object whose value is
    // nested. Even the last, which is valid JSON, makes the whole file count as empty, with one
    // error each.
    for (const char* text : {"{\"a\": 1", "[1]", "", "{\"a\": [[1]]}"}) {
        DataFolder::Write("preferences.json", text);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("a", 7), 7);
        EXPECT_FALSE(Preferences::Has("a"));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("preferences.json"))) << text;
    }
}

TEST_F(Storage, TheDataFolderOverridesSingleSettings) {
    WriteResource("Config/Settings.yaml", "net: {host: here, port: 7900}\nrate: 0.5");
    DataFolder::Write("settings.yaml", "net:\n  port: 1\nrate: fast");
    Settings::Reload();
    Settings::Override("net.secure", "true");
    EXPECT_EQ(Settings::Text("net.host"), "here");
    EXPECT_EQ(Settings::Int("net.port"), 1);
    EXPECT_TRUE(Settings::Flag("net.secure"));
    // net.port is a plain value with nothing below it, so the default is returned.
    EXPECT_EQ(Settings::Int("net.port.deeper", 4), 4);
    EXPECT_EQ(Settings::Float("rate", 2), 2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("settings.yaml:3")));

    // A file that cannot be parsed is left out as a whole, which brings back the port from the
    // resource.
    DataFolder::Write("settings.yaml", "net: {port: ");
    Settings::Reload();
    EXPECT_EQ(Settings::Int("net.port"), 7900);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("settings.yaml")));
}

enum class Rank : uint8_t { Private, Captain = 200 };

struct Troop {
    template <class Stream>
    void Transfer(Stream& stream) {
        // One list serves writing and reading, and fields are matched by position alone. A change
        // of order changes the format, while a field added at the end keeps its default when older
        // data is read.
        stream.Fields(id, rank, position);
    }

    int64_t id = 0;
    Rank rank = Rank::Private;
    Vec3 position;
};

// Brings together the kinds of value a record must carry: text, shared and null pointers, a map
// with pairs as keys and optional values, a fixed array and raw bytes.
struct Army {
    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(name, troops, leader, reserve, orders, flags, banner);
    }

    std::string name;
    std::vector<std::shared_ptr<Troop>> troops;
    std::shared_ptr<Troop> leader, reserve;
    std::map<std::pair<int, int>, std::optional<float>> orders;
    std::array<bool, 2> flags{};
    std::vector<uint8_t> banner;
};

// Kind and version, both of which must match when a file is read.
constexpr RecordFile::Format kArmyFormat{"army", 2};

Army SomeArmy() {
    // The same object appears in the list and as leader, so that the round trip can show whether
    // sharing survives.
    const auto leader = std::make_shared<Troop>(Troop{INT64_MIN, Rank::Captain, {1, -2.5f, 1e30f}});
    return {"北軍",        {std::make_shared<Troop>(), leader}, leader, nullptr, {{{1, -1}, 0.1f}, {{2, 0}, {}}},
            {false, true}, std::vector<uint8_t>(5000, 0xfe)};
}

TEST_F(Storage, ARecordFileKeepsValuesAndSharedObjects) {
    EXPECT_FALSE(RecordFile::Load<Army>("Data/army", kArmyFormat));
    const Army saved = SomeArmy();
    RecordFile::Save("Data/army", kArmyFormat, saved);
    // The banner alone is 5000 equal bytes, so a size below 300 shows that the content is packed.
    EXPECT_LT(DataFolder::FileSize("Data/army"), 300);

    const Army army = RecordFile::Load<Army>("Data/army", kArmyFormat).value();
    EXPECT_EQ(std::tie(army.name, army.reserve, army.orders, army.flags, army.banner),
              std::tie(saved.name, saved.reserve, saved.orders, saved.flags, saved.banner));
    // Compares pointers: the leader must be the very object in the list, not an equal copy.
    EXPECT_EQ(army.leader, army.troops.at(1));
    EXPECT_EQ(std::tie(army.leader->id, army.leader->rank, army.leader->position),
              std::tie(saved.leader->id, saved.leader->rank, saved.leader->position));
}

TEST_F(Storage, AnyDamageToARecordFileIsNoticed) {
    const std::string good = RecordFile::Encode(kArmyFormat, SomeArmy());
    const auto refused = [](const std::string& bytes, RecordFile::Format format = kArmyFormat) {
        EXPECT_THAT([&] { RecordFile::Decode<Army>(bytes, "army.bin", format); },
                    ThrowsMessage<DataError>(StartsWith("army.bin: ")));
    };
    // Tries each shorter length and, for each byte, a flip of its lowest bit. Flips that would
    // turn one valid value into another must be noticed too, and the message must begin with the
    // name given to Decode.
    for (size_t i = 0; i < good.size(); ++i) {
        refused(good.substr(0, i));
        refused(std::string(good).replace(i, 1, 1, good[i] ^ 1));
    }
    refused(good, {"army", 3});
    refused(good, {"fleet", 2});
}

TEST(Records, ExtraFieldsAreSkippedAndMissingOnesKept) {
    RecordWriter writer;
    writer.BeginArray(2);
    // Five values where a Troop has three: the nested map and the text must be skipped whole, or
    // the next record would start in the wrong place. The second record has only an id, so its
    // rank and position keep their defaults.
    writer.Fields(1, 200, Vec3(1), std::map<int, std::vector<int>>{{1, {2, 3}}}, "extra");
    writer.Fields(2);
    const auto troops = RecordReader(writer.Bytes(), "test").Read<std::vector<Troop>>();
    EXPECT_THAT(troops, ElementsAre(FieldsAre(1, Rank::Captain, Vec3(1)), FieldsAre(2, Rank::Private, Vec3())));
}

TEST(Records, FloatsAndTheEnvelopeHaveFixedForms) {
    RecordWriter writer;
    // The float must stay at four bytes and the double at eight, and minus zero must keep its
    // sign.
    writer.Fields(1.0f, -0.0);
    EXPECT_EQ(writer.Bytes(), "\x92\xca\x3f\x80\0\0\xcb\x80\0\0\0\0\0\0\0"s);

    EXPECT_EQ(PackRecord(std::string(63, 1)), std::string(63, 1));
    // The length byte counts what follows the first six bytes, hence size - 6. The closing 0x012c
    // is 300, the size before packing.
    const std::string packed = PackRecord(std::string(300, 1));
    EXPECT_THAT(packed, StartsWith("\xc9\0\0\0"s + char(packed.size() - 6) + "\x63\xd2\0\0\x01\x2c"s));
}

TEST(Records, HostileBytesFailWithoutLargeAllocations) {
    // Lengths and sizes here are claims made by the data, so they have to be checked against the
    // bytes present before memory is set aside. The deep nesting has to be refused before
    // recursion exhausts the stack.
    const std::pair<const char*, std::string> cases[] = {
        {"nothing", ""},
        {"four thousand million elements", "\xdd\xff\xff\xff\xff\x01"},
        {"a text longer than the data", "\x91\xdb\xff\xff\xff\xffx"},
        {"endless nesting", std::string(100000, '\x91') + "\x01"},
        {"an envelope that claims 200 MB", "\xc7\x07\x63\xd2\x0c\0\0\0\x10\x90"s},
        {"a block shorter than stated", "\xc7\x07\x63\xd2\0\0\0\x05\x10\x90"s},
        {"bytes after the end", "\x90\x90"},
        {"a number for a text", "\x91\x01"},
        {"a rank of 256", "\x92\xa0\x91\x92\x01\xcd\x01\0"s},
        {"an id beyond int64", "\x92\xa0\x91\x91\xcf\xff\xff\xff\xff\xff\xff\xff\xff"},
        {"a reference to no object", "\x93\xa0\x90\x05"},
        {"a key twice", "\x95\xa0\x90\xc0\xc0\x82\x92\x01\x01\xc0\x92\x01\x01\xc0"},
    };
    for (const auto& [name, bytes] : cases) EXPECT_THROW(RecordReader(bytes, name).Read<Army>(), DataError) << name;
    // Differs from the refused envelope above only in the stated size, 1 instead of 5, which shows
    // that the size was the reason for the refusal.
    EXPECT_NO_THROW(RecordReader("\xc7\x07\x63\xd2\0\0\0\x01\x10\x90"s, "a sound envelope").Read<Army>());
}

TEST(Records, NoRecordHoldsMoreValuesThanAReaderWillNote) {
    // A few kilobytes of packed zeros would otherwise unpack into a note for each of millions of values.
    const uint32_t count = kMostValues + 1;
    // The list header is put together by hand, with the count in four bytes, highest first.
    std::string zeros =
        "\xdd"s + char(count >> 24) + char(count >> 16 & 0xff) + char(count >> 8 & 0xff) + char(count & 0xff);
    zeros.resize(zeros.size() + count, '\0');
    const std::string packed = PackRecord(zeros);
    EXPECT_LT(packed.size(), 64u << 10);
    EXPECT_THAT([&] { RecordReader(packed, "zeros").Read<std::vector<int>>(); },
                ThrowsMessage<DataError>(HasSubstr("too many values")));

    // What could not be read back is not written either. The file adds its array, kind and version, the list its array.
    std::vector<int> values(kMostValues - 4);
    EXPECT_EQ(RecordFile::Decode<std::vector<int>>(RecordFile::Encode(kArmyFormat, values), "army", kArmyFormat).size(),
              values.size());
    // The list before this filled the limit exactly; one more value goes past it and is refused on
    // writing.
    values.push_back(0);
    EXPECT_THROW(RecordFile::Encode(kArmyFormat, values), DataError);
}

}  // namespace
