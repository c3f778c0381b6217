#pragma once

#include <tsl/ordered_map.h>

#include <array>

#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "ui/framework/v_ui_behaviour.hpp"

class CutImage;
class TextCurve;
namespace Engine::Ui {
class Animator;
class Button;
class Label;
}  // namespace Engine::Ui

// A chain of conversations, page by page, over the paused map. What the answers change is applied at its end.
class UIStory final : public Velora::UI::VUIBehaviour {
public:
    // The show parameter.
    struct InitData {
        int id = 0;
        Engine::Delegate<> onFinish;
    };

    static void Open(int id, Engine::Delegate<> onFinish);
    static UIStory* instance() { return _instance; }

    void Setup(InitData data);
    void NextPage();
    void OnClick(int targetID, int value, int nextID);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    void OnShow(const std::any& showParam) override;
    void onSameShow(const std::any& showParam) override;
    void OnHide() override;
    void optionButtonHook(int optionIndex, int targetID, int value, int nextID);
    void ForgetAnswers() const;
    void EndChain();

    static inline Engine::Ref<UIStory> _instance;

    Engine::Ref<CutImage> _icon;
    Engine::Ref<Engine::Ui::Label> _info, _heroName;
    // Lies behind everything, and turns the page.
    Engine::Ref<Engine::Ui::Button> _next;
    std::array<Engine::Ref<Engine::Ui::Button>, 3> _options;
    std::array<Engine::Ref<Engine::Ui::Label>, 3> _opTexts;
    // One animator for each answer, in the answers' order.
    Engine::Ref<Engine::SceneObject> _optionAnimatorsRoot;
    std::vector<Engine::Ref<Engine::Ui::Animator>> _optionAnimators;

    Engine::Delegate<> _onFinish;
    // By event channel.
    tsl::ordered_map<int, int> _res;
    Orv::Data::RowPtr<Orv::Data::ConversationJsonData> _currentData;
    bool shown_ = false;
};
