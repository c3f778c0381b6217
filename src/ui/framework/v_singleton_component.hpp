/*
 * Finds or makes one component of a type on first use and remembers it for later calls. Instance
 * searches only while the stored reference is empty; Dispose empties it without destroying the
 * component, so the next call searches again.
 */
#pragma once

#include "engine/base/log.hpp"
#include "engine/scene/scenes.hpp"

namespace Velora {

// The scene's one component of class T, which is made when there is none.
template <class T>
class VSingletonComponent {
public:
    static T& Instance() {
        if (!instance_) instance_ = FindOrMake();
        return *instance_;
    }

    static void Dispose() { instance_ = nullptr; }

private:
    static T* FindOrMake() {
        std::vector<T*> found;
        for (const Engine::SceneObject* root : Engine::Scenes::Roots()) {
            // Roots that are switched off are passed over.
            if (root->ActiveSelf()) std::ranges::copy(root->GetComponentsInChildren<T>(), std::back_inserter(found));
        }
        if (found.size() > 1) Engine::Log::Error("More than 1!");
        if (found.size() == 1) Engine::Log::Warning("Already exist: {}", found.front()->Object().Name());
        return found.empty() ? Make() : found.front();
    }

    static T* Make() {
        const std::string& name = Engine::ComponentType::Of<T>().name;
        Engine::Log::Info("Instance Name: {}", name);
        // An object that already bears the type's name receives the component, and a new one is
        // created only when there is none.
        Engine::SceneObject* object = Engine::Scenes::Find(name);
        if (!object) object = Engine::SceneObject::Create(name);
        T* made = object->AddComponent<T>();
        Engine::Log::Info("Add New Singleton {} in Game!", object->Name());
        return made;
    }

    static inline Engine::Ref<T> instance_;
};

}  // namespace Velora
