#pragma once

#include <functional>

#include "proto/ClientModelIDs.pb.h"
#include "proto/GameModel.pb.h"
#include "widgets/hud/world_hud_widget.hpp"

class CutImage;
namespace Engine::Ui {
class Label;
}

// A squad in the squad window: the portrait of its hero.
class MarchSelectionHeroIcon final : public Engine::Component {
public:
    struct Data {
        int id = 0;
        std::vector<Orv::Arms> arms;
        std::function<void(const Data&)> onClick, onClickAddSquad;
    };

    void Setup(Data data);
    void onClick() const;
    void onClickAddSquad() const;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override { _data = {}; }

private:
    Engine::Ref<CutImage> _icon;
    Engine::Ref<Engine::Ui::Button> _btn;
    // Which of the two its button does, as the template says.
    bool addsSquad = false;
    Data _data;
};

// The preset squads that can be sent at an object, raised and marching at once.
class BigMapTroopsWindows final : public WorldHudWidgetBase {
public:
    struct CheckPannel {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root, addSquadRoot, marchRoot;
        Engine::Ref<Engine::Ui::Label> addSquadInfo, marchSquadInfo, marchLoadingInfo;
        Engine::Ref<Engine::Ui::Button> btnMarch, btnAddSquad;
    };

    // It stays where its template puts it: it does not follow the object.
    static Engine::Spawned<BigMapTroopsWindows> Create(WorldObjectData& object);

    // Reads a preset squad of the in-game settings; a row of fewer than nine fields gives none.
    void onCreateSquad(int id);
    const std::vector<MarchSelectionHeroIcon::Data>& squads() const { return _squadData; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

private:
    CheckPannel _checkPannel;
    Engine::Ref<Engine::SceneObject> _contentRoot;
    Engine::Ref<MarchSelectionHeroIcon> _iconAddSquad;
    std::shared_ptr<Engine::Template> _iconHeroTemplate;
    Engine::Ref<Engine::Ui::Button> _closeBtn;
    std::vector<MarchSelectionHeroIcon::Data> _squadData;
    // Nothing sets it, so the squads carry no end position.
    Orv::Vector3s _targetPos;
};
