/*
 * Runs a world scene from its start to its disposal. OnStart prepares the terrain, claims the
 * single running slot, creates the root objects, subscribes to the bus and asks the simulated
 * server for the in-game data. The reply fills the registry, creates the AI and then gives the
 * units their saved orders again. After that the class is driven by messages: unit and battle
 * notifications go to handlers in its other source files, while taps, camera requests and the tap
 * effect are handled here.
 */
#include "world/world_controller.hpp"

#include <algorithm>

#include "ai/ai_manager.hpp"
#include "ai/events/world_event_action.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/camera.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/simulate_network_system.hpp"
#include "terrain/borders/city_area.hpp"
#include "terrain/hex_materials.hpp"
#include "terrain/world_agent.hpp"
#include "ui/screens/ui_main.hpp"
#include "widgets/hud/big_map_troops_windows.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"

using namespace Orv;

namespace {

// From this camera height up, the map is flat.
constexpr float kFlatMapHeight = 80;
// As both coordinates of a tap, it ends the selection.
constexpr int kNoHex = -1;

// The one controller that has finished claiming the scene. OnStart sets it and OnDispose clears
// it, and RootFor in the player manager finds the parent objects through it.
Engine::Ref<WorldController> running;

}  // namespace

WorldController* WorldController::instance() {
    return running;
}

void WorldController::Describe(Engine::Fields& fields) {
    fields.Add("levelName", levelName);
}

void WorldController::OnCreate() {
    IsMysteryWorld = false;
}

void WorldController::OnStart() {
    InitTerrain();
    // A second controller removes itself here, before it has made roots or listeners. The first
    // one stays in charge, and OnDispose of the second leaves it untouched because running is not
    // this.
    if (running) {
        DestroyComponent();
        return;
    }
    running = this;
    Network::SocketSimulate::Instance().Init();

    // The roots have to exist before the request below, since the objects made from its reply are
    // placed under them.
    rootSoldierObjects_ = Engine::SceneObject::Create("RootSoldierObjects");
    rootBuildingObjects_ = Engine::SceneObject::Create("RootBuildingObjects");
    rootDecalObjects_ = Engine::SceneObject::Create("RootDecalObjects");
    rootTeamObjects_ = Engine::SceneObject::Create("RootTeamObjects");
    // Subscribing before the request means that notifications caused by the reply already find
    // their handlers.
    Listen(true);
    PlayBGM();

    NE_GetInGameDataC request;
    request.set_orvid(Data::Database().PlayerOrvID());
    SimulateNetworkSystem::Send(request, [this](const InGameData* reply) {
        if (reply) onGetInGameData(*reply);
    });
    Data::Database().RefreshAllCityForceColor();
}

void WorldController::OnDispose() {
    // A controller that never claimed the slot has nothing to undo, and must not clear the slot of
    // the one that did.
    if (running != this) return;
    running = nullptr;
    for (Engine::SceneObject* root : {rootSoldierObjects_, rootBuildingObjects_, rootDecalObjects_, rootTeamObjects_}) {
        if (root) root->Destroy();
    }
    Listen(false);
}

void WorldController::InitTerrain() {
    // Both components are optional; a scene object without one of them skips that part.
    if (auto* terrain = GetComponent<WorldAgent>()) terrain->Initialize(levelName);
    if (auto* areas = GetComponent<CityArea>()) areas->Initialize(levelName);
}

void WorldController::Listen(bool on) {
    using Handler = void (WorldController::*)(const IMessage&);
    // The same table serves subscribing and unsubscribing, so a handler added here is also removed
    // on disposal.
    const std::pair<std::string, Handler> listeners[] = {
        {std::string(FocusToWorldPosMsg), &WorldController::focusToHexMsg},
        {BusKey(eNE_UpdateUnitS), &WorldController::onUpdateUnit},
        {std::string(MessagesConfig::TapHexID), &WorldController::onTapHex},
        {BusKey(eNE_HurtS), &WorldController::onHurtUnit},
        {BusKey(eNE_SkillS), &WorldController::onUseSkill},
        {BusKey(eNE_SurroundS), &WorldController::onSurround},
        {std::string(MessagesConfig::SelectBigMapObject), &WorldController::onCreateSquad},
        {BusKey(eNE_MarchNotificationS), &WorldController::onMarchNotification},
        {BusKey(eNE_NotifyConfluenceS), &WorldController::onNotifyConfluence},
        {BusKey(eNE_NotifyStatTransformerS), &WorldController::onNotifyStatTransformer},
        {BusKey(eNE_BuffPlayerS), &WorldController::onPlayerBuffer},
        {BusKey(eNE_BuffUnitS), &WorldController::onUnitBuffer},
        {BusKey(eNE_KillS), &WorldController::OnUnitBeKilled},
    };
    for (const auto& [type, handler] : listeners) {
        on ? MessageSystem::AddListener(type, {this, handler}, false)
           : MessageSystem::RemoveListener(type, {this, handler}, false);
    }
}

void WorldController::PlayBGM() {
    AudioSystem::PlayAudio(AudioConfig::BigMapBGM);
}

