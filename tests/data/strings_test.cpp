/*
 * Checks how texts are looked up in the string table, composed into captions, and cut or reversed.
 * Captions need the tables loaded beforehand, because a missing id yields a marker text in place
 * of the words. A few texts are cached and no longer follow the language, which one test pins
 * down. Durations and cutting are checked at their limits: zero, negative numbers and characters
 * of several bytes.
 */
#include "data/string_config.hpp"
#include "data/tables_test.hpp"
#include "proto/ClientModelIDs.pb.h"

namespace {

using namespace Orv;
using namespace std::chrono_literals;
using Strings = Testing::TablesTest;
using UIConfig::StringType;

TEST_F(Strings, LookUpOneColumnOrMarkTheMissingId) {
    LoadWith("string_data", R"({"id":5,"words":"w","text1":"a","text3":"c"})");
    // An empty column gives an empty text, and an unknown column falls back to "words". Ids of 0
    // and below mean no text. Only a positive id without a row gives the marker, which ends in
    // that id.
    const std::tuple<int, StringType, const char*> cases[] = {
        {5, StringType::Text1, "a"},          {5, StringType::Text2, ""}, {5, StringType::Text3, "c"},
        {5, static_cast<StringType>(7), "w"}, {0, StringType::Words, ""}, {-5, StringType::Text2, ""},
        {6, StringType::Words, "缺字串表:6"}};
    for (const auto& [id, type, text] : cases) EXPECT_EQ(DataSystem::GetString(id, type), text);
}

TEST_F(Strings, CachedTextsFreezeAtTheFirstReadOfALoadedTable) {
    // Read before any load, this gives the marker, which must not be kept as the cached text.
    EXPECT_EQ(StringConfig::ConfirmMsgString(), "缺字串表:500");
    DataSystem::LoadData();
    EXPECT_EQ(StringConfig::ConfirmMsgString(), "OK");
    DataSystem::SetLanguage(eLGG_TChinese);
    DataSystem::LoadData();
    // Cancel is read here for the first time, yet it is still English: reading the confirm text
    // above froze this one along with it. Resource names are not frozen and follow the new
    // language.
    EXPECT_EQ(StringConfig::CancelMsgString(), "Cancel");
    EXPECT_EQ(StringConfig::ResourcesName(Resource::Gold), "金幣");
}

TEST_F(Strings, FormatDurations) {
    DataSystem::LoadData();
    // At most two neighbouring units are shown and a zero second one is dropped. 86700 seconds are
    // 1 day, 0 hours and 5 minutes, so only "1d" remains. For -65 the remainder by 60 is -5, and
    // no minutes are shown.
    for (const auto& [seconds, text] : {std::pair{90061, "1d 1h"},
                                        {86700, "1d"},
                                        {3600, "1h"},
                                        {3720, "1h 2m"},
                                        {61, "1m 1s"},
                                        {0, "0s"},
                                        {-65, "-5s"}}) {
        EXPECT_EQ(StringConfig::GetTimeString(seconds), text);
    }
    // 93784999 milliseconds are 1 day, 2 hours, 3 minutes and 4 seconds, with the last 999
    // dropped. Each style cuts off the larger units without carrying them over, so the hours read
    // 02 and not 26. An unknown style gives an empty text.
    const std::pair<TimeStyle, const char*> styles[] = {{TimeStyle::DayHrsMin, "01:02:03"},
                                                        {TimeStyle::HrsMinSec, "02:03:04"},
                                                        {TimeStyle::MinSec, "03:04"},
                                                        {TimeStyle::Sec, "4"},
                                                        {static_cast<TimeStyle>(9), ""}};
    for (const auto& [style, text] : styles) EXPECT_EQ(StringConfig::GetTimeStringByMillisecond(93784999, style), text);
    EXPECT_EQ(StringConfig::GetEnchantTimeString(59s), "59S");
    // Unlike GetTimeString, this one keeps a zero in second place.
    EXPECT_EQ(StringConfig::GetEnchantTimeString(3h), "3H 0M");
    EXPECT_EQ(StringConfig::GetEnchantTimeString(25h), "1D 1H");
}

TEST_F(Strings, ComposeCaptionsFromTheGamesTexts) {
    using S = StringConfig;
    DataSystem::LoadData();
    // The captions are composed while this array is built, so the tables must be loaded by now.
    // Among the edges are a resource without a caption, eCLT_Max ending up with the "_vk" suffix,
    // and 50 still counting as wounded while 49 does not. In the colour, 0.2 × 255 is 51, hex 33,
    // and the alpha is left out.
    const std::pair<std::string, const char*> cases[] = {
        {S::GetResourceString(Resource::Wood), "Wood"},
        {S::GetResourceString(Resource::Exp), ""},
        {S::ECultureType2FormatString(eCLT_Turkey), "_tr"},
        {S::ECultureType2FormatString(eCLT_Max), "_vk"},
        {S::ECultureType2String(eCLT_Viking), "Seafarers"},
        {S::CultureString(eCLT_Viking), "Dune riders"},
        {S::HeroGrade2String(6), "Common"},
        {S::ELanguage2String(eLGG_TChinese), "繁體中文"},
        {S::GetBuildUpgradePageTitleString(2), "Upgrade to level 2"},
        {S::GetSoldierSpawnString("Bowmen", 3), "Bowmen ×3"},
        {S::GetBuildNumNotEnoughString("Mill"), "You cannot build another Mill."},
        {S::MarchTimeString("5s"), "March time: 5s"},
        {S::FastFitOutString(9), "Equip at once for 9"},
        {S::TitleLevelString("Mill", 2, S::BracketsType::Parentheses), "Mill (Lv. 2)"},
        {S::WorldHexLevel(1) + S::WorldHexRemain(2) + S::WorldHexRecovery(3), "Level: 1Remaining: 2Recovery: 3"},
        {S::WorldHexAttenuation(4) + S::WorldHexExp(5, 6) + S::WorldHexOwner("Wren"),
         "Decay: 4Experience: 5/6Owner: Wren"},
        {S::GetFieldName(13), "Lake"},
        {S::GetSavegeStatus(80) + S::GetSavegeStatus(50) + S::GetSavegeStatus(49), "UnhurtWoundedNear defeat"},
        {S::AddColorString("x", {1, 0, 0.2f, 0.5f}), "<color=#FF0033>x</color>"}};
    for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST_F(Strings, AreCutByCharactersButTruncatedByBytes) {
    // The words change places but keep their letters in order, and the double space survives.
    EXPECT_EQ(StringConfig::ReverseString("ab  烽火 ef"), "ef 烽火  ab");
    // Lines break after the given number of characters, even inside a word, and each line gets a
    // space at its end. The Chinese text below breaks after three characters, not three bytes.
    EXPECT_EQ(StringConfig::SplitLineToMultiline("aaaaaaa bb", 5), "aaaaa \naa bb ");
    EXPECT_EQ(StringConfig::SplitLineToMultiline("烽火重燃", 3), "烽火重 \n燃 ");
    // A width of 0 is reported and returns the text unchanged.
    EXPECT_EQ(StringConfig::SplitLineToMultiline("ab", 0), "ab");
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    // Each é takes two bytes. A limit of 3 cuts the second one in half, and U+FFFD takes the place
    // of the broken half.
    for (const auto& [limit, text] : {std::pair{3, "é\uFFFD"}, {4, "éé"}, {6, "ééé"}, {-1, ""}}) {
        EXPECT_EQ(StringConfig::TruncateString("ééé", limit), text);
    }
}

}  // namespace
