/*
 * Builds the screen table inside a lambda on the first call; later calls return the same map, so
 * references and pointers to its rows stay valid until the program ends.
 */
#include "ui/ui_config.hpp"

namespace Orv::UIConfig {

const std::map<UIID, UIData>& uiSettings() {
    static const std::map<UIID, UIData> table = [] {
        std::map<UIID, UIData> rows{
            {UIID::UILogin, UIData("UILoginDemo")},
            {UIID::UIMain, UIData("UIMain")},
            {UIID::UICraftBuilding, UIData("UICraftBuilding")},
            {UIID::UISelectBuilding, UIData("UISelectBuilding")},
            {UIID::UICultureTree, UIData("UICultureTree")},
            {UIID::UIBattleSimulator, UIData("UIBattleSimulator")},
            {UIID::UIStory, UIData("UIStory")},
            {UIID::UIMap, UIData("UIMap")},
        };
        // Forward is the layer at which HideAllCanvas stops.
        rows.at(UIID::UIStory).uiLevel = UILevel::Forward;
        return rows;
    }();
    return table;
}

}  // namespace Orv::UIConfig
