/*
 * Fills one skill entry and switches it between its open and locked look. Setup writes the same
 * name and description to both sets of labels, then lets `on` decide which set is active. It also
 * stores the id and the delegate that the press handlers in the header use, so a press reports
 * whatever the last Setup left there.
 */
#include "widgets/culture/skill_item.hpp"

#include "data/data_system.hpp"
#include "data/rows/skill_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_utility.hpp"

using namespace Engine;
using namespace Orv;

void SkillItem::Setup(int skillID, bool on, Delegate<int> showDesc) {
    _id = skillID;
    _showDesc = std::move(showDesc);
    const auto skill = DataSystem::GetData<Data::SkillJsonData>(skillID);
    // A missing skill is logged and not fatal: the texts and the level become empty, so a reused
    // entry does not keep the earlier skill's words.
    if (!skill) Log::Warning("[SkillItem] there is no skill {}", skillID);
    const std::string name = skill ? DataSystem::GetString(skill->NameStringID()) : "";
    // Name and description share one string id; the string type tells them apart.
    const std::string info = skill ? DataSystem::GetString(skill->NameStringID(), UIConfig::StringType::Text1) : "";
    for (Ui::Label* title : {_title.Get(), _lockTitle.Get()}) title->SetText(name);
    for (Ui::Label* text : {_info.Get(), _lockInfo.Get()}) text->SetText(info);
    _title->Object().SetActive(on);
    _info->Object().SetActive(on);
    _lockTitle->Object().SetActive(!on);
    _lockInfo->Object().SetActive(!on);
    _skillLockMask->SetActive(!on);
    // The list that shows these leaves the picture and the level to the skill's own row.
    if (skill) UIUtility::LoadSprite(_icon, skill->Icon());
    _lvl->SetText(skill ? std::to_string(skill->Level()) : "");
}

void SkillItem::Describe(Fields& fields) {
    fields.Require("_icon", _icon);
    fields.Require("_skillLockMask", _skillLockMask);
    fields.Require("_info", _info);
    fields.Require("_title", _title);
    fields.Require("_lockInfo", _lockInfo);
    fields.Require("_lockTitle", _lockTitle);
    fields.Require("_lvl", _lvl);
}
