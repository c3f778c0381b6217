#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ai/players/ai_player_base.hpp"
#include "core/message.hpp"
#include "engine/scene/component.hpp"
#include "simserver/database/unit_grid.hpp"
#include "simserver/exchanges.hpp"
#include "world/player.hpp"

// The way in to the AI: gives each player that acts on its own an AI, hands it that player's units as the server
// announces them, and ticks it every frame.
class AIManager final : public Engine::Component {
public:
    enum class emAiType { LocalPlayer = 0, Barbarian = 1, Mystery = 2, WorldPlayer = 3, StagePlayer = 4 };

    using Players = std::vector<Orv::Data::PlayerPtr>;

    // The scene's manager, made on first use; none only while the scene is torn down.
    static AIManager* Instance();

    void CreateWorldAI(const Players& players, const Orv::InGameData& reply);
    void CreateMysteryAI(const Players& players, const Orv::InGameData& reply);
    void CreateWorldStageAI(const Players& players);
    void CreateAI(int64_t playerId, emAiType kind);
    void RemoveAI(int64_t playerId);
    void ClearAI();
    // Starts listening to the server.
    void Init();

    void AssignUnitToAI(const Orv::UnitPtr& unit, Orv::NE_UpdateUnitS::EUpdateType updateType);
    void SwitchUnitAI(Orv::Unit::EType kind, int uid, MysteryAI aiType);
    // Needed before a unit changes owner, or its old owner goes on commanding it.
    void ClearUnitAI(int uid);
    // For developers: points the camera at a unit and logs where it is.
    static void FocusUnit(int uid);

    const std::vector<std::shared_ptr<AIPlayerBase>>& GetAllPlayerAI() const { return mPlayerAIList; }
    Vector2i MinHex() const { return mMinHex; }
    Vector2i MaxHex() const { return mMaxHex; }

    // Every unit but the scenery, where it stands; good until the next request.
    const UnitGrid& UnitsNow();

    void OnFrame() override;
    void OnDispose() override;

private:
    void AssignAll(const Orv::InGameData& reply);
    void OnUnitUpdate(const Orv::IMessage& message);
    void OnAssignNavAgent(const Orv::IMessage& message);

    std::unordered_map<int64_t, std::shared_ptr<AIPlayerBase>> mPlayerAIDict;
    std::vector<std::shared_ptr<AIPlayerBase>> mPlayerAIList;
    Vector2i mMinHex;
    Vector2i mMaxHex;
    bool mIsInited = false;

    // Units move only between ticks, so one grid serves a tick's searches until a unit comes or goes.
    std::optional<UnitGrid> grid_;
    double gridTime_ = 0;
};
