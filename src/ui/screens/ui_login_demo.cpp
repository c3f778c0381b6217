/*
 * Runs the opening screen as a chain of animations, in which the end of one step starts the next:
 * logo, on a first launch the terms, then the menu and from there the stage choice. InitUI stores
 * the login data and binds the clicks, while OnShow reads the saved progress and starts the chain.
 * Starting a stage replaces the database's state and saves it; continuing leaves it alone. Both
 * end in the same login callback.
 */
#include "ui/screens/ui_login_demo.hpp"

#include "core/game_time_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "widgets/collection/collection_widgets.hpp"
#include "widgets/common/setting_widget.hpp"

using namespace Engine;
using namespace Orv;
using Setup = Ui::Animator::Setup;

namespace {

constexpr int kSetOutSound = 415;
// A start button is deaf until its stage has faded in this far.
constexpr float kFadedIn = 0.9f;

// Activates the panel before playing and gives it an animator if it has none. Without a completed
// delegate nothing follows the animation.
void Animate(SceneObject& panel, Setup setup, Delegate<> completed = {}) {
    panel.SetActive(true);
    panel.GetOrAddComponent<Ui::Animator>()->Play(setup, completed);
}

// Binds the first button found below the root; a root without one is left without a handler.
void BindFirstButton(const SceneObject& root, Delegate<> action) {
    if (auto* button = root.GetComponentInChildren<Ui::Button>()) button->Clicked() += std::move(action);
}

bool HasFadedIn(const Ui::Button& button) {
    const SceneObject* grandparent = button.Object().Parent()->Parent();
    const auto* group = grandparent ? grandparent->GetComponent<Ui::Group>() : nullptr;
    return !group || group->Alpha() >= kFadedIn;
}

}  // namespace

void UILoginDemo::ShowLog(std::string_view text) {
    Log::Info("[ UILoginDemo:]{}", text);
}

void UILoginDemo::InitUI(const std::any& uiData) {
    if (const auto* data = std::any_cast<UILoginData>(&uiData)) _data = *data;
    GameTimeManager::Instance().StartGame();
    BindClicks();
    parts_.Num_Version_Style1->SetText(Format("Ver:{0}", "1.0.0.0"));
    // Has to be read before the next line writes the key, or no launch would count as the first.
    isFirstLogin = !Preferences::Has(LoginKey);
    Preferences::SetInt(LoginKey, 1);
}

void UILoginDemo::BindClicks() {
    parts_.Back->Clicked() += {this, &UILoginDemo::backToLogin};
    parts_.Badge->Clicked() += {this, [] { CollectionMainWidget::Create(); }};
    BindFirstButton(*parts_.StartRoot, {this, &UILoginDemo::playSelectStage});
    BindFirstButton(*parts_.ContinueRoot, {this, &UILoginDemo::playContinueStage});
    parts_.Set_btn->Clicked() += {this, [] { SettingWidget::Show(false); }};
    int stage = 0;
    for (Ui::Button* start : {parts_.Start1, parts_.Start2, parts_.Start3}) {
        // The init capture raises the counter and keeps its own copy, so the three buttons start
        // stages 1, 2 and 3. Capturing the local by reference would outlive it.
        start->Clicked() += {this, [this, start, stage = ++stage] { StartStage(stage, *start); }};
    }
    parts_.pic1->Changed() += {this, &UILoginDemo::onValueChangedListener};
}

void UILoginDemo::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    // The continue entry appears only if the database reports a saved game.
    parts_.ContinueRoot->SetActive(Data::Database().HaveSaved());
    const GameServerAttribute::GameAttribute& progress = Data::Database().AttributeManager();
    initSelectStage({progress.IsStageOpen(1), progress.IsStageOpen(2), progress.IsStageOpen(3)});
    // Hides the three panels first, so that playLogo then brings back the logo alone.
    playInit();
    playLogo();
}

// Entry i of the array belongs to stage i + 1. With {true, false, false}, the first picture can be
// chosen, while the other two turn grey, stop taking the pointer and show their lock.
void UILoginDemo::initSelectStage(const std::array<bool, kStageCount>& openStages) const {
    const std::array pictures{parts_.pic1, parts_.pic2, parts_.pic3};
    for (size_t i = 0; i < kStageCount; ++i) {
        const bool open = openStages[i];
        pictures[i]->SetInteractable(open);
        if (auto* picture = pictures[i]->GetComponent<Ui::Graphic>()) {
            // Null takes the grey material off again when a stage has opened since the last show.
            picture->SetMaterial(open ? nullptr : grayMaterial);
            picture->SetBlocksPointer(open);
        }
        if (SceneObject* lock = pictures[i]->Object().Find("Lock")) lock->SetActive(!open);
    }
}

