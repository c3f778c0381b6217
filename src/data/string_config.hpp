/*
 * Supplies the texts that many screens share, along with the enums that choose among them. A
 * caller either names a text directly, through an accessor bound to a fixed row id, or hands over
 * a value that selects or fills a row. The class has no instances to set up; its methods are
 * static, and the only state behind them is the string table that Cached keeps. Other methods ask
 * DataSystem at each call, so the two kinds need not agree once the table has been replaced.
 * Results are returned as new strings that belong to the caller.
 */
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/base/color.hpp"
#include "ui/ui_config.hpp"

namespace Orv {

// Declared with their underlying type, these enums can be passed by value here without the header
// that defines them. The definitions must use int as well, or the declarations clash.
enum ECultureType : int;
enum ELanguage : int;

namespace Data {
// An incomplete type is enough here because the class is only named through a pointer that is
// never followed.
class HeroJsonData;
}

// The numbers are more than labels: ResourcesName uses them as string ids. The values 1 to 5 are
// also the rows that GoldString to StoneString read, so renumbering a resource changes the name
// that is shown for it.
enum class Resource {
    None = 0,
    Gold = 1,
    Diamond = 2,
    Grain = 3,
    Wood = 4,
    Stone = 5,
    // No enumerator has the value 6. Closing the gap would move the resources from here on to
    // other string rows.
    Exp = 7,
    Tech = 8,
    Soldier = 9,
    Worker = 10,
    Time = 11,
    Lock = 12,
    Cash = 13,
    MarchingBoostTime = 14,
};

// Each style names the units that are shown, largest first. Larger units are left out and not
// carried over: 26 hours read "01:02:00" as DayHrsMin and "02:00:00" as HrsMinSec.
enum class TimeStyle { DayHrsMin = 0, HrsMinSec = 1, MinSec = 2, Sec = 3 };

// The texts that are used all over the game, and the ones that are put together from several.
class StringConfig {
public:
    // Selects the pattern for TitleLevelString: Parentheses takes row 20009, and the other value
    // takes row 20006. The brackets themselves come from those rows, not from the code.
    enum class BracketsType { SquareBrackets = 0, Parentheses = 1 };

    // Empty for a resource that has no name of its own.
    static std::string GetResourceString(Resource resource);
    // Covers every resource, since it looks up the enum value as a string id, whereas
    // GetResourceString knows only the five from Gold to Stone. It asks DataSystem at each call
    // and does not use the kept table.
    static std::string ResourcesName(Resource resource);

    // The suffix of a culture's file names, such as "_vk".
    static std::string ECultureType2FormatString(ECultureType culture);
    // A value outside the named cultures reads the row for an unknown culture, 20079, in the
    // column asked for. The first named culture, with value 1, reads row 20080.
    static std::string ECultureType2String(ECultureType culture,
                                           UIConfig::StringType type = UIConfig::StringType::Words);
    // Adds the culture to 20079 and always reads the default column: value 2 gives row 20081.
    // Unlike the method above, it has no fallback for values out of range.
    static std::string CultureString(ECultureType culture);
    // 5 stars are legendary, 4 epic, 3 rare and 2 elite. Everything else, including 0 and numbers
    // above 5, counts as ordinary.
    static std::string HeroGrade2String(int star);
    // Knows English and the two forms of Chinese; another language gives UnknownString.
    static std::string ELanguage2String(ELanguage language);

    // Row 20010 is the pattern and the level its argument {0}. The surrounding words, and the
    // place of the number among them, are changed in the table.
    static std::string GetBuildUpgradePageTitleString(int level);
    // Row 20170 takes the name as {0} and the count as {1}. The arguments go by number, so a
    // translation may put them in either order.
    static std::string GetSoldierSpawnString(std::string_view soldierName, int count);
    static std::string GetBuildNumNotEnoughString(std::string_view buildName);
    // Expects a time that is already formatted, such as the result of GetTimeString; it only sets
    // that text into the pattern of row 20056.
    static std::string MarchTimeString(std::string_view timeString);
    static std::string FastFitOutString(int cost);
    // Fills {0} with the title and {1} with the level. A caller who leaves out the type gets the
    // pattern of row 20006.
    static std::string TitleLevelString(std::string_view title, int level,
                                        BracketsType type = BracketsType::SquareBrackets);

