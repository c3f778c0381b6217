/*
 * Lets the player choose where a building goes, preview it there and confirm it. The state is
 * entered with data naming a step, and later messages replace that data as the player moves
 * between screens; the handlers share it along with the focused hex and the current area. Main
 * buildings are placed on a hex of the area, while sub-buildings and castle changes are previewed
 * on the selected object and confirmed in a bubble over it. Confirming sends a request to the
 * simulated server, and leaving clears the selection, so that must come last.
 */
#include "interaction/states/world_craft_state.hpp"

#include <algorithm>
#include <limits>
#include <ranges>

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "data/layer_config.hpp"
#include "engine/base/log.hpp"
#include "engine/input/gestures.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "interaction/states/world_view_state.hpp"
#include "proto/positions.hpp"
#include "resources/audio/audio_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/simulate_network_system.hpp"
#include "terrain/layers/construction_area.hpp"
#include "terrain/world_agent.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/placement_widgets.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"
#include "world/world_controller.hpp"

using namespace Orv;
using Engine::SceneObject;

namespace {

constexpr int kTapAcceptedAudio = 411;
constexpr int kTapRefusedAudio = 414;
// The camera's heights on starting to place a main building and on leaving the state.
constexpr float kCraftHeight = 45;
constexpr float kLeaveHeight = 35;

Vector2i HexOf(const Vector3s& position) {
    return WorldAgent::Address2Hex(ToVector3(position));
}

// Gives null for an index the object has no model for, and the preview is then asked for without a
// model.
SceneObject* ModelAt(const WorldObjectData& object, size_t index) {
    const auto models = object.Models();
    return index < models.size() ? models[index].Get() : nullptr;
}

}  // namespace

WorldCraftState::WorldCraftState() = default;
WorldCraftState::~WorldCraftState() = default;

void WorldCraftState::OnCreate() {
    BaseState::OnCreate();
    // Made once here and used by the handlers without a check, so creation has to come before
    // anything else.
    constructionArea = std::make_unique<ConstructionAreaRender>();
}

bool WorldCraftState::Trigger(const std::any& data) {
    if (const Data* craft = std::any_cast<Data>(&data)) {
        // The data is kept even for steps that show nothing yet, as later taps and confirmations
        // read the building's ID from it.
        catchData = *craft;
        switch (craft->state) {
            case State::ChangeToUICreateMainBuilding:
                UiSystem::SwitchTo(UIConfig::UIID::UISelectBuilding, {}, WorldObjects().TargetSelect());
                break;
            case State::SelectSubBuilding:
                if (const WorldObjectPtr target = WorldObjects().TargetSelect()) {
                    // Sub-buildings are previewed with the target's second model, castle changes
                    // with its first.
                    previewOnTarget(craft->buildID, ModelAt(*target, 1));
                }
                break;
            case State::SelectCastle:
                if (const WorldObjectPtr target = WorldObjects().TargetSelect()) {
                    previewOnTarget(craft->buildID, ModelAt(*target, 0));
                }
                break;
            default:
                break;
        }
    } else {
        Engine::Log::Warning("[WorldCraftState] entered without its data");
    }
    // This is announced even when the data was of the wrong type, and the base state is still
    // triggered with it.
    MessageSystem::SendMessage(TriggerMsg);
    return BaseState::Trigger(data);
}

void WorldCraftState::OnActivate() {
    // The ground is not picked, so that a tap on it is a tap on nothing and moves the preview.
    Engine::Gestures().pickMask = Engine::LayerMask::Only(LayerConfig::Team());
    Listen(true);
}

void WorldCraftState::OnDeactivate() {
    Listen(false);
}

// One list serves both adding and removing, so a message added here is also removed when the state
// is left.
void WorldCraftState::Listen(bool on) {
    const auto hear = [&](std::string_view type, void (WorldCraftState::*handler)(const IMessage&)) {
        on ? MessageSystem::AddListener(type, {this, handler}, false)
           : MessageSystem::RemoveListener(type, {this, handler}, false);
    };
    hear(MessagesConfig::TapNothing, &WorldCraftState::onTapNothing);
    hear(CloseCraftMsgID, &WorldCraftState::closeCraftEvent);
    hear(CraftComfirmMsgID, &WorldCraftState::comfirmEvent);
    hear(SelectHexMsgID, &WorldCraftState::selectHexEvent);
    hear(ChangePreviewBuildingMsgID, &WorldCraftState::changePreviewBuildingEvent);
    hear(ChangeUIMsg, &WorldCraftState::changeUIMsgEvent);
    hear(WorldCamera::SwitchControlMSG, &WorldCraftState::onSwitchControlMSG);
}

