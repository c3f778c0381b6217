#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/message.hpp"
#include "core/state_controller.hpp"
#include "engine/base/ref.hpp"
#include "proto/GameModel.pb.h"
#include "world/hex/hex_types.hpp"

class ComfirmWidgetStyle01;
class IConstructionArea;

// The player places a building: a main building on a free hex around a city, a sub-building on a building, or a new
// castle in place of a castle. The screens and cards drive the steps by message; it always leaves to the view state.
class WorldCraftState final : public BaseState {
public:
    enum class State : int32_t {
        ChangeToUICreateMainBuilding = 0,
        ChangeToUICraftBuilding = 1,
        SelectMainBuilding = 2,
        SelectHex = 3,
        SelectSubBuilding = 4,
        SelectCastle = 5,
    };

    struct Data {
        // The city that the new building belongs to.
        int belongBuildUID = 0;
        // -1 while none is chosen.
        int buildID = -1;
        State state = State::ChangeToUICreateMainBuilding;
        // Where the placement started from.
        Orv::Vector3s hex;
    };

    struct ComfirmProxyData {
        int belongBuildUID = 0;
        int buildID = 0;
        bool yes = false;
        State state = State::ChangeToUICreateMainBuilding;
    };

    // Posted each time the state is entered.
    static constexpr std::string_view TriggerMsg = "WorldCraftStateTriggerMsg";
    // What it answers to, each with its payload.
    static constexpr std::string_view CloseCraftMsgID = "CloseCraftMsgID";                        // none
    static constexpr std::string_view CraftComfirmMsgID = "CraftComfirmMsgID";                    // ComfirmProxyData
    static constexpr std::string_view ChangePreviewBuildingMsgID = "ChangePreviewBuildingMsgID";  // Data
    static constexpr std::string_view SelectHexMsgID = "SelectHexMsgID";                          // none
    static constexpr std::string_view ChangeUIMsg = "ChangeUIMsg";                                // Data

    WorldCraftState();
    ~WorldCraftState() override;

    bool Trigger(const std::any& data) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The area's hexes around each given hex, in spiral order and each once; shown, or hidden when it was shown.
    void processConstructionArea(const std::vector<Vector2i>& hexes);
    // The hex of the local player's castle, then those of the player's buildings.
    static std::vector<Vector2i> GetPlayerHexs();
    // The free hex of the area nearest to where the camera looks; never the centre.
    Vector2i getClosestHex() const;
    void processTap(Vector2i hex);

    const std::vector<Vector2i>& HexList() const { return hexList; }
    Vector2i FocusHex() const { return foucsHex; }
    bool ShowsConstructionArea() const { return showConstructionArea; }
    IConstructionArea* ConstructionArea() const { return constructionArea.get(); }

private:
    void Listen(bool on);

    void onTapNothing(const Orv::IMessage& message);
    void closeCraftEvent(const Orv::IMessage& message);
    void comfirmEvent(const Orv::IMessage& message);
    void selectHexEvent(const Orv::IMessage& message);
    void changePreviewBuildingEvent(const Orv::IMessage& message);
    void changeUIMsgEvent(const Orv::IMessage& message);
    void onSwitchControlMSG(const Orv::IMessage&) { closeCraft(); }

    void closeCraft();
    void comfirm(const ComfirmProxyData& data);
    // Shows the area of the selected object's own hex, with a preview in place of `model`.
    bool previewOnTarget(int buildID, Engine::SceneObject* model);
    void offerBubble(Engine::Spawned<ComfirmWidgetStyle01>& bubble);
    void hideBubble(Engine::Spawned<ComfirmWidgetStyle01>& bubble);
    void focusCamera(float height, Engine::Vec3 pos) const;

    std::vector<Vector2i> hexList;
    Vector2i foucsHex;
    Data catchData;
    Engine::Spawned<ComfirmWidgetStyle01> comfirmChangeCastleWidget;
    Engine::Spawned<ComfirmWidgetStyle01> comfirmSubBuildingWidget;
    std::unique_ptr<IConstructionArea> constructionArea;
    bool showConstructionArea = false;
};
