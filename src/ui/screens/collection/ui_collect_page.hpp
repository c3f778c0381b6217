#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/message.hpp"
#include "data/json_row.hpp"
#include "engine/scene/component.hpp"
#include "resources/spawn_config.hpp"
#include "widgets/ui_units.hpp"

class CutImage;
class UIGray;

namespace Engine {
class Material;
}

namespace Engine::Ui {
class Box;
class Image;
class Label;
class RecycledList;
class ToggleGroup;
}  // namespace Engine::Ui

namespace Orv::Data {
class BadgeJsonData;
class BuildingJsonData;
class HeroJsonData;
class SoldierJsonData;
}  // namespace Orv::Data

// A page of the collection book: a list of entries, one of them selected, and what the book knows of that one.
// The rows and the list are made afresh each time that the page is switched on, with the first entry selected. A page
// without rows selects none and shows an empty information area.
class UICollectPage : public Engine::Component {
public:
    // Posted at once by an entry that is selected, with its table id.
    static constexpr std::string_view SelectChanged = "SelectChanged";

    int SelectedID() const { return selectedID; }
    // Lays out the information area now.
    void RebuildLayout() const;

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // The rows, in the order of the list.
    virtual void RefreshDatas() {}
    virtual void RefreshUnitList() {}
    virtual void RefreshInfo(int /*tableID*/) {}

    // Binds the list to these rows, shown by entries of that kind, and fills it from the first row.
    template <class Row>
    void RefillList(Orv::SpawnConfig::UIWidgetEnum cell, const std::vector<Orv::Data::RowPtr<Row>>& rows) {
        listedIDs.clear();
        for (const auto& row : rows) listedIDs.push_back(row->ID());
        RefillListedIDs(cell);
    }

    Engine::Ref<Engine::Ui::RecycledList> scrollRect;
    Engine::Ref<Engine::Ui::ToggleGroup> toggleGroup;
    std::vector<Engine::Ref<Engine::Ui::Box>> rebuildLayouts;
    int selectedID = 0;

private:
    void RefillListedIDs(Orv::SpawnConfig::UIWidgetEnum cell);
    // Hands the row's entry its preset; other indexes are ignored.
    void ProvideData(Engine::SceneObject& cell, int index);
    void OnSelectChanged(const Orv::IMessage& message);

    std::vector<int> listedIDs;
};

// Ordered by id, collected ones first where `collected` says so.
template <class Row>
void SortCollectRows(std::vector<Orv::Data::RowPtr<Row>>& rows, auto collected) {
    std::ranges::stable_sort(rows, [&](const auto& left, const auto& right) {
        const bool leftIn = collected(left->ID()), rightIn = collected(right->ID());
        return leftIn != rightIn ? leftIn : left->ID() < right->ID();
    });
}

class UICollectBadge final : public UICollectPage {
public:
    struct BuffInfo {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Label> name, value;
    };

    const std::vector<Orv::Data::RowPtr<Orv::Data::BadgeJsonData>>& Rows() const { return badgeDatas; }
    void Describe(Engine::Fields& fields) override;

private:
    void RefreshDatas() override;
    void RefreshUnitList() override;
    void RefreshInfo(int tableID) override;

    std::vector<Orv::Data::RowPtr<Orv::Data::BadgeJsonData>> badgeDatas;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Label> infoName, info;
    std::vector<BuffInfo> buffInfos;
    std::shared_ptr<Engine::Material> defaultMaterial, grayMaterial;
};

class UICollectBuilding final : public UICollectPage {
public:
    struct BuffInfo {
        void Describe(Engine::Fields& fields);

        UIIconUnit iconUnit;
        Engine::Ref<Engine::Ui::Label> title;
    };

    const std::vector<Orv::Data::RowPtr<Orv::Data::BuildingJsonData>>& Rows() const { return buildingDatas; }
    void Describe(Engine::Fields& fields) override;

private:
    void RefreshDatas() override;
    void RefreshUnitList() override;
    void RefreshInfo(int tableID) override;

    std::vector<Orv::Data::RowPtr<Orv::Data::BuildingJsonData>> buildingDatas;
    Engine::Ref<Engine::Ui::Image> buildingIcon;
    Engine::Ref<Engine::SceneObject> iconMain, iconMinor;
    Engine::Ref<Engine::Ui::Label> buildingName, info;
    BuffInfo buff1, buff2;
    Engine::Ref<UIGray> gray;
};

class UICollectHero final : public UICollectPage {
public:
    struct SkillInfo {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Image> icon;
        Engine::Ref<Engine::Ui::Label> title, context;
    };

    const std::vector<Orv::Data::RowPtr<Orv::Data::HeroJsonData>>& Rows() const { return heroDatas; }
    void Describe(Engine::Fields& fields) override;

private:
    void RefreshDatas() override;
    void RefreshUnitList() override;
    void RefreshInfo(int tableID) override;

    std::vector<Orv::Data::RowPtr<Orv::Data::HeroJsonData>> heroDatas;
    Engine::Ref<CutImage> heroIcon;
    Engine::Ref<Engine::Ui::Image> soliderTypeIcon;
    Engine::Ref<Engine::Ui::Label> heroName, heroInfo;
    std::vector<SkillInfo> skillInfos;
    Engine::Ref<UIGray> gray;
};

class UICollectSoldier final : public UICollectPage {
public:
    const std::vector<Orv::Data::RowPtr<Orv::Data::SoldierJsonData>>& Rows() const { return soldierDatas; }
    void Describe(Engine::Fields& fields) override;

private:
    void RefreshDatas() override;
    void RefreshUnitList() override;
    void RefreshInfo(int tableID) override;

    std::vector<Orv::Data::RowPtr<Orv::Data::SoldierJsonData>> soldierDatas;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<UIGray> gray;
    Engine::Ref<Engine::Ui::Label> soldierName, info, atk, def, life, move, range;
};