void WorldCraftState::changeUIMsgEvent(const IMessage& message) {
    const Data* data = message.Payload<Data>();
    if (!data) return;
    catchData = *data;
    auto& attributes = Orv::Data::Database().AttributeManager();
    switch (data->state) {
        case State::ChangeToUICreateMainBuilding: {
            const WorldObjectPtr target = WorldObjects().TargetSelect();
            UiSystem::SwitchTo(UIConfig::UIID::UISelectBuilding, {}, target);
            if (target) processConstructionArea(attributes.GetStrongholdFieldHexs(target->UID()));
            return;
        }
        case State::ChangeToUICraftBuilding: {
            Data craft = *data;
            // What was a request to change screens becomes the selecting step, and both the new
            // screen and the kept data get that version.
            craft.state = State::SelectMainBuilding;
            catchData = craft;
            UiSystem::SwitchTo(UIConfig::UIID::UICraftBuilding, {}, craft);
            processConstructionArea(attributes.GetStrongholdFieldHexs(data->belongBuildUID));
            // An empty area has no hex to look at, so the camera stays where it is.
            if (!hexList.empty()) focusCamera(kCraftHeight, WorldAgent::HexPosition(getClosestHex()));
            return;
        }
        default:
            processConstructionArea(GetPlayerHexs());
    }
}

// Widens the given hexes by their surroundings and shows or hides the result. An empty list
// changes nothing, so the previous area stays in use.
void WorldCraftState::processConstructionArea(const std::vector<Vector2i>& hexes) {
    if (hexes.empty()) {
        Engine::Log::Warning("[WorldCraftState] no hexes to build around");
        return;
    }
    hexList = HexUtility::GetHexesInSpiral(hexes.front(), 1);
    for (const Vector2i hex : hexes | std::views::drop(1)) {
        for (const Vector2i around : HexUtility::GetHexesInSpiral(hex, 1)) {
            // Hexes close together share neighbours, and each is kept once, in the order it was
            // first met.
            if (std::ranges::count(hexList, around) == 0) hexList.push_back(around);
        }
    }
    Engine::Log::Info("Hex[{},{}] Terrain:{}", hexes.front().x, hexes.front().y,
                      DataSystem::WorldManager().GetHexName(hexes.front().x, hexes.front().y));
    // The flag flips on each call that gets this far: starting from false, the first call shows
    // the area and the second hides it, while the hex list is renewed both times. Leaving the
    // state sets it back to false.
    if (showConstructionArea) {
        constructionArea->Hide();
    } else {
        constructionArea->Show(hexList);
    }
    showConstructionArea = !showConstructionArea;
}

// The castle's hex comes first and a zero hex stands in when there is no castle, so the list is
// never empty.
std::vector<Vector2i> WorldCraftState::GetPlayerHexs() {
    std::vector<Vector2i> hexes;
    const UnitPtr castle = DataSystem::PlayerManager().GetMainPlayerData();
    hexes.push_back(castle ? HexOf(castle->pos()) : Vector2i{});
    for (const WorldObjectPtr& object : WorldObjects().GetObjectDatas(DataSystem::PlayerManager().OrvID())) {
        if (object->UnitType() == Unit::eBuilding) hexes.push_back(HexOf(object->Hex()));
    }
    return hexes;
}

