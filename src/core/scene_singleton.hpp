#pragma once

#include "engine/scene/scenes.hpp"

namespace Orv {

// The scene's one component of class T, made on first use on a new object at the front of the scene. None while a
// scene is being torn down and there is no such component.
template <class T>
T* SceneSingleton(const char* objectName) {
    static Engine::Ref<T> instance;
    if (!instance && !Engine::Scenes::IsTearingDown()) {
        Engine::SceneObject* object = Engine::SceneObject::Create(objectName);
        object->SetAsFirstSibling();
        instance = object->AddComponent<T>();
    }
    return instance;
}

}  // namespace Orv
