#include "world/player_manager.hpp"

#include "data/data_system.hpp"

namespace Orv {

Data::PlayerManager& DataSystem::PlayerManager() {
    return Utils::Singleton<Data::PlayerManager>::Instance();
}

namespace Data {

std::string PlayerManager::Title() const {
    return DataSystem::GetString(playerData.data().title_tid());
}

void PlayerManager::NetRefreshPlayerGameData(const InGameData& reply) {
    playerGameData = reply;
}

}  // namespace Data
}  // namespace Orv