void UILoginDemo::playInit() const {
    for (SceneObject* panel : {parts_.LogoUI, parts_.Login, parts_.SelectBattle}) panel->SetActive(false);
}

void UILoginDemo::playLogo() {
    // The first launch takes the detour over the terms; otherwise the end of the intro leads
    // straight to logoIntroEnd.
    Animate(*parts_.LogoUI, Setup::Intro, {this, isFirstLogin ? &UILoginDemo::playLaw : &UILoginDemo::logoIntroEnd});
}

void UILoginDemo::playLaw() {
    // The chain waits here: logoIntroEnd is handed over as the callback, and the logo's outro
    // doesn't start before it is called.
    LawWidget::Show({this, &UILoginDemo::logoIntroEnd}, isFirstLogin);
}

void UILoginDemo::logoIntroEnd() {
    StartRoutine(delayPlayOutro());
}

Routine UILoginDemo::delayPlayOutro() {
    // Suspends this routine for a tenth of a second without blocking the frame, then plays the
    // outro.
    co_await Seconds(0.1f);
    Animate(*parts_.LogoUI, Setup::Outro, {this, &UILoginDemo::logoOutroEnd});
}

void UILoginDemo::logoOutroEnd() {
    // The menu's intro starts before the logo is switched off, so one of the two panels is active
    // throughout.
    playLogin();
    parts_.LogoUI->SetActive(false);
}

void UILoginDemo::playLogin() const {
    Animate(*parts_.Login, Setup::Intro);
}

void UILoginDemo::playSelectStage() {
    parts_.Back->Object().SetActive(true);
    parts_.fx_login->SetActive(false);
    Animate(*parts_.SelectBattle, Setup::Intro);
    OrvAnalysis::Log(OrvAnalysis::Event::New_Game);
}

void UILoginDemo::backToLogin() {
    parts_.Back->Object().SetActive(false);
    // The panel has to stay active while its outro plays; selectBattleOutroEnd switches it off and
    // brings the login effect back.
    Animate(*parts_.SelectBattle, Setup::Outro, {this, &UILoginDemo::selectBattleOutroEnd});
}

void UILoginDemo::selectBattleOutroEnd() {
    parts_.SelectBattle->SetActive(false);
    parts_.fx_login->SetActive(true);
}

void UILoginDemo::onValueChangedListener(bool on) {
    parts_.fx_sb_button->SetActive(on);
}

void UILoginDemo::StartStage(int stage, const Ui::Button& button) const {
    if (!HasFadedIn(button)) return;
    AudioSystem::PlayAudio(kSetOutSound);
    OrvAnalysis::Log(OrvAnalysis::Event::Start);
    // The order matters: the reset comes first, the stage is then written into the fresh state,
    // and the save below stores both before the login begins.
    Data::Database().ResetDB();
    Data::Database().SetStage(stage);
    // From here a crash or a plain exit goes on with this stage, not with the empty world of the reset.
    Data::Database().SaveDB();
    LogIn();
}

// Neither resets nor sets a stage, so the login goes on with what the database holds.
void UILoginDemo::playContinueStage() {
    OrvAnalysis::Log(OrvAnalysis::Event::Continue);
    LogIn();
}

void UILoginDemo::LogIn() const {
    // The callback takes the id as text. If InitUI got no login data, nothing is called.
    if (_data) _data->onLogin(std::to_string(_data->orvid));
}

void UILoginDemo::Describe(Fields& fields) {
    fields.Require("grayMaterial", grayMaterial);
    fields.Require("Login", parts_.Login);
    fields.Require("StartRoot", parts_.StartRoot);
    fields.Require("ContinueRoot", parts_.ContinueRoot);
    fields.Require("Num_Version_Style1", parts_.Num_Version_Style1);
    fields.Require("Set_btn", parts_.Set_btn);
    fields.Add("Question_btn", parts_.Question_btn);
    fields.Require("fx_login", parts_.fx_login);
    fields.Require("LogoUI", parts_.LogoUI);
    fields.Require("SelectBattle", parts_.SelectBattle);
    fields.Require("pic1", parts_.pic1);
    fields.Require("pic2", parts_.pic2);
    fields.Require("pic3", parts_.pic3);
    fields.Require("Start1", parts_.Start1);
    fields.Require("Start2", parts_.Start2);
    fields.Require("Start3", parts_.Start3);
    fields.Require("fx_sb_button", parts_.fx_sb_button);
    fields.Require("Back", parts_.Back);
    fields.Require("Badge", parts_.Badge);
    fields.Add("Red_Dot", parts_.Red_Dot);
}