    // This method and the other WorldHex ones put the value right behind the label, with nothing
    // in between. A colon or blank that should separate them has to be part of the row's text.
    static std::string WorldHexLevel(int value);
    static std::string WorldHexRemain(int value);
    static std::string WorldHexRecovery(int value);
    static std::string WorldHexAttenuation(int value);
    // Shows progress as value/maxValue behind the label of row 20205, so 30 of 100 ends in
    // "30/100". Neither number is checked against the other.
    static std::string WorldHexExp(int value, int maxValue);
    static std::string WorldHexOwner(std::string_view name);
    // The id is an offset from 50000 and is not checked. A field without a row gets whatever
    // DataSystem gives for a missing string.
    static std::string GetFieldName(int fieldID);
    // Has three steps, with the borders at 80 and 50; both border values belong to the better
    // step.
    static std::string GetSavegeStatus(int life);

    // Heroes come back at once, so no label needs a countdown.
    template <class Label>
    static bool HeroReviveTimeString(Label*, const Data::HeroJsonData*) {
        // Neither argument is read, so null is accepted for both, and Label may be any type
        // without having to offer a method.
        return true;
    }

    // The two largest units, the second only when it is not zero: "1h 5m".
    static std::string GetTimeString(std::chrono::milliseconds span);
    // The number is in seconds, while GetTimeStringByMillisecond counts in milliseconds. The
    // conversion to milliseconds is exact: 90 becomes 90000 ms and shows 1 minute and 30 seconds.
    // A wider integer is narrowed to int before it gets here.
    static std::string GetTimeString(int seconds) { return GetTimeString(std::chrono::seconds(seconds)); }

    // As on a clock: "01:05:00".
    static std::string GetTimeStringByMillisecond(int64_t milliseconds, TimeStyle style);

    // In the same letters in every language: "3H 0M".
    static std::string GetEnchantTimeString(std::chrono::milliseconds span);

    // Wraps the content in a rich text colour tag. The tag carries no alpha, so the transparency
    // of the given colour is lost. The content is not escaped, and tags inside it remain tags.
    static std::string AddColorString(std::string_view content, Engine::Color color);

    // The words in reverse order.
    static std::string ReverseString(std::string_view str);

    // Lines of at most `rowLength` characters, each word followed by a blank.
    static std::string SplitLineToMultiline(std::string_view input, int rowLength);

    // Cuts to a length in bytes; a character cut in two becomes U+FFFD.
    static std::string TruncateString(std::string_view s, int lengthLimit);

    // String ids, for callers that look them up themselves.
    static constexpr int CollectID = 30;
    // Despite names that end in String, these constants are ints. Shown directly they would print
    // a number; they have to go through a lookup first.
    static constexpr int BuildingRepairString = 20011;
    static constexpr int TrainingString = 20021;
    static constexpr int SettingString = 20030;
    // The same row as TotalKindSoldierString, which returns its text; a new wording in row 20022
    // reaches the users of both.
    static constexpr int SoldierListString = 20022;
    static constexpr int GetCommandHeroInfoLeftString = 20044;
    static constexpr int GetCommandHeroInfoRightString = 20045;
    static constexpr int EnterString = 20025;
    static constexpr int SkillInfoString = 30080;

    static constexpr int FormationAmount = 3;
    // A pattern and not an id: the caller fills {0}, set in size 28, and {1}, set in the smaller
    // size 20. Both sizes are fixed here and do not come from the table.
    static constexpr std::string_view GetBattleDefenseCivilizationString = "<size=28>{0}</size><size=20>{1}</size>";

    // The texts below all come from the string table that was loaded when the first of them was read; they follow
    // neither a reload nor a change of language.

    // Castle name and account.
    static std::string CreateCastleNameEmpty() { return Cached(30013); }
    static std::string CreateCastleNameLength() { return Cached(30026); }
    static std::string AccountEmpty() { return Cached(100004); }

