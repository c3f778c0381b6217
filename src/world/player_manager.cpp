#include "world/player_manager.hpp"

#include "data/data_system.hpp"
#include "world/objects/world_object_pool.hpp"

WorldObjectPool& WorldObjects() {
    return Orv::DataSystem::PlayerManager().WorldObjectPool();
}

namespace Orv {

Data::PlayerManager& DataSystem::PlayerManager() {
    return Utils::Singleton<Data::PlayerManager>::Instance();
}

namespace Data {

PlayerManager::PlayerManager() : worldObjectPool(std::make_unique<::WorldObjectPool>()) {}

PlayerManager::~PlayerManager() = default;

std::string PlayerManager::Title() const {
    return DataSystem::GetString(playerData.data().title_tid());
}

void PlayerManager::NetRefreshPlayerGameData(const InGameData& reply) {
    playerGameData = reply;
}

}  // namespace Data
}  // namespace Orv
