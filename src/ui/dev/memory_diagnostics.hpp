#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace Orv {

// Six buttons that trim memory and write lists of loaded textures, sounds and objects to the log. Only the first
// panel lives; it lasts across scene loads.
class DetectMemoryLeaks final : public Engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;

    static DetectMemoryLeaks* Instance() { return instance; }

    static void UnloadUnusedAssets();
    static void CollectMemory();
    void ListLoadedTextures() const;
    void ListLoadedAudio() const;
    void ListLoadedSceneObjects() const;
    void ListDiffLoadedSceneObjects();

private:
    void DrawButtons();

    static DetectMemoryLeaks* instance;
    std::vector<Engine::Ref<Engine::SceneObject>> originalObjs;
    bool isFirstSet = false;
};

// Trims memory every `frameFreq` frames, on the one platform that needs it; anywhere else it removes itself.
class GarbageCollect final : public Engine::Component {
public:
    static bool CollectsOnThisPlatform();

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

    Engine::Routine Collect();

    int frameFreq = 30;
};

// "index. name\n" for each named entry, numbered in the full list.
std::string ListLines(const std::vector<std::string>& names, size_t first = 0, size_t end = std::string::npos);

}  // namespace Orv