// Finds the free hex nearest to where the camera looks, leaving out the first of the list. With
// fewer than two hexes it gives the only one, or a zero hex. If all the others are blocked it
// falls back to the second, so the result isn't sure to be buildable and confirming checks it
// again.
Vector2i WorldCraftState::getClosestHex() const {
    if (hexList.size() < 2) return hexList.empty() ? Vector2i{} : hexList.front();
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vec3 center = camera ? HexUtility::LookAtPlane(*camera) : Engine::Vec3();
    // Obstacles, castles, buildings and environment objects block a hex; an army standing there
    // does not.
    const auto blocked = [](Vector2i hex) {
        if (DataSystem::WorldManager().IsHexObstacle(hex.x, hex.y)) return true;
        const WorldObjectPtr occupant = WorldObjects().GetObjectData(hex);
        if (!occupant) return false;
        const Unit::EType kind = occupant->UnitType();
        return kind == Unit::eCastle || kind == Unit::eBuilding || kind == Unit::eEnvObj;
    };
    std::optional<Vector2i> closest;
    float nearest = std::numeric_limits<float>::max();
    for (const Vector2i hex : hexList | std::views::drop(1)) {
        if (blocked(hex)) continue;
        const Engine::Vec3 offset = WorldAgent::HexPosition(hex) - center;
        // Squared distances are enough for comparing: 3 against 4 units becomes 9 against 16, in
        // the same order.
        const float distance = glm::dot(offset, offset);
        if (distance < nearest) {
            nearest = distance;
            closest = hex;
        }
    }
    return closest.value_or(hexList[1]);
}

void WorldCraftState::selectHexEvent(const IMessage&) {
    foucsHex = getClosestHex();
    constructionArea->SetFoucs(foucsHex, catchData.buildID, nullptr);
}

// The hex under the finger that tapped; a tap sent without its gesture is where the pointer is.
void WorldCraftState::onTapNothing(const IMessage& message) {
    // Without a main camera the tap has no ground point, so it is ignored.
    if (!Engine::Camera::Main()) return;
    const Engine::Gesture* tap = message.Payload<Engine::Gesture>();
    processTap(WorldAgent::Address2Hex(GroundUnder(tap ? tap->position : Engine::Input::PointerPosition())));
}

void WorldCraftState::processTap(Vector2i hex) {
    // While the area reports no focus, a tap is dropped without even the refusing sound.
    if (!constructionArea->CheckFoucs()) return;
    if (constructionArea->CheckHex(hex)) {
        foucsHex = hex;
        constructionArea->SetFoucs(hex, catchData.buildID, nullptr);
        AudioSystem::PlayAudio(kTapAcceptedAudio);
    } else {
        AudioSystem::PlayAudio(kTapRefusedAudio);
    }
}

// Narrows the area to the target's own hex and focuses it with the given model. It answers false,
// leaving area and focus as they were, when nothing is selected.
bool WorldCraftState::previewOnTarget(int buildID, SceneObject* model) {
    const WorldObjectPtr target = WorldObjects().TargetSelect();
    if (!target) {
        Engine::Log::Warning("[WorldCraftState] nothing is selected to build on");
        return false;
    }
    foucsHex = HexOf(target->Hex());
    constructionArea->Show({foucsHex});
    constructionArea->SetFoucs(foucsHex, buildID, model);
    return true;
}

// The kept data is replaced for any step, but only the sub-building and castle steps go on to a
// preview, and the bubble is offered only if that preview succeeded.
void WorldCraftState::changePreviewBuildingEvent(const IMessage& message) {
    const Data* data = message.Payload<Data>();
    if (!data) return;
    catchData = *data;
    const WorldObjectPtr target = WorldObjects().TargetSelect();
    if (data->state == State::SelectSubBuilding) {
        if (target && previewOnTarget(data->buildID, ModelAt(*target, 1))) offerBubble(comfirmSubBuildingWidget);
    } else if (data->state == State::SelectCastle) {
        if (target && previewOnTarget(data->buildID, target->ModelRoot())) offerBubble(comfirmChangeCastleWidget);
    }
}

// Something must be selected, as the selection is used unchecked; the callers make sure of it. A
// bubble that is already up is moved instead of made again.
void WorldCraftState::offerBubble(Engine::Spawned<ComfirmWidgetStyle01>& bubble) {
    SceneObject* over = WorldObjects().TargetSelect()->RootTransform();
    if (bubble) return bubble->SetTarget(over);
    // The building is read when the button is pressed, not when the bubble is made. If the player
    // previews building 7 and then 9 under the same bubble, it confirms 9.
    const auto yes = [this] {
        comfirm({.belongBuildUID = 0, .buildID = catchData.buildID, .yes = true, .state = catchData.state});
    };
    // The bubble is held by reference so that the member itself is emptied; it has to be one of
    // this state's own fields, not a local.
    const auto no = [this, &bubble] {
        hideBubble(bubble);
        closeCraft();
    };
    bubble = ComfirmWidgetStyle01::Create(over, yes, no);
}

