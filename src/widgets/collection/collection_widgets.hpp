#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/components/collect_widget_preset.hpp"
#include "data/rows/attribute_rows.hpp"
#include "engine/base/color.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/framework/widget_animation_controller.hpp"

class CutImage;
class UIGray;

namespace Engine {
class Material;
}

namespace Engine::Ui {
class Animator;
class Button;
class Group;
class Image;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace Engine::Ui

namespace Orv {

using Data::EffectText;
using Data::EffectTexts;

// Hides every line, then shows one line for each effect text, in order, with the effect's name and its value. A line
// has `root`, `name` and `value`.
template <class Line>
void ShowEffectLines(const Data::AttributeJsonData& attribute, const std::vector<Line>& lines) {
    for (const Line& line : lines) line.root->SetActive(false);
    const std::vector<EffectText> texts = EffectTexts(attribute);
    if (texts.size() > lines.size())
        Engine::Log::Warning("[Collection] {} effects of attribute {}, but {} lines", texts.size(), attribute.ID(),
                             lines.size());
    for (size_t index = 0; index < texts.size() && index < lines.size(); ++index) {
        lines[index].root->SetActive(true);
        texts[index].row->SetTextByType1(*lines[index].name, *lines[index].value, texts[index].value);
    }
}

void RegisterCollectionWidgetComponents();

}  // namespace Orv

// The collection book: badges, buildings, heroes and troop types, one page each. The match stands still while it is
// open.
class CollectionMainWidget final : public Velora::UI::WidgetAnimationController {
public:
    enum class CollectType { Badge, Building, Hero, Soldier, Max };

    // Opens on the badge page.
    static Engine::Spawned<CollectionMainWidget> Create();

    // Only that page is on.
    void SwitchCollectType(CollectType type);

    void Describe(Engine::Fields& fields) override;
    // After the animation has moved, so that the book shows the alpha of this very frame.
    void OnLateFrame() override;

protected:
    void onHide() override;

private:
    void initialize();

    Engine::Ref<Engine::Ui::Button> closeBtn;
    Engine::Ref<Engine::Ui::Label> title;
    std::array<Engine::Ref<Engine::Ui::Toggle>, 4> tabs;
    std::array<Engine::Ref<Engine::SceneObject>, 4> pageRoots;
    std::array<Engine::Ref<Engine::Ui::Label>, 4> tabTitles, pageTitles;
    // The intro and outro fade the whole book through this image's alpha.
    Engine::Ref<Engine::Ui::Image> canvasGroupRefImg;
    Engine::Ref<Engine::Ui::Group> canvasGroup;
    Engine::Ref<Engine::Ui::Animator> animator;
    std::vector<Engine::Ref<Engine::SceneObject>> pages;
    bool wired = false;
};

// What every entry of a collection list has: a toggle that selects it, and a mark that shows it is selected. An
// entry is filled by the named message "Setup" with a CollectWidgetPreset.
class CollectItemWidget : public Engine::Component {
public:
    void Setup(const CollectWidgetPreset& preset);
    int TableID() const { return tableID; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDeactivate() override;
    bool OnNamedMessage(std::string_view name, const std::any& argument) override;

protected:
    // Fills what the entry shows from the row of `tableID`.
    virtual void Fill() = 0;
    // Grey and this colour for the title.
    static void ShowCollected(UIGray* gray, Engine::Ui::Label* title, bool collected,
                              const Engine::Color& collectedColor, const Engine::Color& unCollectColor);

    int tableID = 0;

private:
    void OnToggle(bool on);

    Engine::Ref<Engine::SceneObject> selectedMark;
    Engine::Ref<Engine::Ui::Toggle> selectToggle;
};

class CollectBadgeWidget final : public CollectItemWidget {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Fill() override;

    Engine::Ref<Engine::Ui::Image> icon;
    std::shared_ptr<Engine::Material> defaultMaterial, grayMaterial;
};

class CollectBuildingWidget final : public CollectItemWidget {
public:
    static constexpr std::string_view mainBuildingFrameName = "Board_Collection_Item_Building_Main";
    static constexpr std::string_view subBuildingFrameName = "Board_Collection_Item_Building_Minor";

    void Describe(Engine::Fields& fields) override;

private:
    void Fill() override;

    Engine::Ref<Engine::Ui::Image> icon, frame;
    Engine::Ref<Engine::Ui::Label> title;
    Engine::Ref<UIGray> gray;
    Engine::Color mainBuildingTextColor, subBuildingTextColor, unCollectTextColor;
};

// An entry with its name under its picture, in one colour when collected and another, greyed, when not.
class CollectNamedItemWidget : public CollectItemWidget {
public:
    void Describe(Engine::Fields& fields) override;

protected:
    void ShowName(int nameID, bool collected) const;

private:
    Engine::Ref<Engine::Ui::Label> title;
    Engine::Ref<UIGray> gray;
    Engine::Color normalTextColor, unCollectTextColor;
};

class CollectHeroWidget final : public CollectNamedItemWidget {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Fill() override;

    Engine::Ref<CutImage> icon;
};

class CollectSoldierWidget final : public CollectNamedItemWidget {
public:
    void Describe(Engine::Fields& fields) override;

private:
    void Fill() override;

    Engine::Ref<Engine::Ui::Image> icon;
};

// The badges side by side, with what the chosen one does. The toggle at index i stands for badge i + 1.
class BadgeWidget final : public Velora::UI::WidgetAnimationController {
public:
    struct Buff {
        void Describe(Engine::Fields& fields);

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Label> name, value;
    };

    static Engine::Spawned<BadgeWidget> Open();

    void updateInfo();
    void valueChanged(bool) { updateInfo(); }

    void Describe(Engine::Fields& fields) override;

private:
    void initialize();

    std::vector<Engine::Ref<Engine::Ui::Toggle>> icons;
    std::vector<Buff> buffInfos;
    Engine::Ref<Engine::Ui::Button> closeBtn;
    Engine::Ref<Engine::Ui::Image> infoIcon;
    Engine::Ref<Engine::Ui::Label> infoName;
    std::shared_ptr<Engine::Material> grayMaterial, defaultMaterial;
    Engine::Ref<Engine::Ui::ToggleGroup> toggleGroup;
    bool wired = false;
};
