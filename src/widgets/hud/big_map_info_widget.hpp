#pragma once

#include "widgets/hud/world_hud_widget.hpp"
#include "widgets/ui_units.hpp"

class CutImage;
namespace Pellix::CoreClasses {
class PxJsonDictionary;
}
namespace Engine::Ui {
class Label;
class Slider;
class Toggle;
}  // namespace Engine::Ui

// The bubble beside a tapped object of the map, with an arrow that points at it. It keeps to the screen, on the side
// of the object that has more room.
class BigMapInfoWidget : public WorldHudWidgetBase {
public:
    // One arrow on each edge of the bubble; one is shown.
    struct ArrowSet {
        enum class ArrowType { Top, Bottom, Right, Left };

        void Describe(Engine::Fields& fields);
        // Slides the arrow along its edge to the point, in the arrows' own space.
        void Enable(ArrowType type, Engine::Vec2 pointTo);
        Engine::SceneObject& Root();

        Engine::Ref<Engine::SceneObject> Top, Bottom, Right, Left;
        Engine::Ref<Engine::SceneObject> root;
    };

    // A bubble for a barbarian or a barbarians' base; none for anything else.
    static Engine::Spawned<BigMapInfoWidget> Create(WorldObjectData& object);
    // The caption of the action button.
    static int GetActionStringID(const WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    void Show() override;

    virtual void OnClickInfoBtn() {}
    virtual void OnClickBookmarkBtn() {}
    virtual void OnClickShareBtn() {}
    // Asks for a squad to send at the object.
    virtual void OnClickActionBtn();

    // Beside that point of the screen, on the side away from where the player tapped.
    void updateHUDPosition(Engine::Vec2 screenPos) override;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    template <class Kind>
    static Engine::Spawned<Kind> Open(WorldObjectData& object, Orv::SpawnConfig::UIWidgetEnum id);

    void onHide() override;
    // The shared set-up, and the action button captioned for that object.
    void SetupWithAction(WorldObjectData& object);

    Engine::Ref<Engine::Ui::Label> title, coordinate;
    Engine::Ref<CutImage> icon;
    Engine::Ref<Engine::Ui::Button> infoBtn, bookmarkBtn, shareBtn;
    UIButtonUnit actionBtn;
    ArrowSet arrow;
    float displayOffset = 100;
    std::shared_ptr<const Pellix::CoreClasses::PxJsonDictionary> jsonData;

private:
    void ComputeScreenCorners();

    Engine::Ref<Engine::SceneObject> rootRect;
    Engine::Vec2 clickTimeScreenPos;
    Engine::Vec2 minScreenPos, maxScreenPos;
    bool computeScreenPosFinish = false;
    // The corners move when the window is resized.
    Engine::IVec2 computedFor;
};

// The bubble of something that can be attacked.
class AttackInfoWidget final : public BigMapInfoWidget {
public:
    static Engine::Spawned<AttackInfoWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Toggle> stayPositionToggle;
    Engine::Ref<Engine::Ui::Label> time;
};

// The bubble of a place that can be gathered from.
class GatherInfoWidget final : public BigMapInfoWidget {
public:
    struct GatherProcess {
        void Describe(Engine::Fields& fields);
        void Set(bool enable, const std::string& text, float progress) const;

        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Ui::Label> content;
        Engine::Ref<Engine::Ui::Slider> value;
    };

    static Engine::Spawned<GatherInfoWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    void Describe(Engine::Fields& fields) override;

private:
    UITitleContentUnit reserves, gatherer, owner;
    GatherProcess gatherProcess;
};

// The bubble of a place that can be visited, with what it is.
class VisitInfoWidget final : public BigMapInfoWidget {
public:
    static Engine::Spawned<VisitInfoWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;
    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Label> description;
};
