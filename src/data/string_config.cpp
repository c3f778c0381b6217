/*
 * Builds the game's shared texts from string table rows, fixed patterns and the caller's values.
 * Rows are reached by two routes: some functions ask DataSystem at each call, while others go
 * through Cached, which holds on to the first table it obtains. Several functions only choose a
 * row id from an enum or a number. The duration functions split their span through TimeParts and
 * differ in how they lay out the parts. The functions at the end rework a text that the caller
 * supplies and need no table.
 */
#include "data/string_config.hpp"

#include <fmt/format.h>

#include "data/data_system.hpp"
#include "data/rows/text_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "proto/ClientModelIDs.pb.h"

namespace Orv {
namespace {

using Engine::Format;

// Followed by the names of the cultures.
constexpr int kUnknownCultureString = 20079;
// Field ids are added to this, so field 12 has its name in row 50012.
constexpr int kFirstFieldString = 50000;

std::string Words(int id) {
    return DataSystem::GetString(id);
}

// Both bounds are excluded. The callers index their tables with culture - 1, so this test has to
// come before that access.
bool IsNamedCulture(ECultureType culture) {
    return culture > eCLT_Unknown && culture < eCLT_Max;
}

// A duration as it is read off a clock. Every part of a negative one is negative or zero.
struct TimeParts {
    // Division cuts off part seconds, so 1999 ms counts as 1 second. Each unit is taken from the
    // total and reduced by the next larger one: 90061 seconds give 1 day, 1 hour, 1 minute and 1
    // second. Days have no upper bound.
    explicit TimeParts(std::chrono::milliseconds span) {
        const int64_t total = span.count() / 1000;
        days = total / 86400;
        hours = total / 3600 % 24;
        minutes = total / 60 % 60;
        seconds = total % 60;
    }

