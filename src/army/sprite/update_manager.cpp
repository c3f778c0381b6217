#include "army/sprite/update_manager.hpp"

#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"

using namespace Engine;

namespace Qv::TwoD {
namespace {

Ref<UpdateManager> current;

}  // namespace

void UpdateRegister::OnActivate() {
    if (!current) SceneObject::Create("Update Manager")->AddComponent<UpdateManager>();
    current->Add(this);
}

void UpdateRegister::OnDeactivate() {
    if (current) current->Remove(this);
}

UpdateManager* UpdateManager::instance() {
    return current;
}

void UpdateManager::OnCreate() {
    current = this;
    for (List* list : {&fixedSteps, &frames, &lateFrames}) list->reserve(MAX);
}

void UpdateManager::OnDispose() {
    for (List* list : {&fixedSteps, &frames, &lateFrames}) list->clear();
    if (current == this) current = nullptr;
}

void UpdateManager::Add(UpdateRegister* t) {
    if (!t) return;
    const unsigned hooks = t->Hooks();
    if (hooks & UpdateRegister::kFixedStep) Generic::SmartList::Add(fixedSteps, t);
    if (hooks & UpdateRegister::kFrame) Generic::SmartList::Add(frames, t);
    if (hooks & UpdateRegister::kLateFrame) Generic::SmartList::Add(lateFrames, t);
}

void UpdateManager::Remove(UpdateRegister* t) {
    // From every list, whatever it says now.
    for (List* list : {&fixedSteps, &frames, &lateFrames}) Generic::SmartList::Remove(*list, t);
}

void UpdateManager::CallAll(const List& list, void (UpdateRegister::*hook)()) {
    // By index, because a call may change the list.
    for (size_t i = 0; i < list.size(); ++i) {
        if (UpdateRegister* component = list[i]) (component->*hook)();
    }
}

void TransformKeeper::Describe(Fields& fields) {
    fields.Add("m_KeepScale", m_KeepScale);
    fields.Add("m_KeepPosition", m_KeepPosition);
}

void TransformKeeper::OnCreate() {
    scale = Object().LocalScale();
    position = Object().LocalPosition();
}

void TransformKeeper::OnLateFrame() {
    if (m_KeepScale) Object().SetLocalScale(scale);
    if (m_KeepPosition) Object().SetLocalPosition(position);
}

}  // namespace Qv::TwoD
