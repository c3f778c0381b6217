#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"

namespace Engine {

// The objects of a scene file; see template.hpp for the format.
struct SceneAsset final : Asset {
    static constexpr std::string_view kExtensions = "yaml";
    static std::shared_ptr<SceneAsset> Load(const ResourceFile& file);

    // Its root's children are the scene's roots.
    std::unique_ptr<Template> content;
};

// Single replaces every object that is not kept across scenes; additive adds to them.
enum class LoadMode { Single, Additive };

// A scene load under way. The file is read at the end of one frame, and the scene enters at the end of a later one.
struct SceneLoad {
    // Where the progress stays while `allowActivation` is false.
    static constexpr float kReady = 0.9f;

    std::string name;
    LoadMode mode = LoadMode::Single;
    bool allowActivation = true;
    float progress = 0;
    bool done = false;
    // A missing or damaged scene is logged and leaves the present one as it is; the load is then done, too.
    bool failed = false;
};

// A scene named N is the resource "Scenes/N". Loading runs every OnCreate and OnActivate, then the Loaded listeners
// in their order; OnStart follows in the next frame.
namespace Scenes {

// Loads before it returns: for the first scene. False when that failed.
bool LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);

std::shared_ptr<SceneLoad> Load(std::string_view name, LoadMode mode = LoadMode::Single);

// Raised with the scene's name.
Event<const std::string&, LoadMode>& Loaded();

// Of the latest single-mode load.
const std::string& CurrentName();

// True while the old scene's objects are being destroyed, and during shutdown: lazy singletons must not come back then.
bool IsTearingDown();

// In order of creation, unless they were reordered.
const Siblings& Roots();

// The first active object with that name, or with "name/child/path".
SceneObject* Find(std::string_view name);

// The first such component on an active object.
template <class T>
T* FindComponent() {
    for (const SceneObject* root : Roots()) {
        if (T* found = root->ActiveSelf() ? root->GetComponentInChildren<T>() : nullptr) return found;
    }
    return nullptr;
}

// Living objects, active or not, those inside templates aside.
size_t ObjectCount();

}  // namespace Scenes
}  // namespace Engine
