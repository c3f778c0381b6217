#pragma once

#include <string_view>

#include "engine/base/color.hpp"

// The fixed colours of the UI.
namespace Orv {

namespace ColorConfig {

// What hexToColor gave last.
inline Engine::Color convertColor{0, 0, 0, 0};

// "#RRGGBB" or "#RRGGBBAA"; white for a text that is no colour. Main thread only.
inline Engine::Color hexToColor(std::string_view hex) {
    return convertColor = Engine::Color::FromHex(hex).value_or(Engine::kWhite);
}

extern const Engine::Color self, alliance, hostile, gather, backHome;
extern const Engine::Color attributeEnhance, attributeDecrease, lackResourceNumber;

}  // namespace ColorConfig

namespace BuildingCardColorConfig {
extern const Engine::Color titleUnlockColor, titleLockColor, attributeUnlockColor, attributeLockColor;
extern const Engine::Color positiveValue, negativeValue;
}  // namespace BuildingCardColorConfig

namespace HeroWidgetColorConfig {
extern const Engine::Color SelfTextColor, OthersTextColor;
}

namespace TechIconColorConfig {
extern const Engine::Color usingTechColor, notUsingTechColor, whiteMaskColor, blackMaskColor;
}

namespace GuildMessageColorConfig {
extern const Engine::Color leftMsgBgColor, selectedLeftMsgBgColor, rightMsgBgColor, selectedRightMsgBgColor;
Engine::Color GetMessageColor(bool isLeftMsg, bool isSelected);
}  // namespace GuildMessageColorConfig

namespace GuildTowerMasterInfoColorConfig {
extern const Engine::Color assignedBgColor, assignedTextColor, unassignedBgColor, unassignedTextColor;
}

namespace HeroFormationColorConfig {
extern const Engine::Color formationWhiteMaskColor, formationBlackMaskColor;
}

// A number of stars without a grade counts as the first.
namespace HeroGradeBackgroundColorConfig {
extern const Engine::Color Grade1, Grade2, Grade3, Grade4, Grade5;
Engine::Color GetBackGroundColor(int star);
}  // namespace HeroGradeBackgroundColorConfig

namespace HeroGradeTextColorConfig {
extern const Engine::Color Grade1, Grade2, Grade3, Grade4, Grade5;
Engine::Color GetTextColor(int star);
}  // namespace HeroGradeTextColorConfig

namespace WorldCastleNameColorConfig {
extern const Engine::Color self, alliance, hostile, gather;
}

}  // namespace Orv
