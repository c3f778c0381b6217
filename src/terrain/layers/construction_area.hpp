#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.hpp"
#include "engine/time/tween.hpp"
#include "world/hex/hex_types.hpp"

// Shows where a building may go while the player places it.
class IConstructionArea {
public:
    virtual ~IConstructionArea() = default;

    // The first hex is the area's centre, and gets no tile.
    virtual void Show(const std::vector<Vector2i>& list) = 0;
    virtual void Hide() = 0;
    // Stands a preview of the building on a hex of the area. `model`, if any, is hidden for as long.
    virtual void SetFoucs(Vector2i hex, int buildID, Engine::SceneObject* model) = 0;
    virtual void CancelFoucs() = 0;
    virtual bool CheckFoucs() const = 0;
    // Whether the hex is in the area and can be built on.
    virtual bool CheckHex(Vector2i hex) const = 0;
};

class NonConstructionAreaRender final : public IConstructionArea {
public:
    void Show(const std::vector<Vector2i>&) override {}
    void Hide() override {}
    void SetFoucs(Vector2i, int, Engine::SceneObject*) override {}
    void CancelFoucs() override {}
    bool CheckFoucs() const override { return false; }
    bool CheckHex(Vector2i) const override { return false; }
};

// Tiles bounce up one after another, also while the game is paused. Show is ignored until they have come or gone, and
// Hide cuts that short.
class ConstructionAreaRender final : public IConstructionArea, public Engine::Tracked {
public:
    static constexpr std::string_view hexPath = "Prefab/Hex/Hex";
    static constexpr std::string_view highLightHexPath = "Prefab/Hex/HighLightHex";
    static constexpr std::string_view poolName = "FieldObject";

    void Show(const std::vector<Vector2i>& list) override;
    void Hide() override;
    void SetFoucs(Vector2i hex, int buildID, Engine::SceneObject* model) override;
    void CancelFoucs() override;
    bool CheckFoucs() const override { return isFoucs; }
    bool CheckHex(Vector2i hex) const override;

private:
    using Tile = Engine::Spawned<Engine::SceneObject>;

    static bool checkCraft(Vector2i hex);
    static Tile SpawnTile(std::string_view path, Vector2i hex);

    void animationShow();
    void animationHide();
    void showOnCompleted() { mySequence = {}; }
    void hideOnCompleted();
    void createPreviewBuilding(int id, Engine::Vec3 position, Engine::SceneObject* model);
    void releasePreviewBuilding();
    void ShowPlantsUnderPreview(bool shown) const;

    std::vector<Vector2i> hexList;
    // The area's tiles, then each focus tile so far.
    std::vector<Tile> hexObject;
    Engine::TweenSequence mySequence;
    bool isFoucs = false;
    int buildID = -1;
    bool isMainBuilding = true;
    Engine::Ref<Engine::SceneObject> catchModel;
    Engine::Ref<Engine::SceneObject> catchPreviewBuilding;
};