void WorldController::onGetInGameData(const InGameData& reply) {
    // The registry is filled first, because the AI, the script and the loop below all work on
    // units that should already have their objects.
    DataSystem::PlayerManager().NetRefreshPlayerGameData(reply);
    AIManager::Instance()->CreateWorldAI(Data::Database().GetAllPlayers(), reply);
    // The stage's script is listening before the saved orders are given again.
    if (Data::Database().Stage() != 0) WorldEvents::WorldEventAction::Instance().Init(Data::Database().WorldEvents());
    for (const WorldObjectPtr& object : WorldObjects().worldObjectsClone()) {
        // One army's orders may have ended another.
        if (object->GetLife().Alive()) object->InitByUnitStat();
    }
}

void WorldController::AddHeroForEvent(int heroID) {
    Data::SimulateDBManager& database = Data::Database();
    const WorldObjectList castles = WorldObjects().GetCastleDatas(database.PlayerOrvID());
    if (castles.empty()) return;
    // The lowest uid gives the same castle whatever order the registry lists them in: of castles
    // 12, 5 and 9, the hero goes to 5.
    database.AddHeroToStronghold(heroID, std::ranges::min(castles, {}, &WorldObjectData::UID)->UID());

    std::vector<int>* heroes = database.OwnHeroIDs();
    // A hero who is already owned is not listed twice.
    if (heroes && std::ranges::find(*heroes, heroID) == heroes->end()) heroes->push_back(heroID);
    database.AttributeManager().CollectHero(heroID);
    if (UIMain* screen = UIMain::instance()) screen->AddTroopsToQueue(heroID);
}

void WorldController::CheckWorldLod() {
    const Engine::Camera* camera = Engine::Camera::Main();
    // Leaves unless the camera has crossed the limit since the last switch. At height 85 with is2D
    // false the two sides differ, so the view turns flat; at 85 on the next call they agree and
    // nothing is sent. Exactly 80 counts as flat.
    if (!camera || (camera->Object().Position().y >= kFlatMapHeight) == is2D) return;
    is2D = !is2D;
    MessageSystem::SendMessage(MessagesConfig::SwitchWorldLOD, is2D);
    WorldObjects().SwitchWorldLOD(is2D);
}

// ---- The player's taps

void WorldController::focusToHexMsg(const IMessage& message) {
    const auto* request = message.Payload<FocusCastleProxyData>();
    if (!request) return;
    // Repacks the request into the camera's own payload type, which carries the same height and
    // place.
    const WorldCamera::FoucsProxyData focus{.smoothHeight = request->height, .pos = request->pos};
    MessageSystem::SendMessage(this, WorldCamera::FocusWorldPosWithHeightMsgID, focus);
}

void WorldController::onTapHex(const IMessage& message) {
    const Vector2i* tapped = message.Payload<Vector2i>();
    if (!tapped) return;
    const Vector2i hex = *tapped;

    // The wanted place is stored first, because an effect that is still loading reads it on
    // arrival.
    hexFxPosition_ = hex.Equals(kNoHex, kNoHex) ? std::nullopt : std::optional(HexUtility::Hex2Position(hex));
    if (hexFx) {
        // An effect that is already there is moved, or put back into the pool, by the same code
        // that receives a new one.
        hexCompleted(hexFx);
    } else if (hexFxPosition_ && !std::exchange(hexFxLoading_, true)) {
        // Runs for the first tap alone while a load is under way: exchange returns the old flag
        // and sets it. Later taps change just hexFxPosition_, so two quick taps load one effect,
        // which appears on the second hex.
        SpawnSystem::SpawnPoolParticleAsync(hexSelectFxID, nullptr, {this, &WorldController::hexCompleted});
    }

    // The end of a selection stops here, without a log line or a SelectHexID message.
    if (hex.x == kNoHex || hex.y == kNoHex) return;
    Engine::Log::Info("Hex[{},{}] Terrain:{}", hex.x, hex.y, DataSystem::WorldManager().GetHexName(hex.x, hex.y));
    MessageSystem::SendMessage(MessagesConfig::SelectHexID, SelectHexProxy{hex, HexMaterials::HexType::Select});
}

// The selection may have moved on, or ended, while the effect was loading.
void WorldController::hexCompleted(Engine::Spawned<Engine::SceneObject> fx) {
    hexFxLoading_ = false;
    hexFx = fx;
    // Exchanging hexFx for null as it goes back to the pool makes the next tap load an effect
    // again. It also guards the line below, which would otherwise read an empty position.
    if (!hexFxPosition_) SpawnSystem::DespawnPoolObject(std::exchange(hexFx, nullptr), SpawnConfig::PoolType::Particle);
    if (hexFx) hexFx->SetLocalPosition(*hexFxPosition_);
}

void WorldController::onCreateSquad(const IMessage& message) {
    const WorldObjectPtr* object = message.Payload<WorldObjectPtr>();
    // Both the payload and the object pointer inside it may be null.
    if (object && *object) BigMapTroopsWindows::Create(**object);
}