    int64_t days, hours, minutes, seconds;
};

// A minor part of zero is dropped together with its unit, and so is a negative one.
std::string TwoUnits(int64_t major, std::string_view majorUnit, int64_t minor, std::string_view minorUnit) {
    return minor > 0 ? Format("{0}{1} {2}{3}", major, majorUnit, minor, minorUnit) : Format("{0}{1}", major, majorUnit);
}

}  // namespace

std::string StringConfig::Cached(int id) {
    // A table never changes once it is loaded, so keeping it keeps every text as it was at the first read.
    static std::shared_ptr<const Data::JsonArrayData> table;
    // A null result is not kept for good: the next call asks again. Until a table is there, every
    // id gives the placeholder text.
    if (!table) table = DataSystem::JsonManager().getArrayData<Data::StringJsonData>();
    const auto* row = table ? static_cast<const Data::StringJsonData*>(table->GetData(id).get()) : nullptr;
    return row ? row->Words() : Data::StringJsonData::MissingText(id);
}

std::string StringConfig::GetResourceString(Resource resource) {
    switch (resource) {
        case Resource::Gold:
            return GoldString();
        case Resource::Diamond:
            return DiamondString();
        case Resource::Grain:
            return GrainString();
        case Resource::Wood:
            return WoodString();
        case Resource::Stone:
            return StoneString();
        default:
            return {};
    }
}

// The enum value itself is the string id, so Exp reads row 7 and None reads row 0.
std::string StringConfig::ResourcesName(Resource resource) {
    return Words(static_cast<int>(resource));
}

std::string StringConfig::ECultureType2FormatString(ECultureType culture) {
    // One entry for each named culture, in enum order; a new culture needs its entry here and in
    // kNames below, or the index runs past the end.
    constexpr const char* kSuffixes[] = {"_eg", "_rm", "_ch", "_ar", "_vk", "_kr", "_jp", "_tr"};
    return IsNamedCulture(culture) ? kSuffixes[culture - 1] : "_vk";
}

std::string StringConfig::ECultureType2String(ECultureType culture, UIConfig::StringType type) {
    constexpr int kNames[] = {20080, 20081, 20082, 20084, 20085, 20086, 20087, 20088};
    return DataSystem::GetString(IsNamedCulture(culture) ? kNames[culture - 1] : kUnknownCultureString, type);
}

// Adds the value without a range check; eCLT_Unknown and eCLT_Max are not caught here.
std::string StringConfig::CultureString(ECultureType culture) {
    return Words(kUnknownCultureString + culture);
}

std::string StringConfig::HeroGrade2String(int star) {
    switch (star) {
        case 5:
            return HeroGrade_Legend();
        case 4:
            return HeroGrade_Epic();
        case 3:
            return HeroGrade_Rare();
        case 2:
            return HeroGrade_Elite();
        default:
            return HeroGrade_Ordinary();
    }
}

std::string StringConfig::ELanguage2String(ELanguage language) {
    switch (language) {
        case eLGG_English:
            return EnglishString();
        case eLGG_TChinese:
            return TChineseString();
        case eLGG_SChinese:
            return SChineseString();
        default:
            return UnknownString();
    }
}

std::string StringConfig::GetBuildUpgradePageTitleString(int level) {
    return Format(Words(20010), level);
}

std::string StringConfig::GetSoldierSpawnString(std::string_view soldierName, int count) {
    return Format(Words(20170), soldierName, count);
}

std::string StringConfig::GetBuildNumNotEnoughString(std::string_view buildName) {
    return Format(Words(20043), buildName);
}

std::string StringConfig::MarchTimeString(std::string_view timeString) {
    return Format(Words(20056), timeString);
}

std::string StringConfig::FastFitOutString(int cost) {
    return Format(Words(20057), cost);
}

std::string StringConfig::TitleLevelString(std::string_view title, int level, BracketsType type) {
    return Format(Words(type == BracketsType::Parentheses ? 20009 : 20006), title, level);
}

std::string StringConfig::WorldHexLevel(int value) {
    return Format("{0}{1}", Words(20204), value);
}

std::string StringConfig::WorldHexRemain(int value) {
    return Format("{0}{1}", Words(20206), value);
}

std::string StringConfig::WorldHexRecovery(int value) {
    return Format("{0}{1}", Words(20218), value);
}

std::string StringConfig::WorldHexAttenuation(int value) {
    return Format("{0}{1}", Words(20219), value);
}

std::string StringConfig::WorldHexExp(int value, int maxValue) {
    return Format("{0}{1}/{2}", Words(20205), value, maxValue);
}

std::string StringConfig::WorldHexOwner(std::string_view name) {
    return Format("{0}{1}", Words(20217), name);
}

std::string StringConfig::GetFieldName(int fieldID) {
    return Words(kFirstFieldString + fieldID);
}

// 80 and above reads row 20800, 50 to 79 row 20801, and below 50 row 20802.
std::string StringConfig::GetSavegeStatus(int life) {
    return Words(life >= 80 ? 20800 : life < 50 ? 20802 : 20801);
}

// The first unit above zero leads and only the next smaller one may follow: 3605 seconds show the
// hour alone, since its minutes are zero and the 5 seconds are not looked at.
std::string StringConfig::GetTimeString(std::chrono::milliseconds span) {
    const TimeParts time(span);
    if (time.days > 0) return TwoUnits(time.days, Time_Day(), time.hours, Time_Hrs());
    if (time.hours > 0) return TwoUnits(time.hours, Time_Hrs(), time.minutes, Time_Min());
    if (time.minutes > 0) return TwoUnits(time.minutes, Time_Min(), time.seconds, Time_Sec());
    return Format("{0}{1}", time.seconds, Time_Sec());
}

std::string StringConfig::GetTimeStringByMillisecond(int64_t milliseconds, TimeStyle style) {
    const TimeParts time{std::chrono::milliseconds(milliseconds)};
    switch (style) {
        case TimeStyle::DayHrsMin:
            return Format("{0:d2}:{1:d2}:{2:d2}", time.days, time.hours, time.minutes);
        case TimeStyle::HrsMinSec:
            return Format("{0:d2}:{1:d2}:{2:d2}", time.hours, time.minutes, time.seconds);
        case TimeStyle::MinSec:
            return Format("{0:d2}:{1:d2}", time.minutes, time.seconds);
        case TimeStyle::Sec:
            return Format("{0}", time.seconds);
    }
    // Reached only with a value that is not one of the TimeStyle enumerators.
    return {};
}

// Unlike GetTimeString, this keeps a second part of zero and reads no string row, so its letters
// do not change with the language.
std::string StringConfig::GetEnchantTimeString(std::chrono::milliseconds span) {
    const TimeParts time(span);
    if (time.days > 0) return Format("{0}D {1}H", time.days, time.hours);
    if (time.hours > 0) return Format("{0}H {1}M", time.hours, time.minutes);
    if (time.minutes > 0) return Format("{0}M {1}S", time.minutes, time.seconds);
    return Format("{0}S", time.seconds);
}

// Writes two upper-case hex digits for each of red, green and blue: 255, 128, 0 becomes FF8000.
// Alpha is left out. The content is an argument and not part of the pattern, so braces in it stay
// as they are.
std::string StringConfig::AddColorString(std::string_view content, Engine::Color color) {
    const Engine::Color32 bytes = color.ToBytes();
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", bytes.r, bytes.g, bytes.b, content);
}

std::string StringConfig::ReverseString(std::string_view str) {
    const std::vector<std::string> words = Engine::Split(str, ' ');
    return fmt::format("{}", fmt::join(words.rbegin(), words.rend(), " "));
}

std::string StringConfig::SplitLineToMultiline(std::string_view input, int rowLength) {
    // A limit of 0 would take empty pieces for ever and never shorten the rest; a negative one
    // would turn into a huge size_t.
    if (rowLength < 1) {
        Engine::Log::Error("A text cannot be broken into rows of {} characters", rowLength);
        return std::string(input);
    }
    const size_t limit = rowLength;
    std::u32string result;
    size_t lineLength = 0;
    for (const std::string& word : Engine::Split(input, ' ')) {
        // Decoding first makes the limit count code points, not bytes, and keeps a cut from
        // falling inside a character.
        std::u32string rest = Engine::DecodeUtf8(word);
        do {
            const std::u32string piece = rest.substr(0, limit);
            rest.erase(0, limit);
            // The blank after a word counts towards the next word but is not tested itself. With a
            // limit of 5, "hello abcdefgh" becomes "hello ", "abcde " and "fgh " on three lines. A
            // piece never exceeds the limit, so the first line never starts with a break.
            if (lineLength + piece.size() > limit) {
                result += U'\n';
                lineLength = 0;
            }
            result += piece + U' ';
            lineLength += piece.size() + 1;
        } while (!rest.empty());
    }
    return Engine::EncodeUtf8(result);
}

std::string StringConfig::TruncateString(std::string_view s, int lengthLimit) {
    if (std::ssize(s) <= lengthLimit) return std::string(s);
    // A negative limit counts as 0 and gives an empty text.
    const size_t limit = std::max(lengthLimit, 0);
    // The text is longer than the limit here, so s[end] exists. Stepping back over continuation
    // bytes ends at the first byte of the character that the limit would split.
    size_t end = limit;
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    while (end > 0 && continuesCharacter(s[end])) --end;
    // The replacement mark is added only when the loop stepped back, and its own bytes do not
    // count towards the limit.
    return std::string(s.substr(0, end)) + (end < limit ? "\uFFFD" : "");
}

}  // namespace Orv
