/*
 * Fills a list entry from a hero and reports that hero through a callback when its toggle is
 * switched on.
 */
#include "widgets/hud/hero_item.hpp"

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"

using namespace Engine;
using namespace Orv;

void HeroItem::InitHeroItem(const Hero& hero, Delegate<const Hero&> onClick) {
    _hero = hero;
    _onClick = std::move(onClick);
    // An entry that is filled again would otherwise call OnToggled twice for one change.
    _toggle->Changed().Clear();
    _toggle->Changed() += {this, &HeroItem::OnToggled};

    // Star numbers start at 0, so rank 3 lights stars 0, 1 and 2; a rank above the number of stars
    // lights them all.
    for (int star = 0; star < std::ssize(_stars); ++star) _stars[star]->SetActive(star < hero.rank());
    _lv->SetText(std::to_string(hero.level()));
    if (const auto row = DataSystem::GetData<Data::HeroJsonData>(hero.template_id())) {
        UIUtility::LoadHeroSprite(_icon, row->Icon(), SpriteType::CharIcon_Capsule);
    }
}

void HeroItem::OnToggled(bool on) {
    // Switching off is not reported, so a change of choice gives one call, from the newly chosen
    // entry.
    if (on && _onClick) _onClick(_hero);
}

void HeroItem::Describe(Fields& fields) {
    fields.Require("_stars", _stars);
    fields.Require("_lv", _lv);
    fields.Require("_toggle", _toggle);
    fields.Require("_icon", _icon);
}
