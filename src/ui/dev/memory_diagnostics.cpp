/*
 * Logs which textures, sounds and scene objects are loaded, and frees unused memory on request or
 * at regular frames. DetectMemoryLeaks keeps a single instance across scenes and draws a window
 * whose buttons start the listings and the cleanup. The listings collect names in a vector and
 * format them through ListLines. GarbageCollect runs the same two cleanup functions every
 * frameFreq frames, but only on platforms where CollectsOnThisPlatform is true.
 */
#include "ui/dev/memory_diagnostics.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <fmt/format.h>

#include "engine/audio/audio.hpp"
#include "engine/base/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/dev_gui.hpp"

using namespace Engine;

namespace Orv {
namespace {

// The texture list is cut in two after this entry.
constexpr size_t kTextureSplit = 500;

// Adds a parent before its children, depth first. With activeOnly an inactive object ends its
// branch, which loses nothing, as no descendant of it can be active in the hierarchy.
void AddTree(SceneObject& object, bool activeOnly, std::vector<SceneObject*>& into) {
    if (activeOnly && !object.ActiveInHierarchy()) return;
    into.push_back(&object);
    for (SceneObject* child : object.Children()) AddTree(*child, activeOnly, into);
}

std::vector<SceneObject*> ActiveSceneObjects() {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : Scenes::Roots()) AddTree(*root, true, objects);
    return objects;
}

// Those of the loaded templates too, active or not.
std::vector<SceneObject*> AllSceneObjects() {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : Scenes::Roots()) AddTree(*root, false, objects);
    for (const std::shared_ptr<Asset>& asset : Resources::Loaded()) {
        if (const auto* original = dynamic_cast<const Template*>(asset.get()))
            AddTree(original->Root(), false, objects);
    }
    return objects;
}

// Nameless objects keep their place in the result, so an index here is still the object's index in
// the input.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) names.push_back(object->Name());
    return names;
}

}  // namespace

// Numbers are positions in the whole list, and empty names are skipped without closing the gap:
// "a", "" and "b" give "0. a" and "2. b". An end beyond the list is cut to its size.
std::string ListLines(const std::vector<std::string>& names, size_t first, size_t end) {
    std::string lines;
    for (size_t index = first; index < std::min(end, names.size()); ++index) {
        if (!names[index].empty()) lines += fmt::format("{}. {}\n", index, names[index]);
    }
    return lines;
}

DetectMemoryLeaks* DetectMemoryLeaks::instance = nullptr;

void DetectMemoryLeaks::OnCreate() {
    // A second instance destroys its own object and leaves the first in place. The callbacks below
    // compare with instance so that such a duplicate neither draws the window nor is kept across
    // scenes.
    if (instance && instance != this) return Object().Destroy();
    instance = this;
    isFirstSet = false;
}

void DetectMemoryLeaks::OnStart() {
    if (instance == this) Object().KeepAcrossScenes();
}

void DetectMemoryLeaks::OnActivate() {
    if (instance == this) DevGui::Pass() += {this, &DetectMemoryLeaks::DrawButtons};
}

void DetectMemoryLeaks::OnDeactivate() {
    // This needs no check against instance, since it names only this object's own handler.
    DevGui::Pass() -= {this, &DetectMemoryLeaks::DrawButtons};
}

void DetectMemoryLeaks::OnDispose() {
    // The end of a duplicate must not clear the pointer to the instance that remains.
    if (instance == this) instance = nullptr;
}

void DetectMemoryLeaks::DrawButtons() {
    DevGui::PlaceNext({20, 360});
    DevGui::Window("Memory", [this] {
        if (DevGui::Button("Unload Unused Assets")) UnloadUnusedAssets();
        if (DevGui::Button("Collect Memory")) CollectMemory();
        if (DevGui::Button("List Loaded Textures")) ListLoadedTextures();
        if (DevGui::Button("List Loaded Sounds")) ListLoadedAudio();
        if (DevGui::Button("List Loaded Objects")) ListLoadedSceneObjects();
        if (DevGui::Button("List New Objects")) ListDiffLoadedSceneObjects();
    });
}