    // Resources.
    static std::string GoldString() { return Cached(1); }
    // The ids 2 to 5 match the values of Resource from Diamond to Stone, just as 1 matches Gold.
    // Moving one of these rows therefore also affects ResourcesName.
    static std::string DiamondString() { return Cached(2); }
    static std::string GrainString() { return Cached(3); }
    static std::string WoodString() { return Cached(4); }
    static std::string StoneString() { return Cached(5); }
    // The capacity rows run grain, wood, gold, stone, which is not the order of Resource. An id
    // cannot be computed from the enum value here.
    static std::string GrainCapacityString() { return Cached(13); }
    static std::string WoodCapacityString() { return Cached(14); }
    static std::string GoldCapacityString() { return Cached(15); }
    static std::string StoneCapacityString() { return Cached(16); }
    static std::string ProductionRateString() { return Cached(17); }
    static std::string ProductionIncreaseRateString() { return Cached(18); }
    static std::string CapacityNotAvailableString() { return Cached(32); }

    // Hero grades.
    static std::string HeroGrade_Legend() { return Cached(20250); }
    // The ids rise as the grade falls: 5 stars read 20250, 4 read 20251 and so on down to 20253
    // for 2. HeroGrade2String makes this choice from a star count.
    static std::string HeroGrade_Epic() { return Cached(20251); }
    static std::string HeroGrade_Rare() { return Cached(20252); }
    static std::string HeroGrade_Elite() { return Cached(20253); }
    static std::string HeroGrade_Ordinary() { return Cached(20254); }

    // Buildings, troops and armies.
    static std::string CollectString() { return Cached(30); }
    static std::string SystemIsBusyString() { return Cached(30010); }
    static std::string WorkerNotEnough() { return Cached(30018); }
    static std::string ResourceNotEnough() { return Cached(30017); }
    static std::string SoldierCountMax() { return Cached(30021); }
    static std::string BuildingLevelWaiting() { return Cached(20017); }
    static std::string UpgradeTime() { return Cached(20018); }
    static std::string Upgrade_UnlockInfo() { return Cached(20019); }
    static std::string BuildingNewString() { return Cached(20020); }
    static std::string TotalKindSoldierString() { return Cached(20022); }
    static std::string DefenseString() { return Cached(20024); }
    static std::string BarrackInfoString() { return Cached(20032); }
    static std::string ResourcesMaxString() { return Cached(20028); }
    static std::string LevelString() { return Cached(20029); }
    static std::string ArmyActiveCantChangeHeroString() { return Cached(20050); }
    static std::string ArmyExcludeHeroString() { return Cached(30036); }
    static std::string ArmyActiveString() { return Cached(30037); }
    static std::string ArmyDeadString() { return Cached(30502); }
    static std::string ArmyRecallString() { return Cached(20065); }
    static std::string WorldHexPos() { return Cached(20226); }
    static std::string GuildTowerTitle() { return Cached(20227); }
    // Row 20206 is also the label in front of the number in WorldHexRemain, so its text has to
    // work both alone and with a value behind it.
    static std::string HexAttribute() { return Cached(20206); }
    static std::string ArmyMaxRange() { return Cached(30218); }

    // Heroes and hero hall.
    static std::string HeroHallString() { return Cached(214); }
    static std::string HeroMaxLevelString() { return Cached(20027); }
    static std::string Hero_UpgradeClass() { return Cached(20242); }
    static std::string HeroSet_All() { return Cached(20243); }
    static std::string HeroSet_Strength() { return Cached(20244); }
    static std::string HeroSet_Agility() { return Cached(20245); }
    static std::string HeroSet_Inteligence() { return Cached(20246); }
    static std::string HeroInfo_HP() { return Cached(20256); }
    static std::string HeroInfo_ATK() { return Cached(20257); }
    static std::string HeroInfo_DEF() { return Cached(20258); }
    static std::string HeroInfo_DEX() { return Cached(20259); }
    static std::string HeroInfo_Cost() { return Cached(20260); }
    static std::string HeroInfo_AtkDist() { return Cached(20262); }
    static std::string HeroInfo_AtkSpeed() { return Cached(20263); }
    static std::string HeroHall_UpgradeLevel() { return Cached(20273); }
    static std::string HeroHall_UpgradeGrade() { return Cached(20274); }
    static std::string Hero_UpgradeLevel() { return Cached(20276); }
    static std::string HeroInfo_NotEnoughItemForUpgrade() { return Cached(20280); }
    static std::string HeroHall_YourHero() { return Cached(20294); }
    static std::string HeroHall_SubTitle_Troop() { return Cached(20295); }
    static std::string HeroHall_Troop_Apply() { return Cached(20298); }

