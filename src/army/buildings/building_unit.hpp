#pragma once

#include <string_view>
#include <vector>

#include "army/formation_unit.hpp"
#include "core/message.hpp"

class BattleSkillEffect;
class DefenceTower;

// A building or castle on the map. One whose model has a sprite figure fights as a tower, and any other through its
// skill effect.
class BuildingUnit final : public FormationUnit {
public:
    void SetUnit(Orv::UnitPtr unit) override;
    void CreateBuilding(std::string_view name, bool isCraft) override;

    bool enableDefenceTower() const;
    void SetEnableDefenceTower(bool enabled);

    // Breadth first from the given nodes, and depth first from one; both include where they start.
    static Engine::SceneObject* GetChildByNameByWide(std::string_view name, std::vector<Engine::SceneObject*> nodes);
    static Engine::SceneObject* GetChildByNameByDepth(std::string_view name, Engine::SceneObject& node);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void onOccupyStronghold(const Orv::IMessage& message);
    void DelayPlayOccupy();

    Engine::Ref<BattleSkillEffect> _battleSkillEffect;
    Engine::Ref<DefenceTower> _defenceTower;
};

// A castle that only stands there: it has the models of a building and none of its battle effects.
class CastleUnit final : public FormationUnit {};
