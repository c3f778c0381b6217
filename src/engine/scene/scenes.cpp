/*
 * Brings scenes into the running program, either at once through LoadNow or through a queue that
 * Load fills and AdvanceSceneLoads works off from the front. Both routes read the file with
 * ReadScene and hand the result to Enter, which puts the objects in place and raises the loaded
 * event. The queue, the event and the current name sit in one shared state. A queued load that can
 * be read takes at least two calls of AdvanceSceneLoads, one to read and one to enter.
 */
#include "engine/scene/scenes.hpp"

#include <malloc.h>

#include <deque>

#include "engine/base/log.hpp"
#include "engine/scene/node_source.hpp"
#include "engine/scene/scene_graph.hpp"
#include "engine/scene/scene_loads.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/timers.hpp"

namespace Engine {
namespace {

struct PendingLoad {
    std::shared_ptr<SceneLoad> load;
    // Null until the file has been read, which is how AdvanceSceneLoads tells its two stages
    // apart.
    std::shared_ptr<SceneAsset> scene;
};

struct State {
    std::deque<PendingLoad> pending;
    Event<const std::string&, LoadMode> loaded;
    std::string current;
};

State& Shared() {
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static State* state = new State;
    return *state;
}

std::shared_ptr<SceneAsset> ReadScene(std::string_view name) {
    try {
        const auto scene = Resources::FindOrThrow(AssetKind::Of<SceneAsset>(), fmt::format("Scenes/{}", name));
        if (!scene) Log::Error("There is no scene \"{}\"", name);
        return std::static_pointer_cast<SceneAsset>(scene);
    } catch (const DataError& error) {
        Log::Error("{}", error.what());
    } catch (const std::exception& error) {
        // Reading runs the components' own code; the load must still end, or it would hold up every later one.
        Log::Error("The scene \"{}\" cannot be read: {}", name, error.what());
    }
    return nullptr;
}

void Enter(const SceneAsset& scene, const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Single) {
        SceneGraph::DestroyRoots(SceneGraph::Roots::OfThisScene);
        // Must come before the new scene's hooks run, or the timers they start would be cancelled
        // too.
        Timer::CancelAll();
        Shared().current = name;
    }
    SceneObject& holder = SceneGraph::CopyDetached(scene.content->Root());
    // A copy of the list, because each Move takes a child away from the holder.
    const std::vector<SceneObject*> roots = holder.Children();
    for (SceneObject* root : roots) SceneGraph::Move(*root, nullptr);
    SceneGraph::DiscardUnused(holder);
    // Comes after all the moves, so that hooks already find every root of the scene in place.
    SceneGraph::UpdateActivity(roots);
    Shared().loaded(name, mode);
    // The scene before has gone: the room its objects and pictures took goes back to the system, rather than staying
    // with the process as free heap that the next scene may never need.
    if (mode == LoadMode::Single) malloc_trim(0);
}

// Searches depth first and skips whatever lies below an inactive object. For "Gate/Door" it looks
// for an active "Gate", then asks that object for "Door"; if this is missing or inactive, the
// search goes on below and beside that "Gate".
SceneObject* FindActive(const Siblings& objects, std::string_view path) {
    const size_t slash = path.find('/');
    for (SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        if (object->Name() == path.substr(0, slash)) {
            SceneObject* found = slash == path.npos ? object : object->Find(path.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
        }
        if (SceneObject* found = FindActive(object->Children(), path)) return found;
    }
    return nullptr;
}

size_t Count(const Siblings& objects) {
    size_t count = objects.size();
    for (const SceneObject* object : objects) count += Count(object->Children());
    return count;
}

}  // namespace

std::shared_ptr<SceneAsset> SceneAsset::Load(const ResourceFile& file) {
    const DataNode source = file.ParseYaml();
    source.AllowOnly({"objects"});
    DataNode root = DataNode::Map();
    // The list becomes the children of a made-up root, so a scene can be built like any template;
    // without a list the root stays empty.
    if (const DataNode* objects = source.Find("objects")) root.Set("children", *objects);
    auto scene = std::make_shared<SceneAsset>();
    scene->content = BuildTemplate(std::move(root), file.path);
    return scene;
}

void AdvanceSceneLoads() {
    std::deque<PendingLoad>& pending = Shared().pending;
    if (pending.empty()) return;
    const std::shared_ptr<SceneLoad> load = pending.front().load;
    if (!pending.front().scene) {
        pending.front().scene = ReadScene(load->name);
        load->progress = SceneLoad::kReady;
        load->failed = !pending.front().scene;
        // A failed load does not wait for `allowActivation`: it goes on to be removed and marked
        // done in this same call.
        if (!load->failed) return;
    } else if (!load->allowActivation) {
        // The load stays at the front, so those queued behind it wait as well.
        return;
    }

    const std::shared_ptr<SceneAsset> scene = pending.front().scene;
    // Removed before Enter, whose hooks and listeners may queue further loads; the local pointers
    // keep this one alive.
    pending.pop_front();
    load->progress = 1;
    load->done = true;
    if (scene) Enter(*scene, load->name, load->mode);
}

void ResetSceneLoads() {
    // Drops the Loaded listeners and the current name along with the queue.
    Shared() = {};
}

namespace Scenes {

bool LoadNow(std::string_view name, LoadMode mode) {
    const std::shared_ptr<SceneAsset> scene = ReadScene(name);
    if (scene) Enter(*scene, std::string(name), mode);
    return scene != nullptr;
}

std::shared_ptr<SceneLoad> Load(std::string_view name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>(SceneLoad{std::string(name), mode});
    // Queue and caller share the object, so clearing `allowActivation` on the returned one holds
    // the scene back.
    Shared().pending.push_back({load, nullptr});
    return load;
}

Event<const std::string&, LoadMode>& Loaded() {
    return Shared().loaded;
}

const std::string& CurrentName() {
    return Shared().current;
}

bool IsTearingDown() {
    return SceneGraph::IsDestroyingRoots() || Loop::IsShuttingDown();
}

const Siblings& Roots() {
    return SceneGraph::AllRoots();
}

SceneObject* Find(std::string_view name) {
    return FindActive(Roots(), name);
}

size_t ObjectCount() {
    return Count(Roots());
}

}  // namespace Scenes
}  // namespace Engine