    // Time units.
    static std::string Time_Sec() { return Cached(57); }
    // GetTimeString sets these units directly behind the number, so a blank between the two would
    // have to stand in the row. GetEnchantTimeString does not use them.
    static std::string Time_Min() { return Cached(58); }
    static std::string Time_Hrs() { return Cached(59); }
    static std::string Time_Day() { return Cached(60); }

    // Names, unit attributes, languages and settings.
    static std::string NameCanNotHaveIllegalCharacters() { return Cached(30001); }
    static std::string HPString() { return Cached(30101); }
    static std::string ATKString() { return Cached(30102); }
    static std::string CostString() { return Cached(30103); }
    static std::string ATKSpeedString() { return Cached(30104); }
    static std::string ATKDistString() { return Cached(30105); }
    static std::string MoveSpeedString() { return Cached(30106); }
    static std::string BranchString() { return Cached(900004); }
    static std::string EffectString() { return Cached(20070); }
    static std::string LanguageString() { return Cached(30110); }
    // Also what ELanguage2String returns for a language it does not know, which makes it visible
    // to players in a list of languages.
    static std::string UnknownString() { return Cached(30220); }
    static std::string EnglishString() { return Cached(30221); }
    static std::string TChineseString() { return Cached(30222); }
    static std::string SChineseString() { return Cached(30223); }
    static std::string DamageRangeString() { return Cached(30114); }
    static std::string SaveString() { return Cached(30115); }
    static std::string OnString() { return Cached(30116); }
    static std::string OffString() { return Cached(30117); }
    static std::string InputFieldPlaceholderString() { return Cached(30503); }
    static std::string SystemOptionTipString() { return Cached(30217); }
    static std::string ConfirmMsgString() { return Cached(500); }
    static std::string CancelMsgString() { return Cached(501); }

    // Army setup and hidden soldiers.
    static std::string AbandonedModify() { return Cached(30040); }
    static std::string SetAsCommander() { return Cached(30041); }
    static std::string HideSoldier_Range() { return Cached(30042); }
    static std::string HideSoldier_Strategy() { return Cached(30043); }
    static std::string HideSoldier_Enhanced() { return Cached(30044); }
    static std::string HideSoldier_HideSoldier() { return Cached(30045); }
    static std::string HideSoldier_DefenseBuilding() { return Cached(30046); }
    static std::string HideSoldier_Trap() { return Cached(30047); }

    // Store.
    static std::string StoreString() { return Cached(30055); }
    static std::string PromotionString() { return Cached(30056); }
    static std::string ResourseString() { return Cached(30057); }
    static std::string BuildingString() { return Cached(30058); }
    static std::string DecorationString() { return Cached(30059); }
    static std::string ItemString() { return Cached(30060); }
    static std::string SupplyStorageString() { return Cached(30063); }
    static std::string UnlockConditionString() { return Cached(30068); }
    static std::string ResourceNotEnough_FinishEnchant_String() { return Cached(30071); }
    static std::string ResourceNotEnough_CreateBuilding_String() { return Cached(30072); }

