#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"

// The screens, the layers that they and the widgets lie on, and the constants that they share.
namespace Orv::UIConfig {

enum class UIID {
    None = 0,
    UILogin = 10,
    UIMain = 11,
    UICraftBuilding = 12,
    UISelectBuilding = 13,
    UICultureTree = 14,
    UIBattleSimulator = 15,
    UIStory = 16,
    UIMap = 17,
};

// From back to front.
enum class UILevel {
    BackGround = 0,
    ScaleHud = 1,
    Common = 2,
    Const = 3,
    PopUI = 4,
    Toast = 5,
    Forward = 6,
    // No layer: the widget goes under the parent that its creator names.
    SnapParent = 7,
};

// A screen is hidden by moving it to HidePosition; it stays active.
enum class HideType { Offset = 0 };

// Which text of a string row is wanted.
enum class StringType { Words = 0, Text1 = 1, Text2 = 2, Text3 = 3 };

inline constexpr std::string_view ResourceRoot = "Prefab/UI/";
inline constexpr std::string_view ResourceSpriteAtlasRoot = "Prefab/UI/DynamicLoadingSprites/item/";
inline constexpr std::string_view DynamicHeroIconPath = "Prefab/UI/DynamicLoadingSprites/Hero/";
inline constexpr std::string_view PeopleIconName = "i_main_people";

// In seconds.
inline constexpr int UIDestroyTime = 10;

inline const Engine::Vec3 HidePosition{20000, 0, 0};
inline const Engine::Vec3 ShowPosition{0, 0, 0};

// One row of the screen table.
struct UIData {
    explicit UIData(std::string_view screenClass) : fileName(screenClass), type(screenClass) {}

    // The template under ResourceRoot, and the name of its instance.
    std::string fileName;
    // Whether hidden screens are destroyed right after this one is shown.
    bool callDestroyProcess = false;
    UILevel uiLevel = UILevel::Common;
    // The screens that are opened together with this one.
    std::vector<UIID> appendsUI;
    // The screen's component, by its name in the component registry.
    std::string type;
};

// Every id but None has a row.
const std::map<UIID, UIData>& uiSettings();

}  // namespace Orv::UIConfig
