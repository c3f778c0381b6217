#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/rows/culture_rows.hpp"
#include "engine/base/delegate.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/routine.hpp"

class UIGray;
namespace Engine {
class ParticleSystem;
}
namespace Engine::Ui {
class Box;
class Button;
class Image;
class Label;
}  // namespace Engine::Ui

// Anything drawn on the culture tree: a node or a line, in one of the states of CultureUnitStatus.
class CultureUIUnit : public Engine::Component {
public:
    using UnitStatus = CultureUnitStatus;
    enum class UnitType { Culture = 0, SkillPoint = 1, Linkline = 2 };

    UnitStatus unitStatus() const { return unitStatus_; }
    Engine::Ui::Box* RectTrans() const { return rectTrans_; }

    virtual UnitType unitType() const = 0;
    virtual void SetStatus(UnitStatus status) { unitStatus_ = status; }
    virtual void RefreshView() {}

    void OnCreate() override;

protected:
    // Lifts the effects below `object` above the canvas that draws this unit.
    void LiftEffects(Engine::SceneObject& object) const;

    UnitStatus unitStatus_ = UnitStatus::Lock;
    Engine::Ref<Engine::Ui::Box> rectTrans_;
};

// A node that the player can tap: a culture or a technology, with the id of its table row.
class SkillPointBaseUnit : public CultureUIUnit {
public:
    int ID() const { return tableID; }
    int Pattern() const { return pattern; }
    const std::string& Description() const { return description; }

    UnitType unitType() const override { return UnitType::SkillPoint; }
    virtual void SetTableID(int id);
    virtual void SetPattern(int p) { pattern = p; }
    // The node's name, or empty without a row.
    virtual std::string GetDescription();
    // The only action of a tap.
    void SetButtonAction(Engine::Delegate<> action);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

protected:
    Engine::Ref<Engine::Ui::Button> Btn;
    Engine::Ref<Engine::Ui::Label> descriptionUI;
    int tableID = 0;
    int pattern = 0;
    // What the node was last drawn with; it outlives pooling.
    UnitStatus unitViewStatus = UnitStatus::Lock;
    std::string description;
};

// A technology drawn large (pattern 0) or middling (pattern 1), in its colour, framed by its state.
class SkillPointUnit final : public SkillPointBaseUnit {
public:
    static constexpr std::array<std::string_view, 3> frameNames{"technology_lock_frame", "technology_unlock_frame",
                                                                "technology_frame"};
    static constexpr int kUnlockEffect = 3002, kLearnedEffect = 3001;

    void SetPattern(int p) override;
    // The first drawing is at once and quiet; a change of state waits for the line to arrive and then flares.
    void RefreshView() override;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Routine DelayRefresh(float delay, bool changed);

    Engine::Ref<Engine::Ui::Image> bgImg, icon, frame;
    Engine::Ref<Engine::SceneObject> mask;
    Engine::Ref<UIGray> gray;
    Engine::RoutineHandle refreshing_;
    bool initViewFinish = false;
};

// A technology drawn as a small light.
class SmallSkillPointUnit final : public SkillPointBaseUnit {
public:
    static constexpr std::string_view unlockBgName = "ligh_point02";
    static constexpr std::string_view lockBgName = "ligh_point01";

    void RefreshView() override;
    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Image> bgImg;
};

// A culture; the first of a tree is its centre. It is always learned, and is drawn by SetStatus.
class CultureSkillPointUnit final : public SkillPointBaseUnit {
public:
    UnitType unitType() const override { return UnitType::Culture; }
    bool IsCenterCulture() const { return pattern == 1; }
    bool IsGeneralCurture() const;

    std::string GetDescription() override;
    void SetStatus(UnitStatus status) override;
    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Image> icon;
    Orv::Data::RowPtr<CultureTreeCivJsonData> jsonData;
};

// The line between two nodes. It lies at its start node and reaches to its end node; a link that forms while it is
// shown grows along it, with a spark at its tip.
class SkillLinkLine final : public CultureUIUnit {
public:
    static constexpr int kLinkEffect = 3003;

    UnitType unitType() const override { return UnitType::Linkline; }
    SkillPointBaseUnit* StartPoint() const { return startPoint_; }
    SkillPointBaseUnit* EndPoint() const { return endPoint_; }
    float CurLinkLength() const { return curLinkLength; }
    float FinalLength() const { return finalLength; }

    // Both ignore no node.
    void SetStartPoint(SkillPointBaseUnit* node);
    void SetAnchor(SkillPointBaseUnit* node);
    void SwitchStartEndPoint();
    void SetStatus(UnitStatus status) override;
    void RefreshView() override;

    void Describe(Engine::Fields& fields) override;
    void OnDispose() override;

private:
    Engine::Routine UpdateBody();

    Engine::Ref<Engine::Ui::Box> lineBody, lineEnd;
    Engine::Ref<Engine::Ui::Image> img, connectLineImg, unconnectLineImg;
    Engine::Ref<SkillPointBaseUnit> startPoint_, endPoint_;
    Engine::Ref<Engine::ParticleSystem> fx;
    Engine::RoutineHandle updating_;
    float curLinkLength = 0;
    float finalLength = 0;
    float passTime = 999;
    bool initViewFinish = false;
};
