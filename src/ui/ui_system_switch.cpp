/*
 * Runs a switch of screens as a chain of routines: the old screen and its appended ones are
 * parked, their outros are awaited, and the new screen is then shown again, taken back from the
 * parked ones or loaded from its template. Park and Unpark move a screen between currentUIs and
 * waitforDestroyUIs, and destroyUIProcess ends whatever is still parked. A shared Request carries
 * the parameters through the chain, which lets a repeated SwitchTo reach a switch that is already
 * running.
 */
#include "engine/base/log.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/stopwatch.hpp"
#include "resources/res_mgr.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/ui_system.hpp"

namespace Orv {

using namespace Engine;
using UIConfig::UIData;

// One screen that has been asked for.
struct UiSystem::Request {
    void LogStep(std::string_view step) const {
        if (isLogged) Log::Warning("switchToAsync [{}]:{}ms", step, stopwatch.Milliseconds());
    }

    UIID id = UIID::None;
    std::any initData;
    std::any showParam;
    // Off for appended screens, so that the log times only the screen that was asked for.
    bool isLogged = true;
    // True until the screen has got its parameters, or the switch has ended without one.
    bool isPending = true;
    // Set by Open. A routine returns no value here, so the awaiting one reads the outcome from the
    // request.
    bool hasFailed = false;
    Stopwatch stopwatch;
};

namespace {

constexpr float kPollSeconds = 0.05f;

const UIData* RowOf(UIConfig::UIID id) {
    const auto row = UIConfig::uiSettings().find(id);
    return row == UIConfig::uiSettings().end() ? nullptr : &row->second;
}

// Switched off, so that the screen is built before its components wake.
UiSystem::Screen* InstantiateScreen(const Template& original, const UIData& row) {
    SceneObject& object = *Instantiate(original, {.parent = UiSystem::GetCanvasObject(row.uiLevel), .active = false});
    // Resets the local placement and, on the ScaleHud layer, applies the current scale.
    UiSystem::SetUISort(object, row.uiLevel);
    object.SetName(row.fileName);
    for (UiSystem::Screen* screen : object.GetComponents<UiSystem::Screen>()) {
        // The name must match exactly; a component of a derived class with another name is passed
        // over.
        if (screen->GetComponentType().name == row.type) return screen;
    }
    // Otherwise the inactive object would stay behind under its layer.
    object.Destroy();
    return nullptr;
}

}  // namespace

RoutineHandle UiSystem::SwitchTo(UIID id, std::any initData, std::any showParam) {
    if (!instance_) return {};
    UiSystem& self = *instance_;
    if (self.request_ && self.request_->isPending && self.request_->id == id) {
        // Only the show parameter is taken over; the initData of a joining call is dropped.
        if (showParam.has_value()) self.request_->showParam = std::move(showParam);
        return self.handler;
    }

    self.handler.Stop();
    const auto request = std::make_shared<Request>(Request{id, std::move(initData), std::move(showParam)});
    // Set before the routine starts, because its first step runs inside StartRoutine and may call
    // SwitchTo again.
    self.request_ = request;
    const RoutineHandle started = self.StartRoutine(self.switchToAsync(request), Segment::Slow);
    // A screen that was shown in the first step may have asked for yet another.
    if (self.request_ == request) self.handler = started;
    return started;
}

Routine UiSystem::switchToAsync(RequestPtr request) {
    const UIID id = request->id;
    if (id == currentID) {
        // Cleared before the screen is called: a SwitchTo for the same id from inside OnSameShow
        // then starts a switch of its own instead of joining this one.
        request->isPending = false;
        if (Screen* open = GetOpenScreen(id)) open->OnSameShow(request->showParam);
        co_return;
    }

    // Changed before the first wait, so GetCurrentUIID already names the new screen while the old
    // one is still closing.
    const UIID preID = std::exchange(currentID, id);
    // A switch to no screen may not have closed the last one yet.
    if (preID != UIID::None || !currentUIs.empty()) {
        const RoutineHandle closing = StartRoutine(clearPreviousUI(preID, id), Segment::Slow);
        co_await closing;
    }
    request->LogStep("clearPreviousUI");
    while (!AllHideUIAnimDone()) co_await Seconds(kPollSeconds);
    request->LogStep("AllHideUIAnimDone");

    const UIData* row = RowOf(id);
    if (!row) {
        request->isPending = false;
        // Switching to None is a valid way to close the screen and ends here without an error.
        if (id != UIID::None) Log::Error("SwitchTo: there is no screen with the id {}", static_cast<int>(id));
        co_return;
    }
    if (!row->appendsUI.empty()) {
        const RoutineHandle appending = StartRoutine(loadAppendsUIAsync(row, preID), Segment::Slow);
        co_await appending;
    }
    request->LogStep("load append UI");

    // A screen that the previous one had appended was left open by clearPreviousUI. Were UIMap in
    // the appendsUI of UIMain, going from UIMain to UIMap would park UIMain and skip Open.
    if (!IsUiSettingContainID(preID, id)) {
        co_await Open(request);
        if (request->hasFailed) co_return;
        if (row->callDestroyProcess) {
            // Comes after Open, so a parked screen that has just been taken back is no longer in
            // the list to be destroyed.
            destroyUIProcess();
            request->LogStep("刪除界面資源");
        }
    }
    request->isPending = false;
    request->LogStep("總花費時間");
}

Routine UiSystem::Open(RequestPtr request) {
    const bool isOpen = GetOpenScreen(request->id);
    // An open screen is preferred, then a parked one; the template is loaded only when both are
    // lacking.
    if (Screen* known = isOpen ? GetOpenScreen(request->id) : Unpark(request->id)) {
        request->isPending = false;
        known->Show(request->showParam);
        request->LogStep(isOpen ? "uiBehaviour.Show" : "waitforDestroyUIs");
        co_return;
    }

    using TemplatePtr = std::shared_ptr<Template>;
    // Both callers have checked that the id has a row. The table is static, so the reference holds
    // across the wait.
    const UIData& row = *RowOf(request->id);
    // The load may outlast this routine.
    const auto original = std::make_shared<TemplatePtr>();
    const Delegate<TemplatePtr> keep(this, [original](TemplatePtr loaded) { *original = std::move(loaded); });
    const RoutineHandle load =
        ResMgr::LoadAssetAsync<Template>(std::string(UIConfig::ResourceRoot) + row.fileName, keep);
    co_await load;
    request->LogStep("LoadAssetAsync.uiSettings[id].fileName");

    // During the load a joining SwitchTo could still replace showParam; from here on Init uses
    // what is there.
    request->isPending = false;
    Screen* screen = *original ? InstantiateScreen(**original, row) : nullptr;
    if (!screen) {
        Log::Error("SwitchTo Spawn [{}] is null", row.fileName);
        request->hasFailed = true;
        co_return;
    }
    // Registered before Init, so that GetOpenScreen finds the screen when Init asks for it.
    currentUIs[request->id] = screen;
    screen->Init(request->initData, request->showParam);
    request->LogStep("Instantiate.newUIGo");
}

Routine UiSystem::loadAppendsUIAsync(const UIData* row, UIID preID) {
    for (const UIID id : row->appendsUI) {
        // Skips what clearPreviousUI kept open, what is open already and what has no row.
        if (IsUiSettingContainID(preID, id) || GetOpenScreen(id) || !RowOf(id)) continue;
        const auto request = std::make_shared<Request>(Request{.id = id, .isLogged = false});
        co_await Open(request);
        // A failure drops the remaining appended screens, but the caller still opens the main one.
        if (request->hasFailed) co_return;
    }
}

Routine UiSystem::clearPreviousUI(UIID preID, UIID newID) {
    // Flags left by a switch that was stopped must not hold up this one.
    clearingUIFlags.clear();
    // The old screen stays open if the new one appends it.
    if (!IsUiSettingContainID(newID, preID)) StartRemoval(preID, Segment::Slow);
    if (const UIData* row = RowOf(preID)) {
        for (const UIID appended : row->appendsUI) {
            if (!IsUiSettingContainID(newID, appended)) StartRemoval(appended, Segment::Frame);
        }
    }
    const auto isCleared = [](const auto& flag) { return flag.second; };
    while (!std::ranges::all_of(clearingUIFlags, isCleared)) co_await Seconds(kPollSeconds);
    co_await NextFrame();
}

void UiSystem::StartRemoval(UIID id, Segment segment) {
    StartRoutine(addWaitingDestroyList(id), segment);
    if (waitforDestroyUIs.contains(id)) clearingUIFlags[id] = false;
}

Routine UiSystem::addWaitingDestroyList(UIID id) {
    // The closing routine records its flags first.
    co_await NextFrame();
    Park(id);
    setClearingUIFlag(id);
}

void UiSystem::setClearingUIFlag(UIID id) {
    // Changes only an existing flag; the index operator would add one for a removal that nobody
    // waits for.
    if (const auto flag = clearingUIFlags.find(id); flag != clearingUIFlags.end()) flag->second = true;
}

void UiSystem::Park(UIID id) {
    Screen* screen = GetOpenScreen(id);
    currentUIs.erase(id);
    if (!screen) return;
    waitforDestroyUIs[id] = screen;
    // Hide comes last, since it may start another switch, which must find both maps up to date.
    screen->Hide();
}

UiSystem::Screen* UiSystem::Unpark(UIID id) {
    // The entry goes even if its screen has been destroyed; the caller then loads a new one.
    const auto parked = waitforDestroyUIs.extract(id);
    if (!parked || !parked.mapped()) return nullptr;
    return currentUIs[id] = parked.mapped();
}

// Walks a copy, because Park erases from currentUIs during the loop.
void UiSystem::CloseAll() {
    // Hiding a screen may start another switch.
    for (const auto& [id, screen] : Screens(currentUIs)) Park(id);
}

void UiSystem::destroyUIProcess() {
    // Spares the looping timer a ReleaseUnused when nothing is parked.
    if (waitforDestroyUIs.empty()) return;
    // The member is emptied first, so code that runs during destruction finds no dying screen to
    // take back.
    for (const auto& [id, screen] : std::exchange(waitforDestroyUIs, {})) {
        if (screen) screen->Object().DestroyNow();
    }
    // Empties the whole list, so a switch that waits for outros goes on at its next poll.
    playingHideAnimUIs.clear();
    Resources::ReleaseUnused();
}

}  // namespace Orv
