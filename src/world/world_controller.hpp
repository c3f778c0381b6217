#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/message.hpp"
#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"

class WorldObjectData;
namespace Orv {
struct InGameData;
class UnitPtr;
}  // namespace Orv

// Where a world scene meets the server. It starts the terrain, fills the registry from the in-game data, and from then
// on applies every notification to the objects and their views. Its object also carries the WorldAgent and the
// CityArea. Fields: levelName.
class WorldController : public Engine::Component {
public:
    // Asks the camera to look at a place; the payload is a FocusCastleProxyData.
    static constexpr std::string_view FocusToWorldPosMsg = "FocusToWorldPosMsg";
    struct FocusCastleProxyData {
        float height = 50;
        Engine::Vec3 pos;
    };

    // The effect on the tapped hex.
    static constexpr int hexSelectFxID = 3;

    // Whether the last world was a story stage. It outlives the scene.
    static inline bool IsMysteryWorld = false;

    // None until a controller has started, and after it has gone.
    static WorldController* instance();

    // Holds every soldier, and the troops that came with the in-game data.
    Engine::SceneObject* rootSoldierObjects() const { return rootSoldierObjects_; }
    Engine::SceneObject* rootBuildingObjects() const { return rootBuildingObjects_; }
    Engine::SceneObject* rootDecalObjects() const { return rootDecalObjects_; }

    // Whether that unit's fight involves the local player, directly or through other fights.
    static bool CheckAssociation(int uid);
    // A reward: the hero joins the local player, in the castle with the lowest uid. Without a castle there is none.
    void AddHeroForEvent(int heroID);
    // Switches between the models and the flat map, by the main camera's height.
    void CheckWorldLod();

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;

    std::string levelName = "Terrain/Level/world";

protected:
    virtual void onGetInGameData(const Orv::InGameData& reply);
    virtual void PlayBGM();
    // For a unit that a notification has just added.
    virtual void AddUnitEffect(WorldObjectData& data);
    // A troop that three or more attackers surround.
    virtual void onSurround(const Orv::IMessage& message);

private:
    void InitTerrain();
    void Listen(bool on);

    // ---- Units (world_controller_units.cpp)
    void onUpdateUnit(const Orv::IMessage& message);
    void AddUnit(const Orv::UnitPtr& unit);
    void onMarchNotification(const Orv::IMessage& message);
    void onNotifyConfluence(const Orv::IMessage& message);
    void onNotifyStatTransformer(const Orv::IMessage& message);
    void onPlayerBuffer(const Orv::IMessage& message);
    void onUnitBuffer(const Orv::IMessage& message);

    // ---- Battles (world_controller_battles.cpp)
    static void UpdateAssociation(const Orv::UnitPtr& unit);
    static void RemoveAssociation(int uid);
    void onHurtUnit(const Orv::IMessage& message);
    void onUseSkill(const Orv::IMessage& message);
    void OnUnitBeKilled(const Orv::IMessage& message);

    // ---- The player's taps
    void focusToHexMsg(const Orv::IMessage& message);
    void onTapHex(const Orv::IMessage& message);
    void hexCompleted(Engine::Spawned<Engine::SceneObject> fx);
    void onCreateSquad(const Orv::IMessage& message);

    Engine::Ref<Engine::SceneObject> rootSoldierObjects_;
    Engine::Ref<Engine::SceneObject> rootBuildingObjects_;
    Engine::Ref<Engine::SceneObject> rootDecalObjects_;
    Engine::Ref<Engine::SceneObject> rootTeamObjects_;

    Engine::Spawned<Engine::SceneObject> hexFx;
    // Where that effect belongs; none while no hex is selected.
    std::optional<Engine::Vec3> hexFxPosition_;
    bool hexFxLoading_ = false;
    bool is2D = false;
};
