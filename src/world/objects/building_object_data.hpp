#pragma once

#include <string_view>

#include "data/json_row.hpp"
#include "world/hex/hex_types.hpp"
#include "world/objects/world_object_data.hpp"

class BuildingStatusWidget;
class PillarLink;
namespace Orv::Data {
class BuildingJsonData;
}

// What castles and buildings share: a model from the building table, a status widget, and a hex on which the scenery
// gives way.
class StructureObjectData : public WorldObjectData {
public:
    void UpdateUnit(Orv::UnitPtr unit) override;
    void SetVisible(bool visible) override;
    void DestroyWidget() override;
    void Delete() override;

protected:
    using WorldObjectData::WorldObjectData;

    // None when the table lacks it.
    Orv::Data::RowPtr<Orv::Data::BuildingJsonData> Row() const;
    Vector2i HexAddress() const;
    void CreateView(std::string_view prefix, Engine::Vec3 position);
    void CreateStatusWidget();
    void BlockHex();
    // The rumble and the jolt of its fall.
    void Crash();
    // Once, when the unit is first seen broken. It must end in the object's removal.
    virtual void Collapse() = 0;

private:
    Engine::Spawned<BuildingStatusWidget> buildingWidget_;
    bool collapsed_ = false;
};

// A building on the map. Walls and gates join the pillars beside them. A broken one leaves the registry at once.
class BuildingObjectData final : public StructureObjectData {
public:
    explicit BuildingObjectData(Orv::UnitPtr unit) : StructureObjectData(std::move(unit)) {}

    // None unless it is a pillar.
    PillarLink* Pillar() const { return pillar_; }
    void SetPillar(Engine::Ref<PillarLink> pillar) { pillar_ = pillar; }

    // Walls are never hidden.
    void SetVisible(bool visible) override;
    void Delete() override;

private:
    void Construct(EUpdateType updateType) override;
    void SetupFormationUnit(Engine::Vec3 position) override { CreateView("BuildingUnit", position); }
    void Collapse() override;

    void Build(const Orv::Data::BuildingJsonData& row, bool isCraft);
    void JoinPillars();
    void BecomePillar();
    void SpawnRuin() const;

    Engine::Ref<PillarLink> pillar_;
};

// A broken castle sinks into the ground before it leaves the registry.
class CastleObjectData final : public StructureObjectData {
public:
    explicit CastleObjectData(Orv::UnitPtr unit) : StructureObjectData(std::move(unit)) {}

private:
    void Construct(EUpdateType updateType) override;
    void SetupFormationUnit(Engine::Vec3 position) override { CreateView("CastleUnit", position); }
    void Collapse() override;
};