    // Guilds and alliances.
    static std::string GuildOverviewString() { return Cached(30250); }
    static std::string GuildMemberString() { return Cached(30251); }
    static std::string GuildTowerString() { return Cached(30252); }
    static std::string DiplomaticMsgString() { return Cached(30257); }
    static std::string GuildRankingString() { return Cached(30258); }
    static std::string GuildMemberList() { return Cached(30267); }
    static std::string GuildGroupString() { return Cached(30268); }
    static std::string GuildPendingMemberString() { return Cached(30269); }
    static std::string GuildStoreString() { return Cached(30265); }
    static std::string SendMailToGuildMembersString() { return Cached(30266); }
    // Reads row 30267 like GuildMemberList, so a change to that row's text shows up under both
    // names.
    static std::string GuildFunctionString() { return Cached(30267); }
    // Shares row 30268 with GuildGroupString; a wording meant for one of them appears for the
    // other too.
    static std::string GuildApplyMembershipString() { return Cached(30268); }
    static std::string GuildMailString() { return Cached(30270); }
    static std::string SaveChangeString() { return Cached(30272); }
    static std::string GuildUpgradeString() { return Cached(30273); }
    static std::string GuildEditGroupString() { return Cached(30283); }
    static std::string GuildLeaveString() { return Cached(30276); }
    static std::string DayTimeInfoString() { return Cached(30279); }
    static std::string GuildCreateGroupString() { return Cached(30287); }
    static std::string GuildAddGroupMemberString() { return Cached(30286); }
    static std::string GuildDissolveGroupString() { return Cached(30281); }
    static std::string GuildMemberCountString() { return Cached(30288); }
    static std::string GuildGroupCountString() { return Cached(30289); }
    static std::string JoinGuildString() { return Cached(30300); }
    static std::string CreateGuildString() { return Cached(30301); }
    static std::string SearchAllianceByTagString() { return Cached(30302); }
    static std::string JoinAllianceSuccessString() { return Cached(30303); }
    static std::string WaitForJoinAllianceString() { return Cached(30304); }
    static std::string EndRecruitString() { return Cached(30306); }
    static std::string illegalAllianceNameString() { return Cached(30309); }
    static std::string AllianceNameString() { return Cached(30312); }
    static std::string AllianceFlagString() { return Cached(30313); }
    static std::string AllianceApplyReqString() { return Cached(30314); }
    static std::string AllianceLevelReqString() { return Cached(30315); }
    static std::string CreateAllianceActionString() { return Cached(30316); }
    static std::string CanNotEmptyString() { return Cached(30317); }
    static std::string AllianceTagString() { return Cached(30318); }
    static std::string AllianceDescriptionString() { return Cached(30319); }
    static std::string GuildExpString() { return Cached(30325); }
    static std::string GuildLevelString() { return Cached(30326); }
    static std::string GuildTerritoryString() { return Cached(30328); }
    static std::string GuildApplyReqString() { return Cached(30330); }
    static std::string GuildLevelReqString() { return Cached(30331); }
    static std::string GuildRecruitString() { return Cached(30332); }
    static std::string GuildLeaderString() { return Cached(30335); }
    static std::string GuildRankString() { return Cached(30280); }
    static std::string GuildTowerNoString() { return Cached(30337); }
    // This row and the two after it, 30330 to 30332, are also read by GuildApplyReqString,
    // GuildLevelReqString and GuildRecruitString. Check those users before editing the texts.
    static std::string GuildTowerBuildingString() { return Cached(30330); }
    static std::string GuildCanBuildTowerString() { return Cached(30331); }
    static std::string GuildTowerResourcePreparingString() { return Cached(30332); }
    static std::string UnlockCondition_GuildLevelString() { return Cached(30333); }
    static std::string Guild_LeaveGuildCheckMsgString() { return Cached(30382); }
    static std::string SetGuildNameError_TooLongString() { return Cached(30383); }
    static std::string SetNameError_TooShortString() { return Cached(30384); }
    static std::string SetGuildNameError_EmptyString() { return Cached(30385); }
    static std::string DefaultGuildTowerNameString() { return Cached(30387); }
    static std::string Guild_ReachTowerLimitString() { return Cached(30388); }
    static std::string Guild_DonateFailMsgString() { return Cached(30339); }
    static std::string Guild_RetiredBeforeLeaveGuildString() { return Cached(30399); }
    static std::string Guild_Rank5GroupNameString() { return Cached(30400); }
    static std::string Guild_Rank1DefaultGroupNameString() { return Cached(30401); }
    static std::string Guild_CreateGroupDefaultNameString() { return Cached(30402); }
    static std::string Guild_TotalResourceString() { return Cached(30336); }
    static std::string Guild_InviteJoinString() { return Cached(30430); }
    static std::string Guild_SwitchToGuildInfoString() { return Cached(30431); }
    static std::string Guild_ChangeGroupString() { return Cached(30342); }
    static std::string Guild_ChangeAuthorityFailedString() { return Cached(30432); }
    static std::string Guild_OfflineSecondString() { return Cached(30433); }
    static std::string Guild_GroupNameTitleString() { return Cached(30434); }
    static std::string Guild_RankTitleString() { return Cached(30435); }
    static std::string Guild_MemberTitleString() { return Cached(30436); }
    static std::string Guild_GroupDismissWarningString() { return Cached(30439); }
    static std::string Guild_AssignNewTowerLeaderString() { return Cached(30440); }
    static std::string Guild_WhetherReplaceTowerLeaderString() { return Cached(30441); }
    static std::string Guild_DonateResourcesString() { return Cached(30338); }
    static std::string Guild_TowerLeaderManagementString() { return Cached(30470); }
    static std::string Guild_TowerElderManagementString() { return Cached(30471); }
    static std::string Guild_PersonalInfoString() { return Cached(30446); }
    // The same row as Guild_TowerLeaderManagementString, so the heading and the action always read
    // alike. Row 30471 is shared in the same way by the two elder texts.
    static std::string Guild_AssignTowerLeaderString() { return Cached(30470); }
    static std::string Guild_AssignTowerElderString() { return Cached(30471); }
    static std::string Guild_LayOffString() { return Cached(30449); }
    static std::string Guild_LayOffTowerLeaderString() { return Cached(30450); }
    static std::string Guild_YouAreLayOff_TroopAutoReturnString() { return Cached(30452); }
    static std::string Guild_YouAreLayOff_TroopAutoReturn_PosInfoString() { return Cached(30453); }
    static std::string Guild_AssignNewTowerElderString() { return Cached(30455); }
    static std::string Guild_WhetherReplaceTowerElderString() { return Cached(30456); }
    static std::string Guild_LayOffTowerElderString() { return Cached(30457); }
    static std::string Guild_SelfResourceAmountString() { return Cached(30465); }
    static std::string Guild_TowerLeaderString() { return Cached(30447); }
    static std::string Guild_TowerElderString() { return Cached(30448); }
    // Row 30449 also serves Guild_LayOffString; the two cannot be worded differently without a row
    // of their own.
    static std::string Guild_UnassignedString() { return Cached(30449); }
    static std::string UnlockCondition_GuildTowerLevelString() { return Cached(30468); }
    // The third accessor on row 30470, next to the two for tower leaders; all three change
    // together.
    static std::string Guild_TerritoryString() { return Cached(30470); }
    // Row 30337 is read by GuildTowerNoString as well.
    static std::string Guild_DailyDonateQuotaString() { return Cached(30337); }
    static std::string Guild_DonateResetTimeString() { return Cached(30340); }
    static std::string Guild_UpgradeTowerResource() { return Cached(30475); }
    static std::string Guild_MaxTowerLevel() { return Cached(30476); }
    static std::string Guild_TowerUpgradeLevel() { return Cached(30477); }
    static std::string Guild_MaxTerritory() { return Cached(30478); }
    static std::string Guild_UpgradeTerritory() { return Cached(30479); }
    static std::string Guild_MaxTask() { return Cached(30480); }
    static std::string Guild_UpgradeTask() { return Cached(30481); }
    static std::string Guild_MaxGuard() { return Cached(30482); }
    static std::string Guild_UpgradeGuard() { return Cached(30483); }

