/*
 * Defines the UI's fixed colours by parsing hex text while the program's statics are set up, and
 * chooses among them for guild messages and hero grades. Within this source they are set from top
 * to bottom, but the order against other sources is not fixed, so a static initialiser elsewhere
 * must not rely on them. The two grade lookups share OfGrade, which maps a star count to a
 * position in a list of five.
 */
#include "ui/color_config.hpp"

#include <array>

namespace Orv {

using ColorConfig::hexToColor;
using Engine::Color;

namespace {

// Star n takes entry n - 1: 1 gives the first grade and 5 the last, while 0, 6 and negative counts
// fall back to the first. The range is tested before the cast, because star 0 would otherwise
// become a huge unsigned index.
Color OfGrade(int star, const std::array<Color, 5>& grades) {
    return star >= 1 && star <= std::ssize(grades) ? grades[static_cast<size_t>(star - 1)] : grades.front();
}

}  // namespace

// The text is parsed at run time, so a mistyped literal still compiles and shows up as white.
const Color ColorConfig::self = hexToColor("#BFEFFF");
const Color ColorConfig::alliance = hexToColor("#A020F0");
const Color ColorConfig::hostile = hexToColor("#F77F7F");
const Color ColorConfig::gather = hexToColor("#B3EE3A");
const Color ColorConfig::backHome = hexToColor("#FAA23E");
const Color ColorConfig::attributeEnhance = hexToColor("#049800");
const Color ColorConfig::attributeDecrease = hexToColor("#B14040");
const Color ColorConfig::lackResourceNumber = hexToColor("#D8949FFF");

const Color BuildingCardColorConfig::titleUnlockColor = hexToColor("#9C6946");
const Color BuildingCardColorConfig::titleLockColor = hexToColor("#606369");
const Color BuildingCardColorConfig::attributeUnlockColor = hexToColor("#4ECC4E");
const Color BuildingCardColorConfig::attributeLockColor = hexToColor("#C0C0C1");
const Color BuildingCardColorConfig::positiveValue = hexToColor("#755A46");
const Color BuildingCardColorConfig::negativeValue = hexToColor("#EA3C3C");

const Color HeroWidgetColorConfig::SelfTextColor = hexToColor("#28FB01");
const Color HeroWidgetColorConfig::OthersTextColor = hexToColor("#FFFFFFFF");

const Color TechIconColorConfig::usingTechColor = hexToColor("#2C97DAFF");
const Color TechIconColorConfig::notUsingTechColor = hexToColor("#9D927EFF");
// The last two of eight digits are the alpha: 80 is 128 of 255, about half opaque.
const Color TechIconColorConfig::whiteMaskColor = hexToColor("#FFFFFF80");
// An alpha of 8C is 140 of 255, about 55 percent.
const Color TechIconColorConfig::blackMaskColor = hexToColor("#0000008C");

const Color GuildMessageColorConfig::leftMsgBgColor = hexToColor("#B5ADA2FF");
const Color GuildMessageColorConfig::selectedLeftMsgBgColor = hexToColor("#898279FF");
const Color GuildMessageColorConfig::rightMsgBgColor = hexToColor("#BFA282FF");
const Color GuildMessageColorConfig::selectedRightMsgBgColor = hexToColor("#8F7962FF");

const Color GuildTowerMasterInfoColorConfig::assignedBgColor = hexToColor("#B9B296FF");
const Color GuildTowerMasterInfoColorConfig::assignedTextColor = hexToColor("#E7E7D4FF");
const Color GuildTowerMasterInfoColorConfig::unassignedBgColor = hexToColor("#CDCDCDFF");
const Color GuildTowerMasterInfoColorConfig::unassignedTextColor = hexToColor("#F995A3FF");

// CC is 204 of 255, or 80 percent opaque; the black mask's 66 is 102 of 255, or 40 percent.
const Color HeroFormationColorConfig::formationWhiteMaskColor = hexToColor("#CDCDCDCC");
const Color HeroFormationColorConfig::formationBlackMaskColor = hexToColor("#00000066");

// The backgrounds and the text colours below share one grade numbering. A sixth grade would need
// an entry in both sets, in both lookups and in the array size that OfGrade takes.
const Color HeroGradeBackgroundColorConfig::Grade1 = hexToColor("#CDC9B2FF");
const Color HeroGradeBackgroundColorConfig::Grade2 = hexToColor("#73D496FF");
const Color HeroGradeBackgroundColorConfig::Grade3 = hexToColor("#72B4DDFF");
const Color HeroGradeBackgroundColorConfig::Grade4 = hexToColor("#D5A0DAFF");
const Color HeroGradeBackgroundColorConfig::Grade5 = hexToColor("#E6B455FF");

const Color HeroGradeTextColorConfig::Grade1 = hexToColor("#F5E6CFFF");
const Color HeroGradeTextColorConfig::Grade2 = hexToColor("#CDFFABFF");
const Color HeroGradeTextColorConfig::Grade3 = hexToColor("#B5FFFFFF");
const Color HeroGradeTextColorConfig::Grade4 = hexToColor("#FBD8FFFF");
const Color HeroGradeTextColorConfig::Grade5 = hexToColor("#FFE8A3FF");

// These are separate from the ColorConfig entries of the same names: alliance is blue here and
// purple there, so changing one leaves the other alone.
const Color WorldCastleNameColorConfig::self = hexToColor("#ffffff");
const Color WorldCastleNameColorConfig::alliance = hexToColor("#40b0ea");
const Color WorldCastleNameColorConfig::hostile = hexToColor("#e2d641");
const Color WorldCastleNameColorConfig::gather = hexToColor("#b41700");

// The side is chosen first and the selection second, so a selected left message gives #898279FF
// and an unselected right one #BFA282FF.
Color GuildMessageColorConfig::GetMessageColor(bool isLeftMsg, bool isSelected) {
    if (isLeftMsg) return isSelected ? selectedLeftMsgBgColor : leftMsgBgColor;
    return isSelected ? selectedRightMsgBgColor : rightMsgBgColor;
}

Color HeroGradeBackgroundColorConfig::GetBackGroundColor(int star) {
    // OfGrade goes by position, so the list must stay in grade order: 3 stars give Grade3, and 7
    // give Grade1.
    return OfGrade(star, {Grade1, Grade2, Grade3, Grade4, Grade5});
}

Color HeroGradeTextColorConfig::GetTextColor(int star) {
    return OfGrade(star, {Grade1, Grade2, Grade3, Grade4, Grade5});
}

}  // namespace Orv
