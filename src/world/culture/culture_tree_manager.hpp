#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.hpp"
#include "data/rows/culture_rows.hpp"
#include "data/tech_tree_save.hpp"
#include "engine/base/delegate.hpp"
#include "engine/scene/references.hpp"

class SkillLinkLine;
class SkillPointBaseUnit;

namespace Orv {

// The layout of one culture tree. Links count the culture points first and then the skill points; point 0 is the
// centre.
class CultureTreeMap {
public:
    static constexpr int kNoMap = -1;

    explicit CultureTreeMap(const TechTreeSave& layout);

    const std::vector<TechPoint>& CulturePoints() const { return culturePoints_; }
    const std::vector<TechPoint>& SkillPoints() const { return skillPoints_; }
    const std::vector<TechLink>& Lines() const { return lines_; }

    // The centre's civilisation; kNoMap for a layout without one.
    int MapID() const { return culturePoints_.empty() ? kNoMap : culturePoints_.front().ID; }
    bool IsBaseMap() const;

    // The map that the screen showed before this one. The base map has none.
    int UpLayerMapID() const { return upLayerMapID_; }
    void SetUpLayerMapID(int mapID);

private:
    std::vector<TechPoint> culturePoints_;
    std::vector<TechPoint> skillPoints_;
    std::vector<TechLink> lines_;
    int upLayerMapID_ = kNoMap;
};

// The layouts of all culture trees, and what the player may learn in them. They are held by
// DataSystem::CultureTreeManager(); Instance() has none, and serves only for CurCultureTreeMapID.
class CultureTreeManager : public Utils::Singleton<CultureTreeManager> {
public:
    static constexpr int GeneralCultureID = 1;
    static constexpr int BaseMapID = 1;
    // The seconds in which a node or a line lights up.
    static constexpr float PerformUnlockTime = 0.75f;
    static constexpr float MiddleSkillPointScale = 0.85f;
    static constexpr std::string_view CultureTreePath = "Json/CultureTree/";
    // Inside the data folder.
    static std::filesystem::path DATA_PATH() { return "Resources/Json/CultureTree/"; }

    // A layout that is missing, damaged, without a centre or a second one of its id is logged and skipped.
    void LoadData();
    void UnloadData() { cultureTreeDict_.clear(); }
    // One for each civilisation, as the table had them when first asked.
    const std::vector<std::string>& DataFileNames();

    // That of the running stage; kNoMap outside one.
    static int CurCultureTreeMapID();
    static bool IsBaseMap(int mapID) { return mapID == BaseMapID; }
    // None for an unknown id. Good until the tables are loaded again.
    CultureTreeMap* GetCultureTreeMap(int mapID);
    void SetUpLayerMapID(int mapID, int upID);

    static CultureUnitStatus GetCultureUnitStatus([[maybe_unused]] int cultureID) { return CultureUnitStatus::Learned; }
    // A technology is unlocked when the centre is next to it, or at the end of a chain of learned ones.
    static CultureUnitStatus GetSkillUnitStatus(int skillID);
    // The learned points that can be reached from that technology in the running stage's tree, and 0 for each link from
    // there to the centre.
    static std::vector<int> GetLearnedPath(int skillID);
    static bool IsLearnedPathConnectToCenter(int skillID);

    // The widget of a point, placed under root; none for a kind or pattern that has no widget. A tap calls the action
    // with the widget.
    static Engine::Ref<SkillPointBaseUnit> CreateSkillPointWidget(const TechPoint& point, Engine::SceneObject& root,
                                                                  Engine::Delegate<SkillPointBaseUnit*> action);
    // The line of a link, drawn behind the points; none when an end is no point or has no widget.
    static Engine::Ref<SkillLinkLine> CreateSkillLinkLine(const TechLink& link, Engine::SceneObject& root,
                                                          std::span<const Engine::Ref<SkillPointBaseUnit>> cultures,
                                                          std::span<const Engine::Ref<SkillPointBaseUnit>> skills);

private:
    void LoadLayout(const std::string& path);

    std::map<int, CultureTreeMap> cultureTreeDict_;
    std::vector<std::string> dataFileNames_;
};

}  // namespace Orv
