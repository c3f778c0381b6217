/*
 * Fills and places the plates shown for world objects: a city's name and owner, the height of a
 * unit's plate, and the main city's name, colours and countdown. Each class builds on a shared
 * base, whose Setup and Describe run before its own additions. The object on display is reached
 * through worldObjectData, which can be null, so the position and offset methods fall back to
 * defaults. The countdown is a routine that sleeps between redraws instead of working every frame.
 */
#include "widgets/hud/unit_plates.hpp"

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "data/string_config.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "widgets/hud/calendar_ticks.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"

using namespace Engine;
using namespace Orv;

Spawned<CityNameWidget> CityNameWidget::Create(WorldObjectData& object) {
    const auto widget = ShowOver<CityNameWidget>(object, SpawnConfig::UIWidgetEnum::CityNameWidget);
    if (widget) widget->Object().SetAsFirstSibling();
    return widget;
}

void CityNameWidget::Setup(WorldObjectData& object) {
    constexpr Color kOwnColor{0, 1, 0, 1};
    WorldHudWidgetBase::Setup(object);
    // An eEnvObj shows no owner and a castle does; for other types the owner's name is left as it
    // was.
    if (object.UnitType() == Unit::eEnvObj) playerNameRoot->SetActive(false);
    if (object.UnitType() != Unit::eCastle) return;
    // Switched on explicitly, since an earlier eEnvObj may have hidden it.
    playerNameRoot->SetActive(true);
    playerName->SetText(DataSystem::GetString(object.OwnerNameID()));
    playerName->SetColor(object.Owner() == DataSystem::PlayerManager().OrvID() ? kOwnColor : kWhite);
}

Vec3 CityNameWidget::Get3DPosition() {
    constexpr float kSmallFront = 3, kLargeFront = 8;
    const bool onGrid = worldObjectData &&
                        (worldObjectData->UnitType() == Unit::eCastle || worldObjectData->UnitType() == Unit::eEnvObj);
    // 0 stands for no object or a type without a grid. Only sizes 1 and 2 get a shift of their
    // own, by 3 or 8 against kForward; the rest use the base position.
    const int grid = onGrid ? BuildingGrid() : 0;
    if (grid != 1 && grid != 2) return WorldHudWidgetBase::Get3DPosition();
    return TargetPosition() - kForward * (grid == 1 ? kSmallFront : kLargeFront);
}

void CityNameWidget::Describe(Fields& fields) {
    WorldHudWidgetBase::Describe(fields);
    fields.Require("playerNameRoot", playerNameRoot);
    fields.Require("playerName", playerName);
}

// A unit on the hex of a castle that is not broken gets min2dOffsetY. Open ground, a broken castle
// or a missing object gives max2dOffsetY.
float UnitWidget::getAdjustOffsetValue() const {
    if (!worldObjectData) return max2dOffsetY;
    const auto castle = WorldObjects().GetCastleData(HexUtility::Position2Hex(worldObjectData->unit().Position()));
    return castle && castle->UnitState() != Unit::eBroken ? min2dOffsetY : max2dOffsetY;
}

void UnitWidget::adjustOffset(float endValue) {
    constexpr float kSeconds = 0.3f;
    // A running tween is not interrupted: a new target that arrives within its 0.3 seconds is
    // dropped, and the caller has to ask again.
    if (!tweener.IsAlive())
        tweener = Tweens::Between(this, offset.y, endValue, kSeconds, [this](float y) { offset.y = y; });
}

void UnitWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Add("max2dOffsetY", max2dOffsetY);
    fields.Add("min2dOffsetY", min2dOffsetY);
}

Spawned<MainCityInfoWidget> MainCityInfoWidget::Create(WorldObjectData& object) {
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<MainCityInfoWidget>(SpawnConfig::UIWidgetEnum::MainCityInfoWidget);
    if (!widget) return nullptr;
    widget->Object().SetAsFirstSibling();
    widget->Setup(object);
    widget->Show();
    return widget;
}

void MainCityInfoWidget::Setup(WorldObjectData& object) {
    WorldHudWidget::Setup(object);
    playerName->SetText(DataSystem::GetString(object.OwnerNameID()));
    // Name and hex coordinates in one text: a city at hex 12, 7 reads as its name followed by 12
    // 7.
    cityName->SetText(
        fmt::format("{} {} {}", DataSystem::GetString(object.NameID()), object.Hex().x(), object.Hex().y()));
    // Without a colour row the text and background keep the colours they had.
    if (const auto colors = DataSystem::GetData<Data::ColorJsonData>(object.ForceColorID())) {
        cityName->SetColor(colors->OutColor());
        cityBG->SetColor(colors->InColor());
    }
    timeNumRoot->SetActive(false);
}

Routine MainCityInfoWidget::updateWorkTime() {
    timeNumRoot->SetActive(true);
    const WorldObjectData* object = worldObjectData;
    if (!object) co_return;
    // Both times are copied before the first wait and the object is not touched afterwards. Times
    // changed on the object later show only when the routine is started anew.
    const int64_t start = object->StartTime(), end = object->EndTime();
    const double duration = static_cast<double>(end - start) / CalendarTicks::kPerSecond;
    // Does not run at all if the end has passed, and the timer is hidden straight away. For work
    // from second 0 to 100, at second 25 the text shows 75 seconds and the slider stands at 0.25.
    // A duration of zero or less would make the division meaningless, so the slider is shown full.
    while (CalendarTicks::Now() < end) {
        const int64_t now = CalendarTicks::Now();
        time->SetText(StringConfig::GetTimeString(static_cast<int>((end - now) / CalendarTicks::kPerSecond)));
        timeSlider->SetValue(duration > 0 ? static_cast<float>((now - start) / CalendarTicks::kPerSecond / duration)
                                          : 1);
        co_await Seconds(updateTimeSliderInterval);
    }
    timeNumRoot->SetActive(false);
}

void MainCityInfoWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Require("playerName", playerName);
    fields.Require("cityName", cityName);
    fields.Add("workBtn", workBtn);
    fields.Require("timeNumRoot", timeNumRoot);
    fields.Require("time", time);
    fields.Require("timeSlider", timeSlider);
    fields.Add("hpSlider", hpSlider);
    fields.Add("hpImg", hpImg);
    fields.Require("cityBG", cityBG);
    fields.Add("workIcon", workIcon);
    fields.Add("defaultWorkIcon", defaultWorkIcon);
    // Seconds between two redraws of the countdown. The timer may stay visible past the end by up
    // to about this long.
    fields.Add("updateTimeSliderInterval", updateTimeSliderInterval);
}
