/*
 * Loads a culture tree layout for each civilisation row, tells whether a technology is learned,
 * unlocked or locked, and spawns the widgets that draw a tree. LoadData fills the dictionary
 * through LoadLayout, under the id of each layout's first culture point. The status queries walk
 * the links of the running stage's tree and read what is learned from the database. Point widgets
 * have to exist before the lines, because a line looks up its two ends among them.
 */
#include "world/culture/culture_tree_manager.hpp"

#include <algorithm>

#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/ui/box.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "widgets/culture/culture_units.hpp"

namespace Orv {
namespace {

constexpr int kCentre = 0;
constexpr int kNoPoint = -1;
constexpr int kTapSound = 411;

bool IsLearned(int techId) {
    return Data::Database().AttributeManager().IsLearnedTech(techId);
}

// False for a culture point, and for an index that the layout lacks.
bool IsLearnedPoint(const CultureTreeMap& map, int point) {
    // With 2 culture points, index 4 is skill 2, while index 1 gives -1 and fails the range check.
    // std::ssize keeps the subtraction signed.
    const int64_t skill = point - std::ssize(map.CulturePoints());
    return skill >= 0 && skill < std::ssize(map.SkillPoints()) && IsLearned(map.SkillPoints()[skill].ID);
}

// Walks depth-first over learned neighbours, with path serving as both the result and the visited
// list that stops loops. The centre is recorded but not entered, so the walk does not cross it
// into other branches, and it may appear more than once. With links 0-3 and 3-4 and only skill
// point 3 learned, a start at 4 gives 3, 0.
void GetLearnedPathReclusive(const CultureTreeMap& map, int point, std::vector<int>& path) {
    for (const TechLink& link : map.Lines()) {
        // Picks the far end of the link, whichever way round it is stored. A link that does not
        // touch the point gives kNoPoint, which IsLearnedPoint refuses.
        const int other = link.LinkA == point ? link.LinkB : link.LinkB == point ? link.LinkA : kNoPoint;
        if (other == kCentre) {
            path.push_back(kCentre);
        } else if (IsLearnedPoint(map, other) && std::ranges::find(path, other) == path.end()) {
            path.push_back(other);
            GetLearnedPathReclusive(map, other, path);
        }
    }
}

std::optional<SpawnConfig::UIWidgetEnum> WidgetOf(const TechPoint& point) {
    using Widget = SpawnConfig::UIWidgetEnum;
    // The pattern matters for skill points only.
    if (point.Type == TechPoint::kCulturePoint) return Widget::CulturePointWidget;
    if (point.Type != TechPoint::kSkillPoint) return std::nullopt;
    if (point.Pattern == 0 || point.Pattern == 1) return Widget::SkillPointWidet;
    if (point.Pattern == 2) return Widget::SmallSkillPointWidet;
    return std::nullopt;
}

// Culture points come first.
SkillPointBaseUnit* PointWidget(int point, std::span<const Engine::Ref<SkillPointBaseUnit>> cultures,
                                std::span<const Engine::Ref<SkillPointBaseUnit>> skills) {
    if (point < 0) return nullptr;
    // Negative indexes are refused before this cast, which would wrap them to huge values. With 3
    // culture widgets, index 3 is the first skill widget.
    const auto at = static_cast<size_t>(point);
    if (at < cultures.size()) return cultures[at];
    return at - cultures.size() < skills.size() ? skills[at - cultures.size()].Get() : nullptr;
}

}  // namespace

CultureTreeMap::CultureTreeMap(const TechTreeSave& layout) : lines_(layout.Links) {
    // Each list keeps the layout's order, because links refer to points by position. Points of
    // other types are left out.
    for (const TechPoint& point : layout.Points) {
        if (point.Type == TechPoint::kCulturePoint) culturePoints_.push_back(point);
        if (point.Type == TechPoint::kSkillPoint) skillPoints_.push_back(point);
    }
}

bool CultureTreeMap::IsBaseMap() const {
    return CultureTreeManager::IsBaseMap(MapID());
}

void CultureTreeMap::SetUpLayerMapID(int mapID) {
    // The base map ignores the call, so its upper layer stays kNoMap.
    if (!IsBaseMap()) upLayerMapID_ = mapID;
}

CultureTreeManager& DataSystem::CultureTreeManager() {
    // Made on first use and never deleted, so references to it hold until the program ends.
    static auto* const manager = new Orv::CultureTreeManager();
    return *manager;
}

const std::vector<std::string>& CultureTreeManager::DataFileNames() {
    // An empty table leaves the list empty, so the next call asks the table again.
    if (dataFileNames_.empty()) {
        for (const auto& row : DataSystem::GetDatas<CultureTreeCivJsonData>()) {
            dataFileNames_.push_back(std::to_string(row->ID()));
        }
    }
    return dataFileNames_;
}

void CultureTreeManager::LoadData() {
    // Without this, a reload would keep the old layouts, since emplace in LoadLayout refuses an id
    // that is already held.
    UnloadData();
    for (const std::string& name : DataFileNames()) LoadLayout(std::string(CultureTreePath) + name);
}

void CultureTreeManager::LoadLayout(const std::string& path) {
    const auto text = ResMgr::LoadAsset<Engine::TextAsset>(path);
    const std::optional<TechTreeSave> layout = text ? TechTreeSave::FromJson(text->bytes) : std::nullopt;
    if (!layout) {
        Engine::Log::Error("The culture tree {} is missing or damaged", path);
        return;
    }
    const CultureTreeMap map(*layout);
    // The emptiness test comes first, so a layout without a centre is never stored under kNoMap.
    // When two layouts share an id, emplace keeps the earlier one.
    if (map.CulturePoints().empty() || !cultureTreeDict_.emplace(map.MapID(), map).second) {
        Engine::Log::Error("The culture tree {} has no centre of its own", path);
    }
}

int CultureTreeManager::CurCultureTreeMapID() {
    const auto stage = DataSystem::GetData<Data::StageJsonData>(Data::Database().Stage());
    return stage ? stage->culture_tree() : CultureTreeMap::kNoMap;
}

CultureTreeMap* CultureTreeManager::GetCultureTreeMap(int mapID) {
    const auto found = cultureTreeDict_.find(mapID);
    return found == cultureTreeDict_.end() ? nullptr : &found->second;
}

void CultureTreeManager::SetUpLayerMapID(int mapID, int upID) {
    if (CultureTreeMap* map = GetCultureTreeMap(mapID)) map->SetUpLayerMapID(upID);
}

CultureUnitStatus CultureTreeManager::GetSkillUnitStatus(int skillID) {
    if (IsLearned(skillID)) return CultureUnitStatus::Learned;
    // For a technology not yet learned, one recorded centre in its path is enough to unlock it.
    // Outside a stage the path is empty, so the answer is Lock.
    return IsLearnedPathConnectToCenter(skillID) ? CultureUnitStatus::Unlock : CultureUnitStatus::Lock;
}

std::vector<int> CultureTreeManager::GetLearnedPath(int skillID) {
    const CultureTreeMap* map = DataSystem::CultureTreeManager().GetCultureTreeMap(CurCultureTreeMapID());
    if (!map) return {};
    const std::vector<TechPoint>& skills = map->SkillPoints();
    const auto skill = std::ranges::find(skills, skillID, &TechPoint::ID);
    const int position = skill == skills.end() ? -1 : static_cast<int>(skill - skills.begin());
    std::vector<int> path;
    // Turns the place in the skill list into a link index: with 2 culture points, the second skill
    // is 2 + 1 = 3.
    GetLearnedPathReclusive(*map, static_cast<int>(map->CulturePoints().size()) + position, path);
    return path;
}

bool CultureTreeManager::IsLearnedPathConnectToCenter(int skillID) {
    return std::ranges::count(GetLearnedPath(skillID), kCentre) > 0;
}

Engine::Ref<SkillPointBaseUnit> CultureTreeManager::CreateSkillPointWidget(
    const TechPoint& point, Engine::SceneObject& root, Engine::Delegate<SkillPointBaseUnit*> action) {
    const std::optional<SpawnConfig::UIWidgetEnum> kind = WidgetOf(point);
    if (!kind) {
        Engine::Log::Warning("[CultureTreeManager] point {} of type {} and pattern {} has no widget", point.ID,
                             point.Type, point.Pattern);
        return nullptr;
    }
    const auto widget = SpawnSystem::SpawnPoolUIWidget<SkillPointBaseUnit>(*kind, &root);
    if (!widget) return nullptr;
    SkillPointBaseUnit* node = widget;
    node->RectTrans()->SetAnchoredPosition({static_cast<float>(point.x), static_cast<float>(point.y)});
    node->SetTableID(point.ID);
    node->SetPattern(point.Pattern);
    // The lambda holds its own copy of the action, since the parameter is gone by the time of a
    // tap. The action runs before the sound.
    node->SetButtonAction({node, [node, action] {
                               action(node);
                               AudioSystem::PlayAudio(kTapSound);
                           }});
    return node;
}

Engine::Ref<SkillLinkLine> CultureTreeManager::CreateSkillLinkLine(
    const TechLink& link, Engine::SceneObject& root, std::span<const Engine::Ref<SkillPointBaseUnit>> cultures,
    std::span<const Engine::Ref<SkillPointBaseUnit>> skills) {
    SkillPointBaseUnit* start = PointWidget(link.LinkA, cultures, skills);
    SkillPointBaseUnit* end = PointWidget(link.LinkB, cultures, skills);
    // Both ends are checked before a line is spawned, so a broken link takes nothing from the
    // pool.
    if (!start || !end) {
        Engine::Log::Warning("[CultureTreeManager] the link from {} to {} lacks an end", link.LinkA, link.LinkB);
        return nullptr;
    }
    const auto line = SpawnSystem::SpawnPoolUIWidget<SkillLinkLine>(SpawnConfig::UIWidgetEnum::LinkageLine, &root);
    if (!line) return nullptr;
    line->SetStartPoint(start);
    line->SetAnchor(end);
    line->Object().SetAsFirstSibling();
    return line.Get();
}

}  // namespace Orv