    // Scouting and visits.
    static std::string Scout() { return Cached(30486); }
    static std::string Visit() { return Cached(30487); }
    static std::string Scout_NeedLongerTimeInterval() { return Cached(30488); }
    static std::string Visit_BuyLackGold() { return Cached(30489); }

    // Tower skills.
    static std::string Tower_SetSkillFail_BuildType_String() { return Cached(30084); }
    static std::string Tower_SetSkillFail_SkillRange_String() { return Cached(30085); }

    // Battle reports.
    static std::string BattleVictory() { return Cached(20102); }
    static std::string BattleDefeat() { return Cached(20103); }
    static std::string BattleJoinPlayer() { return Cached(20104); }
    static std::string BattleLeavePlayer() { return Cached(20105); }
    static std::string BattleAddArmy() { return Cached(21500); }
    static std::string BattleArmyDead() { return Cached(21501); }
    // The ids follow the number of stars: n stars read row 21501 + n, for n from 1 to 3. Row 21501
    // itself is BattleArmyDead, so a result without stars needs a case of its own in a caller that
    // computes the id.
    static std::string BattleGetOneStar() { return Cached(21502); }
    static std::string BattleGetTwoStar() { return Cached(21503); }
    static std::string BattleGetThreeStar() { return Cached(21504); }

private:
    // Every accessor above with a fixed id ends here. The row's default column is returned as it
    // stands, so placeholders in it are left for the caller to fill. An id without a row gives a
    // visible placeholder with the number in it and never an empty text, which means that a test
    // for emptiness does not detect a missing row. The kept table is one for the whole program and
    // nothing here releases it.
    static std::string Cached(int id);
};

}  // namespace Orv
