/*
 * Registers the node, line and panel components of the culture tree; their common base
 * SkillPointBaseUnit is not in the lists.
 */
#include "widgets/culture/components.hpp"

#include "engine/scene/component.hpp"
#include "widgets/culture/culture_tree_widgets.hpp"
#include "widgets/culture/culture_units.hpp"
#include "widgets/culture/skill_item.hpp"

namespace Orv {

void RegisterCultureComponents() {
    using Engine::ComponentRegistry::Add;
    Add<SkillPointUnit, SmallSkillPointUnit, CultureSkillPointUnit, SkillLinkLine>();
    Add<CultureTreeTechInfoWidget, EurekaWidget, SkillItem>();
}

}  // namespace Orv
