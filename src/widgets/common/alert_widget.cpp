#include "widgets/common/alert_widget.hpp"

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/scene/scenes.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "widgets/common/timed_messages.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr int kUnderAttackText = 300036;

bool IsPlayers(const Unit& unit) {
    return unit.owner() == Data::Database().PlayerOrvID();
}

std::string NameOf(const Unit& castle) {
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(castle.id());
    return row ? DataSystem::GetString(row->nameId()) : std::string();
}

}  // namespace

void AlertWidget::Create(const UnitPtr& unit) {
    if (!unit || unit->type() != Unit::eCastle) return;
    // A castle that has just been lost is still listed.
    if (!IsPlayers(*unit) && std::ranges::count(onAttackCastles, unit->uid()) == 0) return;
    const auto alert = SpawnSystem::SpawnPoolUIWidget<AlertWidget>(SpawnConfig::UIWidgetEnum::AlertWidget);
    if (alert) alert->setup(*unit);
}

void AlertWidget::setup(const Unit& castle) {
    if (!Scenes::Loaded().Contains(&ForgetCastles)) Scenes::Loaded() += &ForgetCastles;

    if (castle.battle() == Unit::ePeace || !IsPlayers(castle)) {
        std::erase(onAttackCastles, castle.uid());
    } else if (std::ranges::count(onAttackCastles, castle.uid()) == 0) {
        PromptMessageWidget::CreateType1(Format(DataSystem::GetString(kUnderAttackText), NameOf(castle)));
        onAttackCastles.push_back(castle.uid());
        Show();
    }
    if (onAttackCastles.empty()) Hide();
}

void AlertWidget::ForgetCastles(const std::string&, LoadMode mode) {
    if (mode == LoadMode::Single) onAttackCastles.clear();
}