void DetectMemoryLeaks::UnloadUnusedAssets() {
    Resources::ReleaseUnused();
}

// With glibc, malloc_trim hands free heap memory back to the system; with other C libraries this
// does nothing.
void DetectMemoryLeaks::CollectMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void DetectMemoryLeaks::ListLoadedTextures() const {
    std::vector<std::string> names;
    for (const std::shared_ptr<Asset>& asset : Resources::Loaded()) {
        if (dynamic_cast<const Texture*>(asset.get())) names.push_back(asset->Name());
    }
    Log::Info("textures has {}", names.size());
    // With 800 textures the first message lists entries 0 to 500 and the second 501 to 799,
    // numbered on from the first. Up to 500 textures, or when entry 500 has no name, the whole
    // list goes out as one message.
    if (names.size() > kTextureSplit && !names[kTextureSplit].empty()) {
        Log::Info("{}", ListLines(names, 0, kTextureSplit + 1));
        Log::Info("{}", ListLines(names, kTextureSplit + 1));
    } else {
        Log::Info("{}", ListLines(names));
    }
}

void DetectMemoryLeaks::ListLoadedAudio() const {
    Log::Info("{}", ListLines(Audio::LoadedRecordings()));
}

void DetectMemoryLeaks::ListLoadedSceneObjects() const {
    const std::vector<SceneObject*> objects = ActiveSceneObjects();
    Log::Info("gos has {}", objects.size());
    Log::Info("{}", ListLines(NamesOf(objects)));
}

void DetectMemoryLeaks::ListDiffLoadedSceneObjects() {
    const std::vector<SceneObject*> objects = AllSceneObjects();
    Log::Info("gos has {}", objects.size());
    // The first call only records the active objects as the baseline. Later calls compare with it
    // and do not replace it, so their differences add up from that point on.
    if (!isFirstSet) {
        originalObjs.clear();
        for (SceneObject* object : ActiveSceneObjects()) originalObjs.emplace_back(object);
        isFirstSet = true;
        return Log::Info("orginal objs set!");
    }
    std::string lines;
    size_t found = 0;
    for (size_t index = 0; index < objects.size(); ++index) {
        // Objects are matched by identity and not by name, so a new object that shares its name
        // with an old one is still found. Each object is checked against the whole baseline, which
        // makes the time grow with the product of both counts.
        const auto same = [&](const Ref<SceneObject>& original) { return original.Get() == objects[index]; };
        if (std::ranges::any_of(originalObjs, same)) continue;
        // Nameless objects are counted but not listed, so the total can exceed the number of
        // lines.
        ++found;
        if (!objects[index]->Name().empty()) lines += fmt::format("{}. {}\n", index, objects[index]->Name());
    }
    Log::Info("{} difference Found!", found);
    Log::Info("{}", lines);
}

bool GarbageCollect::CollectsOnThisPlatform() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
}

void GarbageCollect::Describe(Fields& fields) {
    fields.Add("frameFreq", frameFreq);
}

void GarbageCollect::OnStart() {
    if (!CollectsOnThisPlatform()) return DestroyComponent();
    // OnFrame divides by frameFreq, so zero must never get that far; negative values are turned
    // away as well.
    if (frameFreq <= 0) {
        Log::Error("GarbageCollect needs a positive frameFreq, not {}", frameFreq);
        DestroyComponent();
    }
}

void GarbageCollect::OnFrame() {
    // With a frameFreq of 300 this starts a cleanup at frames 300, 600, 900 and so on, counted by
    // the engine's frame number and not from the start of this component.
    if (Time::FrameCount() % frameFreq == 0) StartRoutine(Collect());
}

Routine GarbageCollect::Collect() {
    DetectMemoryLeaks::UnloadUnusedAssets();
    DetectMemoryLeaks::CollectMemory();
    // Both cleanup steps come before the wait, so nothing is left to do in the next frame; the
    // co_await is what makes this function a coroutine that StartRoutine can take.
    co_await NextFrame();
}

}  // namespace Orv
