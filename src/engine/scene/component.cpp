/*
 * Passes a component's calls on to the services that do the work, with the component itself as the
 * owner: its memory goes to ObjectBlocks, its activity and removal to SceneGraph, its routines and
 * named calls to the time code. The second half keeps the table in which Add enters component
 * classes by name and from which Find serves the code that builds objects from files.
 */
#include "engine/scene/component.hpp"

#include <map>

#include "engine/base/log.hpp"
#include "engine/scene/object_blocks.hpp"
#include "engine/scene/scene_graph.hpp"
#include "engine/time/timers.hpp"

namespace Engine {

void* Component::operator new(size_t size) {
    return ObjectBlocks::Take(size);
}

void* Component::operator new(size_t size, std::align_val_t alignment) {
    return ObjectBlocks::Take(size, alignment);
}

// The virtual destructor makes a delete through a Component pointer pass the size of the real
// class, which ObjectBlocks needs to find the right free list.
void Component::operator delete(void* component, size_t size) {
    ObjectBlocks::Give(component, size);
}

void Component::operator delete(void* component, size_t size, std::align_val_t alignment) {
    ObjectBlocks::Give(component, size, alignment);
}

void Component::SetEnabled(bool enabled) {
    // Nothing happens when the value stays the same. Before creation only the flag is stored, so
    // SetEnabled can be used while a tree is still being built.
    if (std::exchange(enabled_, enabled) != enabled && created_) SceneGraph::UpdateActivity(*this);
}

void Component::DestroyComponent() {
    SceneGraph::DestroyLater(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, Segment segment) {
    return Engine::StartRoutine(this, std::move(routine), segment);
}

void Component::StopRoutines() {
    Engine::StopRoutines(this);
}

void Component::CallAfter(std::string_view name, float delay, std::function<void()> call) {
    TimedCalls::After(this, name, delay, std::move(call));
}

void Component::CallEvery(std::string_view name, float firstDelay, float period, std::function<void()> call) {
    TimedCalls::Every(this, name, firstDelay, period, std::move(call));
}

void Component::CancelCall(std::string_view name) {
    TimedCalls::Cancel(this, name);
}

void Component::CancelCalls() {
    TimedCalls::CancelAll(this);
}

bool Component::IsCallPending(std::string_view name) const {
    return TimedCalls::IsPending(this, name);
}

namespace ComponentRegistry {
namespace {

// A static inside the function exists from the first call on, whatever the order in which other
// statics are set up. std::less<> allows lookups by string_view without making a string.
std::map<std::string, const ComponentType*, std::less<>>& Types() {
    static std::map<std::string, const ComponentType*, std::less<>> types;
    return types;
}

}  // namespace

void Add(const ComponentType& type) {
    // emplace leaves an existing entry alone, so the first class of a name stays. Adding the same
    // class again is silent, because ComponentType::Of gives the same address each time.
    const auto known = Types().emplace(type.name, &type).first;
    if (known->second != &type) Log::Error("Two component classes are named {}", type.name);
}

const ComponentType* Find(std::string_view name) {
    const auto known = Types().find(name);
    return known == Types().end() ? nullptr : known->second;
}

}  // namespace ComponentRegistry
}  // namespace Engine