void WorldCraftState::hideBubble(Engine::Spawned<ComfirmWidgetStyle01>& bubble) {
    // The field is emptied before hiding, so hiding twice, as happens when a confirmation goes on
    // to close the state, does nothing the second time.
    if (ComfirmWidgetStyle01* shown = std::exchange(bubble, nullptr)) shown->Hide();
}

void WorldCraftState::comfirmEvent(const IMessage& message) {
    if (const ComfirmProxyData* data = message.Payload<ComfirmProxyData>()) comfirm(*data);
}

void WorldCraftState::comfirm(const ComfirmProxyData& data) {
    if (!data.yes) return closeCraft();
    const WorldObjectPtr target = WorldObjects().TargetSelect();
    const int64_t player = DataSystem::PlayerManager().OrvID();
    switch (data.state) {
        case State::SelectCastle: {
            hideBubble(comfirmChangeCastleWidget);
            // The selection may have gone while the bubble was up, and then the state closes
            // without sending a request.
            if (!target) return closeCraft();
            NE_ChangeCastleC request;
            request.set_orvid(player);
            request.set_castle_building_id(data.buildID);
            request.set_uid(target->UID());
            SimulateNetworkSystem::Send(request);
            return closeCraft();
        }
        case State::SelectSubBuilding: {
            hideBubble(comfirmSubBuildingWidget);
            if (!target) return closeCraft();
            NE_CreateSubBuildingC request;
            request.set_orvid(player);
            request.set_sub_building_id(catchData.buildID);
            request.set_owneruid(target->UID());
            OrvAnalysis::Log(OrvAnalysis::Event::SubBuilding,
                             {OrvAnalysis::BuildingInfo(catchData.buildID), OrvAnalysis::GameTime()});
            SimulateNetworkSystem::Send(request);
            return closeCraft();
        }
        case State::SelectHex: {
            // With every hex of the area taken, the focus may lie on one that cannot be built on.
            if (!constructionArea->CheckHex(foucsHex)) {
                AudioSystem::PlayAudio(kTapRefusedAudio);
                // The state stays open, so the player can pick another hex.
                return;
            }
            // The request is filled before the screen changes, because the handler of that message
            // replaces the kept data with data that has no building. For the same reason the log
            // takes the ID from the request.
            NE_CreateMainBuildingC request;
            request.set_orvid(player);
            request.set_stronghold_id(catchData.belongBuildUID);
            request.set_main_building_id(catchData.buildID);
            request.mutable_pos()->set_x(foucsHex.x);
            request.mutable_pos()->set_y(foucsHex.y);
            request.mutable_pos()->set_z(0);
            MessageSystem::SendMessage(this, ChangeUIMsg, Data{.state = State::ChangeToUICreateMainBuilding});
            OrvAnalysis::Log(OrvAnalysis::Event::MainBuilding,
                             {OrvAnalysis::BuildingInfo(request.main_building_id()), OrvAnalysis::GameTime()});
            SimulateNetworkSystem::Send(request);
            // Unlike the other two steps, this one doesn't leave the state: the player returns to
            // the building list and can place another.
            return;
        }
        default:
            return;
    }
}

void WorldCraftState::closeCraftEvent(const IMessage&) {
    closeCraft();
}

// The camera is aimed by the selected object, so this has to happen before the selection is
// cleared. With nothing selected, the camera is left alone.
void WorldCraftState::closeCraft() {
    showConstructionArea = false;
    constructionArea->Hide();
    hideBubble(comfirmChangeCastleWidget);
    hideBubble(comfirmSubBuildingWidget);
    if (const WorldObjectPtr target = WorldObjects().TargetSelect())
        focusCamera(kLeaveHeight, ToVector3(target->Hex()));
    WorldObjects().SetTargetSelect(nullptr);
    SwitchState<WorldViewState>();
}

void WorldCraftState::focusCamera(float height, Engine::Vec3 pos) const {
    MessageSystem::SendMessage(this, WorldController::FocusToWorldPosMsg,
                               WorldController::FocusCastleProxyData{.height = height, .pos = pos});
}
