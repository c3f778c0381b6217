/*
 * Holds the messages to their exact bytes and checks the helpers that carry them: ids matched to
 * classes and bus keys, payloads parsed or refused, positions turned into integers, and units
 * shared or cloned. The expected values are written out by hand, so a change of a field number, a
 * type or a rounding rule shows up as a failed comparison. Ids and classes do not always share a
 * name, which is why both sides are checked.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include <limits>

#include "proto/GameModel.pb.h"
#include "proto/GuildModel.pb.h"
#include "proto/LoginModel.pb.h"
#include "proto/message_info.hpp"
#include "proto/unit.hpp"

namespace Orv {
namespace {

using namespace std::string_literals;
using Network::MessageInfo;

// Fills the message from protobuf's text format and gives its binary form as hex pairs. Text that
// does not parse fails the test, but a string is still returned.
template <class Message>
std::string Encoded(const std::string& fields) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, &message)) << fields;
    const std::string bytes = message.SerializeAsString();
    return fmt::format("{:02X}", fmt::join(std::vector<uint8_t>(bytes.begin(), bytes.end()), " "));
}

TEST(Protocol, EncodesToTheBytesThatServersExpect) {
    // 1001 is 7 * 128 + 105, so after the tag 10 of field 2 come E9, which is 105 with the top bit
    // set, and 07. A negative varint such as -25 takes ten bytes, and a submessage that is set but
    // empty still writes its tag and a length of 0.
    const std::pair<std::string, std::string_view> cases[] = {
        {Encoded<NE_GetPlayerDataC>(""), ""},
        {Encoded<NE_GetPlayerDataC>("orvid: 1001"), "10 E9 07"},
        {Encoded<NE_GetPlayerDataS>("data {}"), "2A 00"},
        {Encoded<NE_TimeSyncS>("ute_nsecond: 1.5"), "19 00 00 00 00 00 00 F8 3F"},
        {Encoded<NE_PlayerLoginS>("result: eConFail ver_sys: 1"), "10 02 18 01"},
        {Encoded<NE_SetPlayerCacheDataC>("data: 'ab'"), "1A 02 61 62"},
        {Encoded<NE_GetGuildListC>("orvid: 1"), "10 01"},
        {Encoded<NE_GetInGameDataC>("orvid: -1"), "10 FF FF FF FF FF FF FF FF FF 01"},
        {Encoded<NE_UpdateUnitS>("update_type: eAdd unit {}"), "18 01 22 00"},
        {Encoded<NE_MarchNotificationS>("orvid: 7 marchDatas { uid: 101 pos { x: 1 z: 2 } }"),
         "10 07 22 08 08 65 12 04 08 01 18 02"},
        {Encoded<NE_NotifyConfluenceS>("infos {}"), "22 00"},
        {Encoded<NE_HurtS>("troop_uid: 101 hpPatch: -25 target_uid: 205"),
         "20 65 28 E7 FF FF FF FF FF FF FF FF 01 30 CD 01"},
        {Encoded<NE_CreateMainBuildingS>("result: eSysFail"), "28 01"},
        {Encoded<NE_CreateSubBuildingS>("result: eSysFail"), "20 01"},
        {Encoded<NE_RequestConfluenceAttackModeS>("result: eSysFail"), "20 01"},
        {Encoded<Unit>("snipe_target_uid: 1 heros: [2, 3] subid: 4"), "80 01 01 92 01 02 02 03 E8 01 04"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Protocol, EveryIdHasItsMessageClass) {
    const std::map<std::string, std::string> renamed = {{"NE_NotifyStatTransformerS", "NE_NotifyTransformerStatS"},
                                                        {"NE_RequestAttackModeC", "NE_RequestConfluenceAttackModeC"},
                                                        {"NE_RequestAttackModeS", "NE_RequestConfluenceAttackModeS"}};
    const auto& ids = *client_serial_type_descriptor();
    ASSERT_EQ(ids.value_count(), 68);
    for (int i = 0; i < ids.value_count(); ++i) {
        // The id's name is the class name with one letter in front, apart from the renamed ones
        // above.
        std::string name = ids.value(i)->name().substr(1);
        if (name == "NE_Zero" || name == "NE_CreateCastleC") continue;
        if (renamed.contains(name)) name = renamed.at(name);
        const auto* message = ids.file()->pool()->FindMessageTypeByName("Orv." + name);
        ASSERT_NE(message, nullptr) << name;
        // Field 1 must be the serial in every class looked up here.
        EXPECT_EQ(message->FindFieldByNumber(1)->name(), "serial");
    }
    EXPECT_EQ(NE_RequestConfluenceAttackModeS::descriptor()->index(), 54);
}

TEST(Protocol, BusKeysFollowTheIdAndNotTheClass) {
    EXPECT_EQ(BusKey(0), "ENeZero");
    EXPECT_EQ(BusKey(411), "ENePlayerLogout");
    // The class for this id is NE_NotifyTransformerStatS, yet the key keeps the word order of the
    // id.
    EXPECT_EQ(BusKey(3125), "ENeNotifyStatTransformerS");
    EXPECT_EQ(BusKey(3134), "ENeRequestAttackModeC");
    EXPECT_EQ(BusKey(3139), "ENeBuffHurtS");
    // An id without a name gives its number as the key.
    EXPECT_EQ(BusKey(3114), "3114");
    EXPECT_EQ(MessageInfo(3103, "").ToString(), "serial:ENeUpdateUnitS");
}

TEST(Protocol, OnlyAValidPayloadYieldsAMessage) {
    // The last field announces five bytes and only one follows, so the parse fails.
    EXPECT_FALSE(MessageInfo(3103, "\x18\x01\x22\x05\x08"s).Parse<NE_UpdateUnitS>());
    // No bytes at all is a valid message with nothing set.
    EXPECT_FALSE(MessageInfo(3103, "").Parse<NE_UpdateUnitS>().value().has_unit());

    // An unknown field is passed over, and a value without a name is kept.
    const auto kick = MessageInfo(408, "\x48\x01\x18\x07"s).Parse<NE_ClosePlayerConnectS>();
    EXPECT_EQ(kick.value().reason(), 7);
}

// The readers of one post share one parse, of the type that each asks for, and a bad payload is none for all of them.
TEST(Protocol, AViewIsParsedOnceForAllItsReaders) {
    const MessageInfo kick(408, "\x18\x07"s);
    const auto first = kick.View<NE_ClosePlayerConnectS>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reason(), 7);
    EXPECT_EQ(kick.View<NE_ClosePlayerConnectS>(), first);
    // The same bytes also parse as this type, since field 3 is a number in both. Asking for it
    // must not spoil the next request for the first type.
    EXPECT_TRUE(kick.View<NE_UpdateUnitS>());
    EXPECT_EQ(kick.View<NE_ClosePlayerConnectS>()->reason(), 7);

    const MessageInfo broken(3103, "\x18\x01\x22\x05\x08"s);
    // Asked twice, because a failed parse must not be handed out as a message to the second
    // reader.
    EXPECT_FALSE(broken.View<NE_UpdateUnitS>());
    EXPECT_FALSE(broken.View<NE_UpdateUnitS>());
}

TEST(Positions, AreTruncatedInSinglePrecision) {
    // The values are scaled by 1000 and cut towards zero: -1999.9 becomes -1999, where rounding
    // would give -2000.
    EXPECT_EQ(ToVector3s({2.3456f, -0.0005f, -1.9999f}), MakeVector3s(2345, 0, -1999));
    // In double precision 0.7f * 1000 is just under 700 and would be cut to 699; in single
    // precision it rounds to 700. NaN becomes 0, and a value too large stops at the largest int.
    EXPECT_EQ(ToVector3s({0.7f, std::nanf(""), 1e30f}), MakeVector3s(700, 0, std::numeric_limits<int>::max()));
    EXPECT_TRUE(Engine::Approximately(ToVector3(MakeVector3s(2345, -1, 5000)), {2.345f, -0.001f, 5}));
}

TEST(UnitPtr, SharesItsRecordButACloneDoesNot) {
    const UnitPtr unit = UnitPtr::Make();
    const UnitPtr same = unit;
    unit->add_members(4);
    // Cloned between the two additions, so the copy holds the 4 but never sees the 7.
    const UnitPtr clone = unit.Clone();
    unit->add_members(7);

    EXPECT_THAT(same->members(), testing::ElementsAre(4, 7));
    EXPECT_THAT(clone->members(), testing::ElementsAre(4));
    EXPECT_FALSE(clone->has_pos());
    EXPECT_TRUE(same == unit && clone != unit);
}

}  // namespace
}  // namespace Orv
