#pragma once

#include <string_view>

// The game-wide message types of the bus. A type that belongs to one class is a constant of that class.
namespace Orv::MessagesConfig {

// Without a payload.
inline constexpr std::string_view PerformanceChanged = "PerformanceChanged";
inline constexpr std::string_view TapNothing = "TapNothing";
inline constexpr std::string_view SwipeTap = "SwipeTap";
inline constexpr std::string_view CameraMoving = "CameraMoving";
inline constexpr std::string_view CancelConnectMessage = "CancelConnectMessage";
inline constexpr std::string_view CloseBackGround = "CloseBackGround";
inline constexpr std::string_view HideLoadingMessage = "HideLoadingMessage";
inline constexpr std::string_view WorldAgentInitialized = "WorldAgentInitialized";
inline constexpr std::string_view UpdateGoldGrow = "UpdateGoldGrow";

// With the payload that the comment names.
inline constexpr std::string_view TapHexID = "TapHexID";                      // Vector2i: the hex address
inline constexpr std::string_view SelectHexID = "SelectHexID";                // SelectHexProxy
inline constexpr std::string_view SwitchWorldLOD = "SwitchWorldLOD";          // bool: true for the flat map
inline constexpr std::string_view AddWorldObjectData = "AddWorldObjectData";  // shared_ptr<WorldObjectData>
inline constexpr std::string_view RemoveWorldObjectData = "RemoveTroops";     // int: the uid
inline constexpr std::string_view SwipeEnd = "SwipeEnd";                      // the gesture's finger
inline constexpr std::string_view TapObject = "TapObject";                    // Ref<SceneObject>: what was picked
inline constexpr std::string_view SwitchSceneMessage = "SwitchSceneMessage";  // bool: true for an additive load
inline constexpr std::string_view SelectBigMapObject = "SelectBigMapObject";  // shared_ptr<WorldObjectData>
inline constexpr std::string_view UpdateGold = "UpdateGold";                  // int: the new amount
inline constexpr std::string_view AddStronghold = "AddStronghold";            // the new Stronghold
inline constexpr std::string_view StudyCultureSkill = "StudyCultureSkill";    // int: the culture-tree row
inline constexpr std::string_view AssignNavMeshAgentToUnitOnServer = "AssignNavMeshAgentToUnitOnServer";  // unit
inline constexpr std::string_view OccupyStronghold = "OccupyStronghold";  // int: the stronghold's uid

// Reserved: nothing posts these or listens to them.
inline constexpr std::string_view TestMessageID = "ToggleMessage";
inline constexpr std::string_view ResolutionChanged = "ResolutionChanged";
inline constexpr std::string_view MoveToHexID = "MoveToHex";
inline constexpr std::string_view ChangeWorldCenterID = "ChangeWorldCenter";
inline constexpr std::string_view ShiftWorldCenterID = "ShiftWorldCenter";
inline constexpr std::string_view OutOfLODRangeID = "OutOfLODRange";
inline constexpr std::string_view WorldLoopID = "WorldLoopID";
inline constexpr std::string_view ShowResMaskID = "ShowResMaskID";
inline constexpr std::string_view AdditionalObjectMsg = "AdditionalObjectMsg";
inline constexpr std::string_view RemoveAdditionalObjectMsg = "RemoveAdditionalObjectMsg";
inline constexpr std::string_view RefreshWorldArmyData = "RefreshWorldArmyData";
inline constexpr std::string_view OnWorldMainWidgetRefreshView = "OnWorldMainWidgetRefreshView";
inline constexpr std::string_view ChangeHexID = "ChangeHexID";
inline constexpr std::string_view ShowConstructionArea = "ShowConstructionArea";
inline constexpr std::string_view FoucsConstructionArea = "FoucsConstructionArea";
inline constexpr std::string_view HideConstructionArea = "HideConstructionArea";
inline constexpr std::string_view RotateSceneObject = "RotateSceneObject";
inline constexpr std::string_view AddEnvObjectMsg = "AddEnvObjectMsg";
inline constexpr std::string_view RemoveEnvObjectMsg = "RemoveEnvObjectMsg";
inline constexpr std::string_view UpdateUnLockArea = "UpdateUnLockArea";
inline constexpr std::string_view ShowPathFindResult = "ShowPathFindResult";
inline constexpr std::string_view AnimatorFinishEvent = "AnimatorFinishEvent";
inline constexpr std::string_view CloseUI = "CloseUI";
inline constexpr std::string_view YesMessageDone = "YesMessageDone";
inline constexpr std::string_view RegisterListener = "RegisterListener";
inline constexpr std::string_view UpgradeSceneGrids = "UpgradeSceneGrids";
inline constexpr std::string_view UpdateBlockList = "UpdateBlockList";
inline constexpr std::string_view PlayerManager = "PlayerManager";

}  // namespace Orv::MessagesConfig
