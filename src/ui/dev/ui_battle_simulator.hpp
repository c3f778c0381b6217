#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/v_ui_behaviour.hpp"

namespace Engine {
class Template;
namespace Ui {
class Button;
class DropDown;
class Label;
class TextField;
class Toggle;
}  // namespace Ui
}  // namespace Engine

namespace Orv {

namespace Data {
class HeroJsonData;
class SoldierJsonData;
}  // namespace Data

// One line of the battle simulator's squad list; its button looks at the squad.
class SoldierInfo final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Setup(const std::string& name, const std::string& soldierType, int amount, float speed, int uid,
               std::function<void(int)> action);

    int Uid() const { return _uid; }

private:
    Engine::Ref<Engine::Ui::Button> _select;
    Engine::Ref<Engine::Ui::Label> _actorName, _soldierType, _amount, _speed;
    int _uid = 0;
};

// The battle test scene's screen: squads of a chosen hero, soldier type and amount are made for the player, and a
// set of squads is saved to and loaded from the squad file in the data folder.
class UIBattleSimulator final : public Velora::UI::VUIBehaviour {
public:
    static constexpr std::string_view kSquadFile = "BattleSimulator.dat";
    static constexpr Engine::Vec3 kStart{90, 0, -125};

    struct Data {
        // With the model root of each squad made.
        std::function<void(Engine::SceneObject*)> onFinish;
    };

    struct SquadData {
        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(heroID, soldierID, num, uid, posX, posY, posZ, speed, heroName, soldierName);
        }
        Engine::Vec3 pos() const { return {posX, posY, posZ}; }
        void SetPos(Engine::Vec3 position) { posX = position.x, posY = position.y, posZ = position.z; }

        int heroID = 0, soldierID = 0, num = 0, uid = 0;
        float posX = 0, posY = 0, posZ = 0, speed = 0;
        std::string heroName, soldierName;
    };

    struct SaveData {
        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(squadDatas);
        }
        // Takes each squad's position from where its army stands now.
        void Save();

        std::vector<SquadData> squadDatas;
    };

    static std::filesystem::path SquadFile() { return kSquadFile; }

    void Describe(Engine::Fields& fields) override;
    void InitUI(const std::any& initData) override;
    void OnStart() override;

    void CreateSquad(int heroID, int soldierID, int num, float speed, const std::string& heroName,
                     const std::string& soldierName, Engine::Vec3 pos);
    // Writes the squads, with their positions now, to the squad file; false, logged, when that failed.
    bool SaveSquads();
    // Replaces every army by the file's squads. A missing or unreadable file changes nothing.
    void LoadSquads();

    const SaveData& Squads() const { return _saveData; }

private:
    // Only the name and the row are read.
    template <class Row>
    struct ActorData {
        std::string name;
        std::shared_ptr<const Row> jsonData;
        int amount = 0;
        float speed = 0;
    };

    void CreateCurrentSquad();

    std::optional<Data> _data;
    // Shown for the squad's strength, but a squad takes it from its hero and soldier rows.
    Engine::Ref<Engine::Ui::TextField> _inputHP, _inputAtk, _inputDef, _inputAtkSpan;
    Engine::Ref<Engine::Ui::TextField> _inputAmount, _inputSpeed;
    Engine::Ref<Engine::Ui::Button> _btnCreatSquad, _btnSave, _btnLoad;
    Engine::Ref<Engine::Ui::DropDown> _heroList, _soldierTypeList;
    std::shared_ptr<Engine::Template> _soldierInfoTemplate;
    Engine::Ref<Engine::SceneObject> _root;
    std::map<int, ActorData<Orv::Data::HeroJsonData>> _heroDatas;
    std::map<int, ActorData<Orv::Data::SoldierJsonData>> _soldierDatas;
    ActorData<Orv::Data::HeroJsonData> _currentHeroData;
    ActorData<Orv::Data::SoldierJsonData> _currentSoldierData;
    // The sides of the layout: every squad is the player's, whichever is on.
    Engine::Ref<Engine::Ui::Toggle> _toggleATeam, _toggleBTeam;
    Engine::Ref<Engine::SceneObject> _content;
    int _amount = 10000;
    float _speed = 1;
    SaveData _saveData;
};

}  // namespace Orv
